/*
 * Manages the table that gives each VAT rate its sales account. The dialog works on a copy in a
 * private folder, filled from the company's rates when it has no rows, and the copy replaces the
 * real file only on request. The journal reads the real file and looks up its accounts by rate.
 */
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
    Paivakirja::alustaTilikanta(bruttotilienPolku(), kBruttotaulu, kBruttotaulunLuonti);
}

void teeBruttotilienTyokopio()
{
    Database db = Paivakirja::teeTyokopio(bruttotilienPolku(), bruttotilienTyokopio());
    // Existing rows are the user's own table, so the company's rates are added only when there are
    // none.
    if (!db.ReadRows(QStringLiteral("SELECT Prosentti FROM AlvTilit"), {}, 1).isEmpty())
        return;
    const QString yrityksen = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
    // Without the company's rate table the copy stays empty, and the user types the rows.
    if (!QFileInfo::exists(yrityksen))
        return;
    const QList<QVariantList> kannat = Database::open(yrityksen, platform::dao::OpenMode::ReadOnly)
                                           .ReadRows(QStringLiteral("SELECT Prosentti, Oletustili FROM AlvTilit"));
    // One transaction, so that either all rates go in or none. The columns selected above stand in
    // the order of the placeholders.
    db.BeginTrans();
    db.ExecuteEach(QStringLiteral("INSERT INTO AlvTilit (Prosentti, [Myyntitili AMB]) VALUES (?, ?)"), kannat);
    db.CommitTrans();
}

void otaBruttotilienTyokopioKayttoon()
{
    Paivakirja::otaTyokopioKayttoon(bruttotilienTyokopio(), bruttotilienPolku());
}

QList<Bruttotili> lueBruttotilit()
{
    QList<Bruttotili> taulu;
    Database db = Database::open(bruttotilienPolku(), platform::dao::OpenMode::ReadOnly);
    for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Prosentti, [Myyntitili AMB] FROM AlvTilit")))
        taulu.append({r.value(0), bruttotilinTeksti(r.value(1))});
    return taulu;
}

// The result points into taulu, so the list must outlive it and stay unchanged while it is used.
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
