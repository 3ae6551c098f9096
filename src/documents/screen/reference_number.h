#pragma once
// The payment reference of the document on screen: built from the company's reference pattern
// (VIITENUMERONMUODOSTUS) with the Finnish check digit, or the reference on screen kept, and in the
// RF form when the company uses it (VIITEMUOTO "RF").
#include "documents/screen/entry_screen.h"

#include <QDate>
#include <QString>

namespace LsLaskunSyotto {

// What the pattern letters take from the document.
struct Viiteaineisto {
    QString numero;         // A (padded to 6 with "0"), J (as it is); without a customer see below
    QDate paivamaara;       // C, D, E; needed only by them
    QString asno;           // B
    QString toimAsno;       // F
    QString viitteenne;     // G
    QString viitteemme;     // H
    QString toimitus;       // I
    // A document whose reference has no customer number in it: A and J are `etuliite` ("10")
    // followed by the number without its leading zeros, so that its reference has four digits and
    // no leading zero and no two such documents share one as a bank reads them.
    bool ilmanAsiakasta = false;
    QString etuliite = QStringLiteral("10");
};

// The base of the reference: each pattern letter (A-J, digits) appends its piece, other characters
// nothing. Raises 13 when the pattern uses the date and the document has none.
QString viitteenPerusosa(const QString &kuvio, const Viiteaineisto &aineisto);

// Builds the reference into header row 4 (a built one has four digits at least and no leading zero
// unless the company keeps them and a customer number is in it: SEPA::kansallinenViite) and
// refreshes the header grid. A document without a customer whose reference another stored invoice
// carries already, as a bank reads references (without leading zeros, RF as its national form),
// takes the next free prefix "11", "12", ...
void MuodostaViitenumero(Laskuruutu &ruutu);
void MuodostaViitenumero();

}  // namespace LsLaskunSyotto
