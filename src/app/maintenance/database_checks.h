#pragma once
// The company list's checks that list problems of an invoicing database without changing it: bad
// header dates ("pvm.log"), bad ledger payment dates ("rspvm.log") and the product rows' invoice ids
// that have no ledger row (printed). Each opens the database read-only; the logs are written whole
// into this copy's private work folder, so that two workstations never write one file.
#include <QString>
#include <QStringList>
#include <optional>

namespace tietokantatarkistus {

QString paivamaaralokinPolku();     // "pvm.log"
QString suorituspaivalokinPolku();  // "rspvm.log"

// The blocks of three lines ("Laskunnumero " + number, the value, 31 "-") of the headers whose
// Päivämäärä or, unless the number holds a "K" (a receipt), Eräpäivä is no date (one block), the
// empty text (two) or NULL (three). Nothing when Laskuotsikot has no rows. Errors reach the caller
// (3051 for a file that is no database of this program).
std::optional<QStringList> otsikoidenPaivamaaravirheet(const QString &tietokanta);

// The blocks of the ledger rows whose [Viimeisin suorituspäivä] is the empty text or no date (NULL
// is no error). Nothing when Reskontra has no rows. Errors reach the caller.
std::optional<QStringList> suorituspaivavirheet(const QString &tietokanta);

// Writes the lines (each with CR LF, in the ANSI code page) whole into the file.
void kirjoitaLoki(const QString &polku, const QStringList &rivit);

// The invoice ids of the product rows that have no ledger row, each once. Nothing when Tuoterivit
// has no rows. Errors reach the caller.
std::optional<QStringList> puuttuvatReskontrasta(const QString &tietokanta);
// Prints "Puuttuu reskontrasta laskuntunniste " + id and an empty line for each on the current
// printer (centimetres, Times New Roman 10), and ends the print job.
void tulostaPuuttuvat(const QStringList &tunnisteet);

// The warning when the file is no database this program can open (error 3051).
QString avausvirhe(const QString &virheteksti);
QString avausvirheenOtsikko();

}  // namespace tietokantatarkistus
