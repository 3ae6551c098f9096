#include "foundation/message_ids.h"

#include "app/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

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
        const QString valiaikainen = QStringLiteral("%1.%2-%3.tmp")
                                         .arg(polku)
                                         .arg(QCoreApplication::applicationPid())
                                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        try {
            Database uusi = Database::create(valiaikainen, QString::fromLatin1(platform::dao::dbLangNordic));
            uusi.Execute(luontiTaulu(taulu));
            uusi.Close();
        } catch (...) {
            QFile::remove(valiaikainen);
            throw;
        }
        if (!QFile::rename(valiaikainen, polku))
            QFile::remove(valiaikainen);
    }
    return Database::open(polku);
}

// The next number of a counter: the largest stored number + 1, or alkuarvo + 1 while the table
// is empty. The table is made when missing, and the number is read and stored under one lock.
qint64 seuraavaNumero(const QString &polku, const QString &taulu, qint64 alkuarvo)
{
    Database db = avaaTaiLuo(polku, taulu);
    db.BeginImmediate();
    try {
        if (!db.TableDefs.Exists(taulu))
            db.Execute(luontiTaulu(taulu));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Max([%1]) AS Suurin, Count(*) AS Riveja FROM [%1]").arg(taulu),
                                   platform::dao::dbOpenSnapshot);
        const qint64 riveja = rs.Fields["Riveja"].Value().toLongLong();
        const qint64 suurin = rs.Fields["Suurin"].Value().toLongLong();  // Null counts as 0
        rs.Close();
        const qint64 uusi = (riveja == 0 ? alkuarvo : suurin) + 1;
        db.Execute(QStringLiteral("INSERT INTO [%1] ([%1]) VALUES (?)").arg(taulu), {uusi});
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
