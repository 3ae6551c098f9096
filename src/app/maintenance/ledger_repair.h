#pragma once
// The ledger repair of the invoicing-database list ("&Korjaa reskontra (puuttuvat arvot) ..."):
// dates that are no dates become NULL, a missing invoice date becomes 1.1.1980, and rows without
// an invoice number, an invoice id, a ledger id or a session stamp get one, in Reskontra and in
// the old table ALV-erittely. The report "~reskvir.tmp" of the company folder lists each change.
#include <QString>
#include <QStringList>

namespace tietokantakorjaus {

struct Reskontrakorjaus {
    QStringList raportti;  // the report's lines (empty when nothing was corrected)
    int korjauksia = 0;    // the correction lines in it
};

// The date a missing invoice date gets, in the stored form.
QString korvaavaLaskunPaivamaara();

// Repairs the database in one write transaction: every row missing Laskunnumero, Laskuntunniste
// or Reskontratunniste gets a value of its own, one above the highest in use (numbers of receipts
// left out), taken in that transaction. Errors reach the caller and change no row.
Reskontrakorjaus KorjaaReskontra(const QString &polku);

// The report's path: "~reskvir.tmp" in the company folder.
QString reskontrakorjauksenRaportti();

}  // namespace tietokantakorjaus
