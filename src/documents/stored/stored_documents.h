#pragma once
// Stored invoices and receipts brought back onto the entry screen: opened for correcting or as a
// template (PohjaksiVanhaLasku), or turned into a new credit note (PohjaksiVanhaLaskuHyvityslaskuksi).
// Both leave one complete document with its totals and reference number computed again and no
// unsaved changes; gDokumenttiLevylla tells whether saving replaces the stored version.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace platform::dao {
class Database;
}
namespace LsGlobaalit {
class Otsikkotaulukko;
}

namespace LsTiedosto {

// A stored value into the value column of a header array row as text (a missing value empties it);
// rows the array lacks are left.
void asetaTallennettu(LsGlobaalit::Otsikkotaulukko &t, int rivi, const QVariant &arvo);

// The fifteen row fields (Tuotenumero … Järjestys) of the stored rows of document `tunniste` in the
// row table `taulu` (Tuoterivit, Tilausrivit, Laheterivit): in the numeric order of Järjestys when
// a row of the document has one, else in stored order.
QList<QVariantList> tallennetutTuoterivit(platform::dao::Database &db, const QString &taulu, const QString &tunniste);
// The same fifteen fields and order from rows already read whole in stored order (`nimet`: their
// field names); nullopt when the rows alone do not decide that order (two rows in the same place,
// which only the ordering query puts in order) or a field is missing: read them then as above.
std::optional<QList<QVariantList>> tuoterivitJarjestyksessa(const QList<QVariantList> &rivit, const QStringList &nimet);
// The row buffer "trividb.tmp" emptied and given these rows.
void rivitPuskuriin(const QList<QVariantList> &rivit);
// The header grids shown again and the row grid bound to the buffer.
void naytaLadattu();

// Loads the stored document `tunniste` of the open invoicing database. `tallennettu`: opened for
// correcting (the number and date come back, asked when the company setting says so); otherwise a
// template keeps the number and date of a new document, and 24 % rows may become 25,5 % as the
// company settings say. A failure is reported; the screen stays as far as it was filled.
void PohjaksiVanhaLasku(const QString &tunniste, bool tallennettu);

// Loads the stored document as a new credit note: the next number of its series, today's date,
// a heading row "Tämä on hyvityslasku laskuun no …" and the rows with their quantities and
// amounts negated.
void PohjaksiVanhaLaskuHyvityslaskuksi(const QString &tunniste, bool tallennettu = false);

}  // namespace LsTiedosto

namespace LsGlobaalit {

// The dates of the stored order and delivery note the document on screen came from (set by their
// loaders); the heading row names them.
inline QString gTilauksenPvm;
inline QString gLahetteenPvm;

}  // namespace LsGlobaalit

namespace LsTiedosto {

// Puts the heading row "Tilaus <number> / <date>…" (kind word "Tilaus ") or "Lähete …" first on the
// rows when an order or delivery note on screen becomes another kind, as "tilahriv.oma" asks
// (chkTilausLaheteTuoterivi, chkEiTilausTuoterivia, chkMyosViitteenne). Nothing without rows.
void LisaaEkaksiTuoterivi(const QString &laji);

}  // namespace LsTiedosto
