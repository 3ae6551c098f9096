#pragma once
// Schema upgrades of databases written by older versions of the program, run the first time such a
// database is opened. Old layouts are told by a table's field count and its last field's name.
//
// A layout change that needs more than one appended field builds a new database with the current
// tables, copies every table's rows into it by field names (new fields stay Null) and checks the
// row counts; only then does the new file replace the old one, in one rename. When a copy fails the
// old database stays exactly as it was, the user is told, and the upgrade is tried again at the
// next opening.
#include <QString>

namespace KoMuokkaa {

// The invoicing database QmvAloitus::gLaskutustietokanta: a 27-field Laskuotsikot, row tables ending
// in [kp-tili] or the old ALV-erittely (while that table is there) make it old; it is rebuilt with
// a safety copy of the old file beside it. True when the database may be used afterwards (also
// when there was nothing to do); false when an upgrade was needed and did not succeed. When the
// database is in use elsewhere the user is asked to restart the computers and the program ends.
// A database of the current layout made before the search indexes of the save gets them (see
// LsLaskunSyotto::LuoHakuindeksit), once, in one transaction.
bool LisaaKentatOtsikoihin();

// Every customer register of the company in QmvAloitus::gTyoHakemisto: the register named by the
// basic setting ASIAKKAAT, then every other "*.wak" of the company folder. A 13-field register is
// rebuilt with the 47 current fields and Maksuehdot; a 46-field one gets eLaskuVaiSuoramaksu
// appended; a ".wze" register of the sibling program is left to LisaaKentatWzeKortistoon. Each
// register in the current layout without the index by number gets it (KoAstuote::LuoNumeroindeksi),
// once, in one transaction; one held by another workstation gets it at a later entry.
void LisaaKentatAsiakaskortistoihin();

// Every product register of the company in QmvAloitus::gTyoHakemisto: the register named by the
// basic setting TUOTTEET, then every other "*.wtk" of the company folder. Each without the index by
// product number gets it (KoAstuote::LuoTuotenumeroindeksi), once, in one transaction; a read-only
// register, or one held by another workstation, goes without it (and is read as before) until a
// later entry.
void LisaaIndeksiTuotekortistoihin();

// A register of the sibling order program: a 51-field Asiakkaat ending in Kieli gets
// eLaskuVaiSuoramaksu appended.
void LisaaKentatWzeKortistoon(const QString &polku);

// The safety copy's path for a database upgraded now: beside the database, named by the date and
// time ("yyyymmddhhnnss"), "-", the time since the computer started ("h-mm-ss-mmm") and ".tmp".
QString varmuuskopionPolku(const QString &tietokanta);

}  // namespace KoMuokkaa
