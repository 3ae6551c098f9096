#pragma once
// The checks and counters of saving an invoice or receipt: is the number in use, were numbers of
// the series skipped, the ids of a new document, and the customer's purchase counters (Ostanut kpl,
// Ostanut mk of Asiakkaat in the customer register).
//
// The save asks its questions before it takes the write lock (LaskunnumeroJoKaytossa,
// LaskunnumeroHypannyt: their errors reach the save, which reports a failure once), then moves the
// counters inside its transaction over the invoicing database with the customer register attached
// (the `db` arguments below).
#include <QString>
#include <optional>

namespace platform::dao {
class Database;
}

namespace LsLaskunSyotto {

// The number on screen (UserDataOts1 row 0) is stored in Laskuotsikot (compared as text: 12 and 12K
// differ), or, outside a batch loop, held by another save's marker (the marker at `keskenTsto`
// is the caller's own). Collective invoicing: false without checking. Batch runs read the live
// table too (numbers saved earlier in the same run count).
bool LaskunnumeroJoKaytossa(bool silmukassa, bool kerailylaskutus, const QString &keskenTsto);

// Asks "Välistä on jäänyt laskunnumeroita käyttämättä. …" (receipts: "… kuitinnnumeroita …") when
// the greatest stored number of the series below the one on screen is not the one just below it and
// the numbers between are not all held by the markers of saves in progress elsewhere. True when the
// user answered No (the save stops). Batch runs, collective invoicing and a number outside the range
// of document numbers: false.
bool LaskunnumeroHypannyt(bool silmukassa, bool kerailylaskutus);
// The two halves of it, so that a save can end its reads before the question waits for the user:
// the greatest stored number of the series below the one on screen when the question is to be
// asked (none otherwise), and the question itself (true when the user answered No).
std::optional<QString> hypattyaEdeltava(bool silmukassa, bool kerailylaskutus);
bool hyppyKielletty(const QString &edeltava);

// The next free ids of the open invoicing database (through the ledger's allocators).
QString VapaaLaskuntunniste(bool silmukanLopetus = false);
QString VapaaReskontratunniste();

// The customer register's path when it exists ("" when the company has none).
QString asiakaskortisto();

// Adds the document on screen to its customer's counters: quantity = the rows' Määrä, amount = the
// final sum (gross statistics) or the net total scaled by final sum / rows total (net statistics,
// optNetto of "tilatapa.oma"). `db` holds the customer register attached (asiakaskortisto()); a
// customer not in the register is left alone. Errors reach the caller.
void KasvataAsiakastilastoa(platform::dao::Database &db);
// Subtracts the stored invoice gAvattuLaskuntunniste of `db` from its customer's counters (before
// the stored rows are replaced). Errors reach the caller.
void PienennaAsiakastilastoa(platform::dao::Database &db);

// Net statistics are on ("True" in optNetto of "tilatapa.oma").
bool nettotilastointi();

// The value of `avain` in the settings file `tiedosto` of the company folder as fe_LueAsetus reads
// it ("" when no file of the name is there in any letter case), kept while an
// LsPerustiedot::AsetustenLukuvalimuisti lives.
QString yrityksenAsetus(const char *tiedosto, const QString &avain);

}  // namespace LsLaskunSyotto
