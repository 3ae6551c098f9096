#pragma once
// Deleting one stored invoice or receipt.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform::dao {
class Database;
}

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
// The same on another invoicing database (the ledger's); a receipt leaves its number file.
void PoistaTallennettuLasku(const QString &tietokanta, const QString &laskuntunniste, const QString &laskunnumero);

// One step of a deletion's transaction that takes counters back.
struct Poistovaihe {
    QString nimi;
    std::function<void(platform::dao::Database &)> tee;
};
// Deletes the stored document `tunniste` in one write transaction over the open invoicing database
// with the registers and the stock-change log attached: the counter steps in order (they read the
// document's header and rows), then its rows of each table. All or nothing; errors reach the caller.
// A document that is no longer there changes nothing.
// `tietokanta` empty: the open invoicing database.
void PoistaTapahtumassa(const QString &tunniste, const QList<Poistovaihe> &laskurit, const QStringList &taulut,
                        const QString &tietokanta = QString());

// Tests: called just before each step of the deletion's transaction ("tuotetilasto",
// "asiakastilasto", "Laskuotsikot", "Tuoterivit", "ALV-erittely uusi", "Reskontra", "vahvistus"; for an
// order or delivery note "tuotetilasto", its two tables and "vahvistus");
// a throw there is a failure of that step.
inline std::function<void(const QString &vaihe)> poistonKoeKoukku;

}  // namespace LsLaskunSyotto
