/*
 * Makes the work file of the payment run, fills its table KTL and moves single rows from one table
 * to another. The file has to be created before payments are added, and its path is shared through
 * the global gKTLapuDB. Tables built from the one field list here have the same field order, which
 * the row move relies on. Only the index helper works on the ledger database.
 */
#include "bank_files/ktl_work_database.h"

#include "bank_files/ktl_globals.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"
#include "platform/shell/privatefolder.h"

#include <QFile>

namespace RsKTL {

QString ktlTaulunLuonti(const QString &taulu)
{
    return QStringLiteral("CREATE TABLE [") + taulu +
           QStringLiteral("] (Tietuetunnus TEXT (1), Tilinumero TEXT (14), Kirjauspäivä DATETIME, "
                          "Maksupäivä DATETIME, Arkistointitunnus TEXT (255), Viitenumero TEXT (255), "
                          "Asiakas TEXT (255), Nimilähde TEXT (1), Markkaa DOUBLE, Oikaisutunnus TEXT (1), "
                          "Välitystapa TEXT (1), EpäonnSyy TEXT (1), Reskontratunniste TEXT (255), Tila TEXT (255), "
                          "Laskunnumero TEXT (255), [Kassa-ale pvm] TEXT (255), [Kassa-mk] TEXT (255), "
                          "Eräpäivä TEXT (255), [Avoinna mk] DOUBLE, [Monesko karhu] TEXT (255), "
                          "[Suoritusta mk] DOUBLE, [Kassa-aleksi mk] DOUBLE, [Ylikoroksi mk] DOUBLE, "
                          "[Perintäkuluksi mk] DOUBLE, [Ensuksi mk] DOUBLE, [Avoimeksi mk] DOUBLE, Huomautus TEXT (255))");
}

QString ktlApuTietokanta()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/ktlapudb.tmp");
}

void LuoKTLapuDB()
{
    VareZevYht2::trap({358, QStringLiteral("RsKTL"), QStringLiteral("LuoKTLapuDB")}, {}, [] {
        gKTLapuDB = ktlApuTietokanta();
        // A file left by an earlier run would bring its old payments along. When it cannot be
        // deleted, the throw ends the step before anything is created, though gKTLapuDB already
        // holds the path.
        if (QFile::exists(gKTLapuDB) && !QFile::remove(gKTLapuDB))
            throw platform::VbError(75, QStringLiteral("Tiedostoa ") + gKTLapuDB + QStringLiteral(" ei voi poistaa."));
        auto db = platform::dao::Database::createWorkFile(gKTLapuDB);
        db.Execute(ktlTaulunLuonti(QStringLiteral("KTL")));
        db.Close();
    });
}

void varmistaReskontranIndeksi(platform::dao::Database &reskontra, const QString &kentta)
{
    auto indeksit = reskontra.TableDefs[QStringLiteral("Reskontra")].Indexes;
    if (!indeksit.Exists(kentta))
        indeksit.Append({kentta, {kentta}});
}

void lisaaKTLriveille(platform::dao::Database &db, const QList<KTLsuoritus> &suoritukset)
{
    QList<QVariantList> rivit;
    rivit.reserve(suoritukset.size());
    // The values bind to the question marks by position, so this list, the column list and the
    // marks must change together. Fields not named there are not filled here.
    for (const KTLsuoritus &s : suoritukset)
        rivit << QVariantList{s.tietuetunnus, s.tilinumero,   s.kirjauspaiva, s.maksupaiva,
                              s.arkistointitunnus, s.viitenumero, s.asiakas, s.nimilahde, s.summa.luku(),
                              s.oikaisutunnus, s.valitystapa, s.epaonnSyy};
    platform::dao::WriteTransaction tx(db);
    db.ExecuteEach(QStringLiteral("INSERT INTO KTL (Tietuetunnus, Tilinumero, Kirjauspäivä, Maksupäivä, "
                                  "Arkistointitunnus, Viitenumero, Asiakas, Nimilähde, Markkaa, Oikaisutunnus, "
                                  "Välitystapa, EpäonnSyy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   rivit);
    tx.commit();
}

void siirraRivi(platform::dao::Recordset &mista, platform::dao::Recordset &mihin)
{
    mihin.AddNew();
    // Fields pair by position, not by name, so the target needs the same fields in the same order.
    for (int i = 0; i < mista.Fields.Count(); ++i)
        mihin.Fields[i] = mista.Fields[i].Value();
    mihin.Update();
    // Deleted last, so a failure while adding leaves the payment in its old table.
    mista.Delete();
}

}  // namespace RsKTL
