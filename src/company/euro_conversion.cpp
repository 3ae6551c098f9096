/*
 * Turns markka amounts into euros in two ways. The exact pair builds one UPDATE over a whole
 * column and leaves the results unrounded; the other way walks the rows and rounds each value to
 * the cent in code. Both splice table and column names into SQL only as TableDefs.splicedName()
 * returns them.
 */
#include "company/euro_conversion.h"

#include "foundation/money.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <cmath>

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

double MarkatEuroiksi(double markat)
{
    // The cents taken to 15 significant digits first, so that 0,005 € held as 0,00499999… still
    // counts as the half it is.
    const double sentit = QString::number(markat / 5.94573 * 100.0, 'g', 15).toDouble();
    // 100 mk is 1681,88 cents; adding 0,5 and taking the floor gives 1682, so 16,82. For minus
    // half a cent the sum is 0, so the half goes upward there too.
    return VareZevYht2::Raha::senteista(qint64(std::floor(sentit + 0.5))).luku();
}

void MuunnaSarakkeetEuroiksi(platform::dao::Database &db, const QString &taulu, const QStringList &sarakkeet)
{
    const QString t = db.TableDefs.splicedName(taulu);
    const auto kentat = db.TableDefs[taulu].Fields;
    QStringList nimet;
    for (const QString &s : sarakkeet) {
        // A column the table lacks is left out, so one list of names can serve tables of different
        // make.
        if (kentat.Exists(s))
            nimet << db.TableDefs.splicedName(taulu, s);
    }
    // Without this return the SELECT below would have no columns.
    if (nimet.isEmpty())
        return;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT ") + nimet.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t,
                               platform::dao::dbOpenDynaset);
    for (; !rs.Eof(); rs.MoveNext()) {
        rs.Edit();
        // The fields come in the order of the SELECT list, so index i means the same column in
        // both.
        for (int i = 0; i < nimet.size(); ++i) {
            const QVariant arvo = rs.Fields[i].Value();
            if (arvo.isValid() && !arvo.isNull())
                rs.Fields[i] = MarkatEuroiksi(arvo.toDouble());
        }
        rs.Update();
    }
    rs.Close();
}

}  // namespace Module2
