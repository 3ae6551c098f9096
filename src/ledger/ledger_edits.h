#pragma once
// The manual edits of the ledger: a row added, corrected or deleted by hand, an invoice deleted
// whole or returned to open, old paid invoices cleared, two-digit years repaired and the date texts
// checked. Each edit is one write transaction on the ledger that takes its ids inside it; a failure
// anywhere leaves the ledger and the counter files as they were (errors reach the caller).
#include "documents/ledger_rows/ledger_amounts.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace RsMuokkaa {

// The id of the ledger row added last by hand; the calling window finds the new row by it.
inline QString gLisattyReskontratunniste;

// A Reskontra row, column name -> value.
using Rivi = QMap<QString, QVariant>;

// The columns a user edits, in table order (every column but Istunto, the two ids and
// [Suorituksen istunto]).
extern const QStringList kMuokattavatSarakkeet;
// True for the columns that hold numbers.
bool onLukusarake(const QString &sarake);
// The text of an amount box as it is stored, read whole as invoice entry reads numbers
// (RsYleiset::tiukkaRaha: blanks dropped, "," or "." as the decimal point, empty gives 0) and with at
// most two decimals; nullopt otherwise, the reason in `viesti`.
using RsYleiset::kEnintaanKaksiDesimaalia;
std::optional<double> luettuLuku(const QString &teksti, QString *viesti = nullptr);
// The values of the boxes as they are stored: number columns read with luettuLuku, the rest as
// typed (empty is Null). A number box that cannot be read: its column in `virheellinen`, the
// reason in `viesti`.
Rivi tallennettavat(const QMap<QString, QString> &tekstit, QString *virheellinen, QString *viesti = nullptr);

// The row of the id, every column; empty when there is none.
Rivi lueRivi(const QString &reskontratunniste, const QString &tietokanta = QString());

// Refused because the row changed or went since it was read: nothing was written.
extern const QString kRiviMuuttunut;

// A new row with the values given: Istunto, Reskontratunniste and, with `uusiLaskuntunniste`,
// Laskuntunniste are taken in its transaction. Gives the new id, also put in gLisattyReskontratunniste.
QString lisaaRivi(Rivi arvot, bool uusiLaskuntunniste);
// The row's changed columns stored when it is still as `luettu`; else VbError with kRiviMuuttunut.
void korjaaRivi(const QString &reskontratunniste, const Rivi &luettu, const Rivi &uusi);
// The row deleted when it is still as `luettu`; else VbError with kRiviMuuttunut.
void poistaRivi(const QString &reskontratunniste, const Rivi &luettu);

// A whole invoice deleted from the ledger database: an advance row ("0") alone by its row id, any
// other the stored document with its counters (invoice entry's deletion); when it had the last
// invoice number, "lsno.oma" steps back. A receipt leaves its number file.
void PoistaLasku(const QString &laskuntunniste, const QString &reskontratunniste);

// An invoice of the open invoicing database back to open: its history rows deleted, its current
// row open for its whole sum, and each payment voucher of its rows that no other row carries any
// more closed up by the later ones; "suortosn.oma" then holds the highest voucher in use.
// With `kysytty` (what the question showed) the return is refused, VbError 5 with
// kPalautusMuuttunut, when the invoice's payments or offsets are no longer those.
struct Palautus;
void PalautaAvoimeksiLasku(const QString &laskuntunniste, const Palautus *kysytty = nullptr);
extern const QString kPalautusMuuttunut;
// What a return would do, for its question: the invoice, its payments and how many later vouchers
// would move down.
struct Palautus {
    QString laskunnumero, asiakas;
    int suorituksia = 0, siirtyvia = 0;
    // The invoice's payment rows as read, one text each: a return asked about goes only while they are
    // these (as many rows booked in their place by another workstation are not).
    QStringList suoritukset;
    QStringList vastakirjaukset;  // the offsets undone with the payments, one line each
    QString este;                 // why the return is refused; empty when it is not
};
Palautus palautuksenVaikutus(const QString &laskuntunniste);
// The invoices the return lists: partly paid or paid, newest number first.
extern const QString kPalautettavatLahde;

// Old paid invoices cleared: every row of an invoice whose current row was paid in full after 1980
// and before `ennen`; a used advance row alone. Rows whose payment date is no date are left and
// listed ("Reskontratunniste <id>: <text>").
struct Poistetut {
    int laskuja = 0;
    QStringList ohitetut;
};
Poistetut poistaMaksetut(const QDate &ennen);

// A two-digit year of a date text written with four digits (05.03.98 gives 05.03.1998, 98-03-05
// gives 1998-03-05, 05.03.00 gives 05.03.2000); any other text as it is.
QString nelinumeroinenVuosi(const QString &paivays);
// Every date column of every row so rewritten; gives the count of values changed.
int korjaa2Pvm();

// The date columns of a row, in the order the checks go through them.
extern const QStringList kPaivamaarasarakkeet;
// The lines "Reskontratunniste <id>: Päivämäärä (<value>) virheellinen kentässä <column>" of every
// date value that is neither empty nor a date.
QStringList virheellisetPaivamaarat();
// The date check report written to "~reskvir.tmp" of the private work folder: its path, or empty
// when no error was found (no file is left then).
QString kirjoitaTarkistusraportti();

}  // namespace RsMuokkaa
