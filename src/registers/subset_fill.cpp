#include "registers/subset_fill.h"

#include "foundation/error_reporter.h"
#include "platform/core/VbError.h"
#include "platform/dao/DaoErrors.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/screen.h"
#include "registers/frmRajattu.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"

#include <QFileInfo>

namespace KoRajaus {

namespace {

// Inserts the register rows that meet the condition (checked before) into zzRajattu, after emptying
// it unless appending; all in one write transaction of the work database.
void tayta(const QString &ehto, const QVariantList &arvot, bool liita)
{
    platform::forms::HourGlass kello;
    platform::dao::Database rekisteri = platform::dao::Database::open(KoAstuote::gKortistonTietokanta);
    const QString taulu = rekisteri.TableDefs.splicedName(KoAstuote::gKortistonTaulu);
    rekisteri.Close();
    platform::dao::Database db = KoAstuote::rajatunKanta();
    // The subset's columns, named as the register table names them.
    QStringList sarakkeet;
    auto rajattu = db.OpenRecordset(QStringLiteral("SELECT * FROM zzRajattu WHERE 1 = 0"), platform::dao::dbOpenSnapshot);
    for (int i = 0; i < rajattu.Fields.Count(); ++i)
        sarakkeet << u'[' + rajattu.Fields[i].Name() + u']';
    rajattu.Close();
    const QString lista = sarakkeet.join(QStringLiteral(", "));
    {
        platform::dao::WriteTransaction tx(db);
        if (!liita)
            db.Execute(QStringLiteral("DELETE FROM zzRajattu"));
        db.Execute(QStringLiteral("INSERT INTO zzRajattu (") + lista + QStringLiteral(") SELECT ") + lista
                       + QStringLiteral(" FROM ") + taulu
                       + platform::dao::inClause(QFileInfo(KoAstuote::gKortistonTietokanta).absoluteFilePath())
                       + QStringLiteral(" WHERE ") + ehto,
                   arvot);
        tx.commit();
    }
    db.Close();
    if (frmRajattu *w = frmRajattu::ladattu())
        w->virkista();
}

}  // namespace

void RajausSQL(const Ehto &ehto, bool liita)
{
    VareZevYht2::trap({5107, QStringLiteral("KoRajaus"), QStringLiteral("RajausSQL")}, {}, [&] {
        auto db = platform::dao::Database::open(KoAstuote::gKortistonTietokanta);
        Sidottu s = sidoTauluun(db, KoAstuote::gKortistonTaulu, ehto);
        db.Close();
        if (s.sql.isEmpty())
            s.sql = QStringLiteral("1 = 1");
        tayta(s.sql, s.arvot, liita);
    });
}

void RajausSQL(const QString &ehto, bool liita)
{
    VareZevYht2::trap({5107, QStringLiteral("KoRajaus"), QStringLiteral("RajausSQL")}, {}, [&] {
        if (ehto.trimmed().isEmpty())
            throw platform::VbError(platform::err::SyntaxError,
                                    QStringLiteral("Rajausehto puuttuu: kirjoita ehto ennen kuin suoritat sen."));
        // One expression over the row, nothing else (a subquery, a second statement or a stray
        // bracket is refused here); the names are then the register table's columns or refused by
        // the database.
        const platform::dao::jet::Translated kelpaa = platform::dao::jet::translateCriterion(ehto);
        if (kelpaa.parameterCount > 0)
            throw platform::VbError(platform::err::SyntaxError,
                                    QStringLiteral("Rajausehdossa ei voi olla kysymysmerkkiä parametrina: %1").arg(ehto));
        tayta(u'(' + ehto + u')', {}, liita);
    });
}

int rajatunRivimaara()
{
    auto db = KoAstuote::rajatunKanta();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) AS n FROM zzRajattu"), platform::dao::dbOpenSnapshot);
    return rs.Fields["n"].Value().toInt();
}

}  // namespace KoRajaus
