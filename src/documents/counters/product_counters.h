#pragma once
// Sales and stock counters of the registers that saved, corrected and deleted documents move.
//
// Every routine here writes inside the caller's write transaction on `db` (the invoicing database),
// which has the product register (TUOTTEET), the customer register (ASIAKKAAT) and the stock-change
// log attached: each counter is read, changed and written under the write lock, so two workstations
// never lose an increment, and a failed counter or log write fails the caller's whole change.
// Products are found by Tuotenumero, customers by Numero; rows without a product number and
// products that the register lacks move nothing. Errors reach the caller.
#include "documents/saving/save_document.h"

#include <QString>
#include <QStringList>

namespace platform::dao {
class Database;
}

namespace Tilasto {

// A document marked with this in Lisätieto6 came from the order program, which keeps the stock itself.
inline const QString kTilaustenkasittelysta = QStringLiteral("Velmor Tilaustenkäsittelystä");

// The stock-reducing document kind from "varavahe.oma": "tilaus", "lähete" or "lasku" (also
// when the file is missing). Read on each call, or kept while a settings read cache
// (LsPerustiedot::AsetustenLukuvalimuisti) lives.
QString VarastoaVahentavaAsiakirja();

// The files a counting transaction must attach before it begins (those the company has): the
// customer register, the product register and the stock-change log (created when missing).
QStringList tilastonTiedostot();

// The document on screen counted up (kind "lasku", "lähete" or "tilaus"): sales for an invoice,
// stock for the stock-reducing kind unless Lisätieto6 holds the order program's marker, the
// outgoing quantity for a document made from a delivery note, a stored document or a collective
// invoicing run of delivery notes.
void KasvataTuotetilastoa(platform::dao::Database &db, const QString &laji, bool kerailylaskutus = false);

// A stored invoice (id `tunniste` in `db`) taken off before it is saved again from the screen.
void PienennaTuotetilastoa(platform::dao::Database &db, const QString &laji, const QString &tunniste);

// A deleted invoice of `db` taken off the product counters.
void PienennaTuotetilastoa2(platform::dao::Database &db, const QString &tunniste, const QString &laji);

// A deleted invoice of `db` taken off its customer's counters.
void PienennaAsiakastilastoa2(platform::dao::Database &db, const QString &tunniste);

// An order or delivery note of `db` taken off (deleted, or replaced when saved again).
void PienennaTuotetilastoaTilaus(platform::dao::Database &db, const QString &tunniste);
void PienennaTuotetilastoaLahete(platform::dao::Database &db, const QString &tunniste);
// A delivery note deleted: its stock back when notes reduce the stock; its outgoing quantities,
// which its save did not raise, stay.
void PienennaPoistettavanLahetteenTilastoa(platform::dao::Database &db, const QString &tunniste);

// The outgoing quantities: kind "tilaus" (the order on screen), "lähete tilauksesta",
// "lasku tilauksesta", "lasku lähetteestä" or "lasku" (rows of the source `lahde` in `db`).
void KasvataTuotetilastoaMenossaKpl(platform::dao::Database &db, const QString &laji, const QString &lahde);

// What an invoice's save moves in the registers through the routines above: the product counters
// and the stock-change log, a replaced invoice's counters taken back, the source order's or delivery
// note's outgoing quantities, and the log's file attached.
LsLaskunSyotto::Siirrot laskunSiirrot();

}  // namespace Tilasto
