#pragma once
// The bank payments already booked into the ledger, table KirjatutPankkitapahtumat of the invoicing
// database: one row per booked payment, unique on the receiving account and the bank's archive id,
// written in the booking's own write transaction. A payment found there is never booked again.
#include "foundation/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform::dao {
class Database;
}

namespace RsKTL {

inline const QString kKirjatutTaulu = QStringLiteral("KirjatutPankkitapahtumat");

struct KirjattuPankkitapahtuma {
    QString tilinumero;         // the receiving account as in the file
    QString arkistointitunnus;  // the bank's id of the payment
    QString kirjauspaiva;       // the bank's booking day, "d.m.yyyy"
    VareZevYht2::Raha summa;
    QString tiedosto;           // the payment file
    QString istunto;            // the session that booked it
    QString tositenumero;       // its payment voucher ("" for an advance payment)
    QString kirjattu;           // the day it was booked into the ledger, "d.m.yyyy"
};

// Makes the table (and its unique index) when the database lacks it.
void luoKirjatutTaulu(platform::dao::Database &db);
// The day the payment was booked, or nothing when it was not (also when the table is missing). A
// payment without an archive id is never found: it cannot be told from another.
std::optional<QString> kirjattuPaivana(platform::dao::Database &db, const QString &tilinumero,
                                       const QString &arkistointitunnus);
// The same in a database known to have the table.
std::optional<QString> kirjattuTaulussa(platform::dao::Database &db, const QString &tilinumero,
                                        const QString &arkistointitunnus);
void merkitseKirjatuksi(platform::dao::Database &db, const KirjattuPankkitapahtuma &t);

// The correction step of the run: the payments of the work table KTL that are booked already are
// taken out; their messages ("Suoritus … on kirjattu jo …; sitä ei kirjata uudelleen.") are given.
// A payment the file holds twice is kept once; each later copy is taken out and named
// ("Suoritus … on tiedostossa toiseen kertaan (n. suoritus); toista kappaletta ei kirjata.").
QStringList poistaKirjatut(platform::dao::Database &ktl, platform::dao::Database &reskontra);

}  // namespace RsKTL
