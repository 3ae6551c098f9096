#include "journals/gross_account_table.h"

#include "company/vat_rates.h"
#include "foundation/session_globals.h"
#include "journals/aside_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/shell/privatefolder.h"

#include <QFileInfo>
#include <cmath>

using platform::dao::Database;

namespace LsTulosta {

namespace {

const QString kBruttotaulu = QStringLiteral("AlvTilit");
const QString kBruttotaulunLuonti =
    QStringLiteral("CREATE TABLE [AlvTilit] (Prosentti DOUBLE, [Myyntitili AMB] TEXT(255))");

QString bruttotilinTeksti(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace

QString bruttotilienPolku()
{
    return QmvAloitus::gTyoHakemisto + QStringLiteral("lspkbalv.oma");
}

QString bruttotilienTyokopio()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~lspbalv.tmp");
}

void alustaBruttotilit()
{
    const QString polku = bruttotilienPolku();
    if (!QFileInfo::exists(polku)) {
        try {
            platform::dao::buildDatabaseFile(polku, [](Database &db) { db.Execute(kBruttotaulunLuonti); });
            return;
        } catch (const platform::VbError &e) {
            // Another workstation made it meanwhile: its table is looked at below.
            if (e.number() != 3204)
                throw;
        }
    }
    Database db = Database::open(polku);
    if (!db.TableDefs.Exists(kBruttotaulu))
        db.Execute(kBruttotaulunLuonti);
}

void teeBruttotilienTyokopio()
{
    const QString kopio = bruttotilienTyokopio();
    Paivakirja::poistaRinnakkainen(kopio);
    if (QFileInfo::exists(kopio))
        throw platform::VbError(platform::err::PathFileAccessError,
                                QStringLiteral("Työtiedostoa %1 ei voitu poistaa.").arg(kopio));
    Database::open(bruttotilienPolku(), platform::dao::OpenMode::ReadOnly).backupTo(kopio);

    Database db = Database::open(kopio);
    if (!db.ReadRows(QStringLiteral("SELECT Prosentti FROM AlvTilit"), {}, 1).isEmpty())
        return;
    const QString yrityksen = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
    if (!QFileInfo::exists(yrityksen))
        return;
    const QList<QVariantList> kannat = Database::open(yrityksen, platform::dao::OpenMode::ReadOnly)
                                           .ReadRows(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"));
    db.BeginTrans();
    db.ExecuteEach(QStringLiteral("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMB]) VALUES (?, ?)"), kannat);
    db.CommitTrans();
}

void otaBruttotilienTyokopioKayttoon()
{
    const QString kohde = bruttotilienPolku();
    const QString valmis = Paivakirja::rinnakkainenNimi(kohde);
    try {
        Database::open(bruttotilienTyokopio(), platform::dao::OpenMode::ReadOnly).backupTo(valmis);
        platform::dao::replaceDatabaseFile(valmis, kohde);
    } catch (...) {
        Paivakirja::poistaRinnakkainen(valmis);
        throw;
    }
}

QList<Bruttotili> lueBruttotilit()
{
    QList<Bruttotili> taulu;
    Database db = Database::open(bruttotilienPolku(), platform::dao::OpenMode::ReadOnly);
    for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Prosentti, [Myyntitili AMB] FROM AlvTilit")))
        taulu.append({r.value(0), bruttotilinTeksti(r.value(1))});
    return taulu;
}

const Bruttotili *bruttotiliKannalle(const QList<Bruttotili> &taulu, double prosentti)
{
    for (const Bruttotili &r : taulu) {
        // Compared as the criterion "Prosentti = <rate>" compares: as numbers.
        if (r.prosentti.isValid() && !r.prosentti.isNull() && std::fabs(r.prosentti.toDouble() - prosentti) < 1e-9)
            return &r;
    }
    return nullptr;
}

}  // namespace LsTulosta
