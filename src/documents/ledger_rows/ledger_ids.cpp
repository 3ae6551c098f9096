/*
 * Proposes ids for ledger and invoice rows as one above the highest in use. The highest value
 * comes from the tables or, while the connection's change stamp still matches, from a small memory
 * shared by the whole process. A save fills that memory through muistaSuurimmat, and a read
 * through muistista. Functions that take an open database let errors through; those that open one
 * themselves go through trap and give an empty text on failure.
 */
#include "documents/ledger_rows/ledger_ids.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "company/ledger_globals.h"
#include "platform/dao/Database.h"

#include <cmath>
#include <functional>
#include <mutex>

namespace RsYleiset {

namespace {

qint64 suurin(platform::dao::Database &db, const QString &sql)
{
    auto rs = db.OpenRecordset(sql, platform::dao::dbOpenSnapshot);
    // The ids are stored as text, so the queries compare by Val: "10" ranks above "9". With no
    // rows the maximum is Null, which reads as 0, so the first id becomes 1.
    const QVariant v = rs.Eof() ? QVariant() : rs.Fields[0].Value();
    return v.isValid() ? qint64(std::floor(v.toDouble())) : 0;
}

// The highest ids as the last save on one connection left them. Valid only while that
// connection's change stamp is the same: any commit of another connection or workstation, and any
// row changed through the connection itself, makes the tables be read again.
struct Suurimmat {
    platform::dao::ChangeStamp leima;
    // -1 means not known under this stamp, whereas 0 is a real answer for empty tables.
    qint64 laskuntunniste = -1;
    qint64 reskontratunniste = -1;
};

// Guards muisti, and is held just for the look-up and the store, not while the tables are read.
std::mutex muistinLukko;
Suurimmat muisti;

qint64 muistista(platform::dao::Database &db, qint64 Suurimmat::*arvo, const std::function<qint64()> &lue)
{
    // Taken before the read on purpose: if the file changes during it, the result is stored under
    // a stamp that no longer matches, and the next call reads again.
    const platform::dao::ChangeStamp leima = db.changeStamp();
    if (leima.valid()) {
        std::lock_guard lukko(muistinLukko);
        if (muisti.leima == leima && muisti.*arvo >= 0)
            return muisti.*arvo;
    }
    const qint64 tulos = lue();
    if (leima.valid()) {
        std::lock_guard lukko(muistinLukko);
        // Another stamp makes both remembered ids stale, so the whole memory is replaced and the
        // other id falls back to -1. Under the same stamp the other id is kept.
        if (!(muisti.leima == leima))
            muisti = {leima};
        muisti.*arvo = tulos;
    }
    return tulos;
}

}  // namespace

qint64 suurinLaskuntunniste(platform::dao::Database &db)
{
    return muistista(db, &Suurimmat::laskuntunniste, [&] {
        qint64 tulos = 0;
        // An id is in use if even one of the four tables has it: 57 in Reskontra and 60 in
        // Tuoterivit give 60, so the next is 61.
        for (const char *taulu : {"Reskontra", "Laskuotsikot", "Tuoterivit", "ALV-erittely uusi"})
            tulos = qMax(tulos, suurin(db, QStringLiteral("SELECT Max(Val([Laskuntunniste])) FROM [") +
                                               QString::fromUtf8(taulu) + u']'));
        return tulos;
    });
}

qint64 suurinReskontratunniste(platform::dao::Database &db)
{
    return muistista(db, &Suurimmat::reskontratunniste,
                     [&] { return suurin(db, QStringLiteral("SELECT Max(Val([Reskontratunniste])) FROM Reskontra")); });
}

void muistaSuurimmat(const platform::dao::ChangeStamp &ennenVahvistusta, qint64 laskuntunniste,
                     qint64 reskontratunniste)
{
    std::lock_guard lukko(muistinLukko);
    // Without a valid stamp nothing could tell when the ids go stale, so the memory is emptied and
    // the next call reads the tables.
    if (!ennenVahvistusta.valid()) {
        muisti = {};
        return;
    }
    muisti = {ennenVahvistusta, laskuntunniste, reskontratunniste};
}

QString VarmastiVapaaLaskuntunniste(bool)
{
    const QString rutiini = QStringLiteral("VarmastiVapaaLaskuntunniste; paikka = ");
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), rutiini + u'1'}, {}, QString(),
                             [&](VareZevYht2::Paikka &p) {
                                 auto db = platform::dao::Database::open(gReskontranTietokanta);
                                 // The step number in the routine name moves on with the work: 1
                                 // while opening, 3 while reading, 4 while forming the text.
                                 p.routine = rutiini + u'3';
                                 const qint64 uusi = suurinLaskuntunniste(db);
                                 p.routine = rutiini + u'4';
                                 return QString::number(uusi + 1);
                             });
}

QString VapaaReskontratunniste2(const QString &tietokanta)
{
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("VapaaReskontratunniste2")}, {},
                             QString(), [&] {
                                 auto db = platform::dao::Database::open(tietokanta);
                                 return QString::number(suurinReskontratunniste(db) + 1);
                             });
}

QString VapaaReskontratunniste()
{
    return VapaaReskontratunniste2(gReskontranTietokanta);
}

QString TunnisteLaskulle(platform::dao::Database &db, const QString &laskunnumero)
{
    // Advance rows share the number "ENSU" and carry Laskuntunniste "0", so a search would return
    // that shared value instead of a new id.
    if (laskunnumero != QLatin1String("ENSU")) {
        // The database compares as Finnish users type (case aside); the number must match exactly.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM Reskontra WHERE "
                                                  "Laskunnumero = ?"),
                                   platform::dao::dbOpenSnapshot, {laskunnumero});
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Fields[0].Value().toString() == laskunnumero)
                return rs.Fields[1].Value().toString();
        }
    }
    return QString::number(suurinLaskuntunniste(db) + 1);
}

QString TunnisteLaskulle(const QString &laskunnumero)
{
    return VareZevYht2::trap({0, QStringLiteral("RsYleiset"), QStringLiteral("TunnisteLaskulle")}, {}, QString(),
                             [&] {
                                 auto db = platform::dao::Database::open(gReskontranTietokanta);
                                 // The other overload does the work; its errors end in this trap.
                                 return TunnisteLaskulle(db, laskunnumero);
                             });
}

}  // namespace RsYleiset
