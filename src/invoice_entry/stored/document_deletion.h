#pragma once
// Deleting one stored invoice or receipt.
#include <QString>
#include <functional>

namespace LsLaskunSyotto {

// Deletes the document `laskuntunniste` (visible number `laskunnumero`) from the open invoicing
// database with its counters taken down, and sets the number file back when it was the newest.
// Throws VbError when it fails; then nothing was deleted.
//
// The counters, the stock-change log rows and the header, rows, VAT breakdown and ledger rows go
// in one transaction over the invoicing database with the registers and the log attached. After
// the commit the product window shows the returned stock (its failures are ignored), and when the
// number was the last one used, "lsno.oma" / "kuino.oma" are set to one below the first free
// number at or above it (another workstation's reservation is respected) and the entry window is
// marked "poistettu uusin lasku", so that its next paint with an empty document starts a new one.
void PoistaTallennettuAsiakirja(const QString &laskuntunniste, const QString &laskunnumero);

// Tests: called just before each step of the deletion's transaction ("tuotetilasto",
// "asiakastilasto", "Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra", "vahvistus");
// a throw there is a failure of that step.
inline std::function<void(const QString &vaihe)> poistonKoeKoukku;

}  // namespace LsLaskunSyotto
