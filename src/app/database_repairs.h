#pragma once
// The repairs of the company list's "&Korjaa" menu that change a chosen database: compacting,
// customer numbers from the ledger, line breaks out of text fields and empty payment fields to
// NULL. Each writing repair is one write transaction per database: all of it is stored or nothing.
// The database list's ledger repair is in ledger_repair.h.
#include <QString>

namespace tietokantakorjaus {

enum class Tiivistys {
    Tehty,
    EiVoitu,     // held by another workstation, or no database of this program
    Vioittunut,  // the integrity check failed
};

// Repairs and compacts the database in place (SQLite's VACUUM, which never leaves a half-made
// file). It is checked first: a file that another workstation holds, that is no database of this
// program or that fails SQLite's integrity check is left byte for byte as it was; `syy`, when
// given, gets the reason (naming the file) of a file held or no database. Other errors reach the caller.
Tiivistys KorjaaJaTiivista(const QString &polku, QString *syy = nullptr);
// What the user is told when it could not be done: "Tietokannan korjausta/tiivistämistä ei voitu
// tehdä.", for a damaged file with the advice to rebuild it; `syy` (from KorjaaJaTiivista) on a
// paragraph of its own.
QString tiivistysEiOnnistunut(Tiivistys tulos, const QString &syy = QString());

// Sets Asiakasnumero of Tuoterivit, ALV-erittely (when the database has that old table) and
// Laskuotsikot, in that order, to that of the last ledger row (in table order) with the same
// Laskuntunniste; a ledger row's NULL id or number counts as the empty text, and a row whose
// customer number is NULL is left alone. One statement per table. Errors reach the caller and
// leave every table as it was.
void AsiakasnumerotReskontranMukaisiksi(const QString &polku);

// The text with its line breaks out: a run of CR LF pairs between two characters that are not
// blanks becomes one blank, any other goes; a lone CR or LF stays.
QString ilmanRivinvaihtoja(const QString &teksti);
// The databases whose text fields lose their line breaks: the files of the folder that match
// "*.w*" or "*.qas", ignoring case, in name order.
QStringList rivinvaihtojenTiedostot(const QString &kansio);
// Removes the line breaks from every text field (not memo fields) of every table of the database,
// but SQLite's own tables and those whose names begin with "msys". Errors reach the caller and
// leave the database as it was.
void PoistaRivinvaihdot(const QString &polku);

// In Reskontra: [Viimeisin suoritus mk] 0 becomes NULL; then [Viimeisin suoritus numero] where the
// amount is NULL or blank; then [Viimeisin suorituspäivä] where it is blank. Errors reach the caller
// and leave the table as it was.
void TyhjatSuorituskentatNulleiksi(const QString &polku);

}  // namespace tietokantakorjaus
