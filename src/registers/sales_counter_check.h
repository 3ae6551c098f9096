#pragma once
// The check of the product register's sales counters [Myyty kpl] and [Myyty mk] against the
// product rows of the open invoicing database: a recount, the list of the products whose counters
// differ (table Tilastontarkistus of "tiltark.tmp" in the private work folder, made anew each run),
// its printout on request, and on request the repair of the listed counters.
//
//   Tilasto::PaivitaMyyntitilastoTuote(KoAstuote::gKortistonTietokanta, QmvAloitus::gLaskutustietokanta,
//                                      [this] { lueUudelleen(); });
//
// The invoicing database and the register are only read until the repair, which writes every
// listed product or none in one transaction. Progress shows in the main window's caption, which
// is put back afterwards. A second start while one runs does nothing. Failures are reported once
// (module "Tilasto") and change nothing.
#include <QString>
#include <functional>

namespace Tilasto {

// Tests: called with "laskenta" when the recount has read the invoicing database, and with
// "korjaus" before each product's repair; a throw there is a failure of that step.
inline std::function<void(const QString &vaihe)> tarkistuksenKoeKoukku;

// The check database of the last run: "tiltark.tmp" in the private work folder.
QString tarkistustietokanta();

// The whole command: questions, recount, list, printout and repair. After a repair the open
// register's rows (KoAstuote::gKortistonTietueet) are read again and `luettavaUudelleen` is called
// (the row view shows them again); it may be empty.
void PaivitaMyyntitilastoTuote(const QString &tuotekortisto, const QString &laskutustietokanta,
                               const std::function<void()> &luettavaUudelleen);

}  // namespace Tilasto
