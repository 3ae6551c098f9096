/*
 * Answers VAT account lookups from rows held in memory and manages the file those rows come from.
 * lue reads the table once; Rivitili and RivitiliALV then search it in row order, the first match
 * winning. For editing, teeAlvTilienTyokopio makes a copy, seeded with the company's rates when it
 * is empty, and otaTyokopioKayttoon puts that copy in the place of the original.
 */
#include "journals/vat_account_table.h"

#include "company/vat_rates.h"
#include "foundation/session_globals.h"
#include "journals/aside_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/dao/DatabaseFiles.h"
#include "platform/dao/Recordset.h"
#include "platform/shell/privatefolder.h"

#include <QFileInfo>
#include <cmath>

using platform::dao::Database;
using platform::dao::Recordset;

namespace LsTulosta {

namespace {

const QString kTaulu = QStringLiteral("AlvTilit");
const QString kLuonti = QStringLiteral(
    "CREATE TABLE [AlvTilit] (Prosentti DOUBLE, [Myyntitili AMN] TEXT(255), [AlvTili MA] TEXT(255))");

QString teksti(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Rates are compared as the criterion "Prosentti = <rate>" compares them: as numbers.
bool samaKanta(const QVariant &prosentti, double kanta)
{
    return prosentti.isValid() && !prosentti.isNull() && std::fabs(prosentti.toDouble() - kanta) < 1e-9;
}

}  // namespace

AlvTilitaulu AlvTilitaulu::lue(Database &db)
{
    AlvTilitaulu t;
    for (const QVariantList &r : db.ReadRows(QStringLiteral("SELECT Prosentti, [Myyntitili AMN], [AlvTili MA] FROM AlvTilit")))
        t.m_rivit.append({r.value(0), teksti(r.value(1)), teksti(r.value(2))});
    return t;
}

// The pointer leads into m_rivit, so it must not be kept across a later lisaa.
const AlvTili *AlvTilitaulu::kanta(double prosentti) const
{
    for (const AlvTili &r : m_rivit) {
        if (samaKanta(r.prosentti, prosentti))
            return &r;
    }
    return nullptr;
}

QString AlvTilitaulu::Rivitili(const QString &riviTili, double prosentti) const
{
    if (!riviTili.isEmpty())
        return riviTili;
    const AlvTili *r = kanta(prosentti);
    return r ? r->myyntitili : QString();
}

QString AlvTilitaulu::RivitiliALV(const QString &myyntitili) const
{
    if (myyntitili.isEmpty())
        return QString();
    // When rates share a sales account, the earlier row decides, even if its VAT account is empty.
    for (const AlvTili &r : m_rivit) {
        if (r.myyntitili.compare(myyntitili, Qt::CaseInsensitive) == 0)
            return r.alvTili;
    }
    return QString();
}

QString alvTilienPolku()
{
    // Folder and file name are joined without a separator, so gTyoHakemisto has to end with one.
    return QmvAloitus::gTyoHakemisto + QStringLiteral("lspvkalv.oma");
}

QString alvTilienTyokopio()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~lspkalv.tmp");
}

void alustaAlvTilit()
{
    Paivakirja::alustaTilikanta(alvTilienPolku(), kTaulu, kLuonti);
}

void teeAlvTilienTyokopio()
{
    Database db = Paivakirja::teeTyokopio(alvTilienPolku(), alvTilienTyokopio());
    // One row is enough to show that the table is filled; the copied accounts are then left alone.
    if (!db.ReadRows(QStringLiteral("SELECT Prosentti FROM AlvTilit"), {}, 1).isEmpty())
        return;
    const QString yrityksen = alvkannat::alvTietokannanPolku(QmvAloitus::gTyoHakemisto);
    if (!QFileInfo::exists(yrityksen))
        return;
    Database kannat = Database::open(yrityksen, platform::dao::OpenMode::ReadOnly);
    QList<QVariantList> lisattavat;
    for (Recordset rs = kannat.OpenRecordset(kTaulu, platform::dao::dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
        lisattavat.append({rs.Fields[QStringLiteral("Prosentti")].Value()});
    // One transaction, so a failure does not leave just some of the rates in the copy.
    db.BeginTrans();
    db.ExecuteEach(QStringLiteral("INSERT INTO AlvTilit (Prosentti) VALUES (?)"), lisattavat);
    db.CommitTrans();
}

void otaTyokopioKayttoon()
{
    Paivakirja::otaTyokopioKayttoon(alvTilienTyokopio(), alvTilienPolku());
}

QString kantaTekstina(double prosentti)
{
    return alvkannat::kantaTekstina(prosentti);
}

}  // namespace LsTulosta
