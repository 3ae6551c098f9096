#include "foundation/message_ids.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"


namespace {

using platform::dao::Database;

QString luontiTaulu(const QString &taulu)
{
    return QStringLiteral("CREATE TABLE [%1] (%1 LONG)").arg(taulu);
}

// A missing counter database is made aside with its table and renamed into place, so that a
// workstation never opens a half-made file; when another one was quicker, its file is used.
Database avaaTaiLuo(const QString &polku, const QString &taulu)
{
    if (!VareZevYht2::fe_OnkoTiedosto(polku)) {
        try {
            platform::dao::buildDatabaseFile(polku, [&](Database &uusi) { uusi.Execute(luontiTaulu(taulu)); });
        } catch (const platform::VbError &e) {
            if (e.number() != platform::dao::err::DatabaseAlreadyExists)
                throw;
        }
    }
    return Database::open(polku);
}

// The next number of a counter. The table keeps one row, the last number taken, raised by one
// under the write lock: the same few steps however many numbers have been taken. An empty table
// starts from alkuarvo + 1. A table of the older kind, one row per number taken, is turned into
// the one row of its largest number first (once), so that no number is ever given twice.
qint64 seuraavaNumero(const QString &polku, const QString &taulu, qint64 alkuarvo)
{
    Database db = avaaTaiLuo(polku, taulu);
    db.BeginImmediate();
    try {
        if (!db.TableDefs.Exists(taulu))
            db.Execute(luontiTaulu(taulu));
        const QString nimi = db.TableDefs.splicedName(taulu);
        auto riveja = [&] {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS Riveja FROM (SELECT TOP 2 %1 FROM %1)").arg(nimi),
                                       platform::dao::dbOpenSnapshot);
            return rs.Fields["Riveja"].Value().toLongLong();
        };
        qint64 loydetty = riveja();
        if (loydetty > 1) {
            auto suurin = db.OpenRecordset(QStringLiteral("SELECT Max(%1) AS Suurin FROM %1").arg(nimi),
                                           platform::dao::dbOpenSnapshot);
            const QVariant arvo = suurin.Fields["Suurin"].Value();
            suurin.Close();
            db.Execute(QStringLiteral("DELETE FROM %1").arg(nimi));
            db.Execute(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(nimi), {arvo.isValid() ? arvo : QVariant(alkuarvo)});
            loydetty = 1;
        }
        qint64 uusi = 0;
        if (loydetty == 0) {
            uusi = alkuarvo + 1;
            db.Execute(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(nimi), {uusi});
        } else {
            db.Execute(QStringLiteral("UPDATE %1 SET %1 = Nz(%1, ?) + 1").arg(nimi), {alkuarvo});
            auto rs = db.OpenRecordset(QStringLiteral("SELECT %1 AS Numero FROM %1").arg(nimi), platform::dao::dbOpenSnapshot);
            uusi = rs.Fields["Numero"].Value().toLongLong();
        }
        db.CommitTrans();
        db.Close();
        return uusi;
    } catch (...) {
        if (db.transactionLevel() > 0)
            db.Rollback();
        throw;
    }
}

VareZevYht2::Paikka paikka(const char *rutiini)
{
    return {0, QStringLiteral("SEPA.bas"), QString::fromLatin1(rutiini), std::nullopt};
}

QString tunnus(const QString &polku, const QString &taulu, qint64 alkuarvo, const QString &aikaosa)
{
    return QStringLiteral("-%1-%2").arg(aikaosa).arg(seuraavaNumero(polku, taulu, alkuarvo));
}

}  // namespace

namespace SEPA {

QString svmigr_VapaaMessageId()
{
    return VareZevYht2::trap(paikka("svmigr_VapaaMessageId"), {}, QString(), [] {
        const qint64 numero = seuraavaNumero(VareZevYht2::gJuurenPolku + QStringLiteral("svmigrmi.oma"),
                                             QStringLiteral("MsgId"), 20000000);
        return QStringLiteral("VelmorL-%1-%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))).arg(numero);
    });
}

QString SEPA_Tilisiirto_VapaaMsgId()
{
    return VareZevYht2::trap(paikka("SEPA_Tilisiirto_VapaaMsgId"), {}, QString(), [] {
        return tunnus(QmvAloitus::gTyoHakemisto + QStringLiteral("sepamsg.oma"), QStringLiteral("MsgId"), 0,
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    });
}

QString SEPA_Tilisiirto_VapaaPmtInfId()
{
    return VareZevYht2::trap(paikka("SEPA_Tilisiirto_VapaaPmtInfId"), {}, QString(), [] {
        return tunnus(QmvAloitus::gTyoHakemisto + QStringLiteral("sepapmt.oma"), QStringLiteral("PmtInfId"), 0,
                      QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    });
}

QString SEPA_Tilisiirto_Aikaleima(const QDateTime &hetki)
{
    const QDateTime paikallinen = hetki.toLocalTime();
    const int siirtyma = paikallinen.offsetFromUtc() / 60;
    const int itseisarvo = qAbs(siirtyma);
    return paikallinen.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(siirtyma < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(itseisarvo / 60, 2, 10, QLatin1Char('0'))
                 .arg(itseisarvo % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace SEPA
