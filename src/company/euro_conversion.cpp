#include "company/euro_conversion.h"

#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"

namespace Module2 {

namespace {

QString muunna(platform::dao::Database &db, const QString &taulu, const QString &sarake, QChar laskutoimitus)
{
    // The names are checked against the database before they go into the statement.
    const QString t = db.TableDefs.splicedName(taulu);
    const QString s = db.TableDefs.splicedName(taulu, sarake);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = %2 %3 5.94573").arg(t, s, laskutoimitus);
    db.Execute(sql);
    return sql;
}

}  // namespace

QString MuunnaSarakeEuroiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake)
{
    return muunna(db, taulu, sarake, u'/');
}

QString MuunnaSarakeMarkoiksiTarkasti(platform::dao::Database &db, const QString &taulu, const QString &sarake)
{
    return muunna(db, taulu, sarake, u'*');
}

}  // namespace Module2
