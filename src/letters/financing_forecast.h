#pragma once
// The financing forecast: the open sales of an invoicing database's ledger and the open purchases
// of a purchase-ledger database (table Ostolaskut) in one list by due date with a running balance,
// as each document on its own line, sums per due date or sums per week (Monday to Sunday, the last
// period ending on the last due date). The lists are built in the work database "~rahenn.tmp" of
// the per-user work folder, made anew on every run and left on disk after it.
//
//   auto asiakirjat = Rahoitusennuste::lueAvoimet(laskutus, ostot);   // a missing file is skipped
//   auto paivat = Rahoitusennuste::paivasummat(asiakirjat);
#include "foundation/money.h"
#include "platform/dao/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace Rahoitusennuste {

enum class Nakyma { Ei, Laskuittain, Paivittain, Viikottain };
enum class Kohde { Paperille, Ruudulle, Leikepoydalle };

// One open document: its due date (null when missing or no date), a sale or a purchase, the
// customer's or the supplier's name, the open amount (a purchase's with its sign reversed).
struct Asiakirja {
    QDate pvm;
    bool myynti = true;
    QString selite;
    VareZevYht2::Raha summa;
};

// A row of the day or the week view: the due date or the period text, the sums and the balance.
struct Summarivi {
    QDate pvm;
    QString jakso;
    VareZevYht2::Raha myynti, ostot, erotus, ennuste;
};

// An existing source file that is no readable database of the expected table; the text is the
// message shown to the user.
class LukukelvotonLahde : public std::runtime_error {
public:
    explicit LukukelvotonLahde(const QString &viesti) : std::runtime_error(viesti.toStdString()) {}
};

// The open documents of both sources, ordered by due date (missing dates first); documents of one
// date in the order read, sales before purchases. A path that names no existing file is skipped.
// Both files are opened read-only on connections of their own. Throws LukukelvotonLahde.
QList<Asiakirja> lueAvoimet(const QString &laskutustietokanta, const QString &ostoreskontra);

// The running balance after each document, in the order given.
QList<VareZevYht2::Raha> juoksevaSaldo(const QList<Asiakirja> &asiakirjat);
// The documents as lueAvoimet orders them (by due date, missing dates first), in one pass each:
// one row per due date in ascending order, the missing date first,
QList<Summarivi> paivasummat(const QList<Asiakirja> &asiakirjat);
// or one row per week period (see the file's head).
QList<Summarivi> viikkosummat(const QList<Asiakirja> &asiakirjat);

// "~rahenn.tmp" of the per-user work folder.
QString tyotiedosto();

// The run without its output: the open documents of both sources written into the empty work
// database `kanta` with the view's table, whose name it returns (the empty text when nothing is open
// or no view is chosen). Throws LukukelvotonLahde.
QString valmisteleTyokanta(platform::dao::Database &kanta, const QString &laskutustietokanta,
                           const QString &ostoreskontra, Nakyma nakyma);

// The run: reads both sources, builds the work database and sends the view to the destination.
// Nothing open in either source shows nothing. `ennenRuutua` runs before the screen window opens
// (the window that started the run closes there). Errors go to the error reporter.
void TulostaRahoitusennuste(const QString &laskutustietokanta, const QString &ostoreskontra, Nakyma nakyma,
                            Kohde kohde, const std::function<void()> &ennenRuutua = {});

}  // namespace Rahoitusennuste
