#pragma once
// The VAT journal of a ledger window's listed invoices: one line per product row, its gross amount
// times the invoice's open or paid share, posted between the row's account and the payment's bank
// account; per event or summed per account, on paper or to the clipboard.
#include "platform/dao/Recordset.h"

#include <QString>

namespace ALV {

// What the journal reads of a ledger window (the open-invoices-per-date window or the payments
// window): its caption, its list (datAvoimetPerPvm or datSuoritukset, with the fields
// zLaskuntunniste, zLaskutettu mk and zAvoinna mk or zSuoritusta mk) and which of the two it is.
struct AlvPaivakirjanIkkuna {
    enum class Laji { AvoimetPerPvm, Suoritukset };
    QString otsikko;
    platform::dao::Recordset lista;
    Laji laji = Laji::AvoimetPerPvm;
};

// tapa "tapahtumittain": one line per row; any other: totals per account. tulostus "paperi":
// printed; any other: copied to the clipboard.
void alv_Paivakirja(AlvPaivakirjanIkkuna &ikkuna, const QString &tapa, const QString &tulostus);

}  // namespace ALV
