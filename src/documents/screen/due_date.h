#pragma once
// The payment term of the document on screen and its due date. The term is free text: "14 vrk
// netto", "7 vrk -2% 30 vrk netto", "per " or "eräpäivä " followed by a date, a date after a colon,
// or a bare number of days.
#include "documents/screen/entry_screen.h"

#include <QString>
#include <functional>

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// Header row 3 (due date) from the date of row 1 and the term of row 2, then the cash discount.
// An empty date becomes today first.
void LaskeErapaiva(Laskuruutu &ruutu);
void LaskeErapaiva();

// Puts a term into header row 2: gSamaMaksuehto while it is set; else the text of the payment-term
// list entry whose code is `arvo`; else `arvo` itself when it is longer than 3 characters (a shorter
// unknown code changes nothing). After a change the due date is computed again.
void KasitteleMaksuehto(Laskuruutu &ruutu, const QString &arvo);
void KasitteleMaksuehto(const QString &arvo);

// The term of the customer on which the recordset stands (field Maksuehto, trimmed); serial
// invoicing passes its customer recordset.
void KasitteleMaksuehtoSarjalaskutus(Laskuruutu &ruutu, platform::dao::Recordset &asiakas);

// The term of the customer window's current customer. Errors (no current customer) go to the
// caller. The customer window registers its customer recordset with asetaAsiakasikkunanTietueet.
void MaksuehtoAsiakkaalta(Laskuruutu &ruutu);
void MaksuehtoAsiakkaalta();
void asetaAsiakasikkunanTietueet(std::function<platform::dao::Recordset *()> tietueet);

}  // namespace LsLaskunSyotto
