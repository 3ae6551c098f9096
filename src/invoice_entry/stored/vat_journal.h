#pragma once
// The VAT journal of a ledger window's listed invoices: one line per product row, its gross amount
// times the invoice's open or paid share, posted between the row's account and the payment's bank
// account; per event or summed per account, on paper or to the clipboard.
#include "platform/dao/Recordset.h"

#include <QString>

namespace ALV {

// What the journal reads of a ledger window (the open-invoices-per-date window or the payments
// window): its caption and its list (datAvoimetPerPvm or datSuoritukset, with the fields
// zLaskuntunniste, zLaskutettu mk and zAvoinna mk or zSuoritusta mk). The windows pass these
// when they are built; until then the tests do.
struct AlvPaivakirjanIkkuna {
    QString otsikko;
    platform::dao::Recordset lista;
};

// tapa "tapahtumittain": one line per row; any other: totals per account. tulostus "paperi":
// printed; any other: copied to the clipboard.
void alv_Paivakirja(AlvPaivakirjanIkkuna &ikkuna, const QString &tapa, const QString &tulostus);

}  // namespace ALV
