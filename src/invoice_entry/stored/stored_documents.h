#pragma once
// Stored invoices and receipts brought back onto the entry screen: opened for correcting or as a
// template (PohjaksiVanhaLasku), or turned into a new credit note (PohjaksiVanhaLaskuHyvityslaskuksi).
// Both leave one complete document with its totals and reference number computed again and no
// unsaved changes; gDokumenttiLevylla tells whether saving replaces the stored version.
#include <QString>

namespace LsTiedosto {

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
