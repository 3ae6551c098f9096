#pragma once
// The demo company's chart of accounts: a small period database of the bookkeeping program, whose
// table Tilikartta names the accounts of the billing journal by accounts.
#include <QString>

namespace luoyritys {

// Writes "kirjanpito_2025.qbp" (table Tilikartta: tilinumero, Tilinnimi) into the company folder
// `kansio` and names it as the chart of the invoice-list settings ("lasklist.oma", txtTilikartta)
// when no chart is named there yet. A file already there is left as it is. True unless a write
// failed (reported).
bool luoEsittelytilikartta(const QString &kansio);

}  // namespace luoyritys
