/*
 * Finds the next free number by query and stores it on a new or an existing card. Both storing
 * routines open the write transaction before the query, so the number read and the row written
 * belong together.
 */
#include "company/customer_numbers.h"

#include "platform/dao/Recordset.h"
#include "platform/dao/Transactions.h"

namespace KoAsiakasnumerot {

QString seuraavaVapaa(platform::dao::Database &db, const QString &taulu, const QString &kentta)
{
    // Both names are checked against the database before they are spliced.
    const QString t = db.TableDefs.splicedName(taulu);
    const QString s = db.TableDefs.splicedName(taulu, kentta);
    // Val compares the texts as numbers: "1000" beats "999", which sorts higher as text. With no
    // rows left, Max gives Null and the numbering starts from 1001.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(Val(") + s + QStringLiteral(")) AS Suurin FROM ") + t
                                   + QStringLiteral(" WHERE ") + s + QStringLiteral(" IS NOT NULL AND ") + s
                                   + QStringLiteral(" <> ''"),
                               platform::dao::dbOpenSnapshot);
    const QVariant suurin = rs.Eof() ? QVariant() : rs.Fields["Suurin"].Value();
    rs.Close();
    if (!suurin.isValid())
        return QStringLiteral("1001");
    // A largest value of 1041 gives "1042"; fifteen digits keep long numbers out of exponent form.
    return QString::number(suurin.toDouble() + 1, 'g', 15);
}

void lisaaNumerolla(platform::dao::Database &db, const QString &numero, const Kentat &kentat)
{
    QStringList nimet{QStringLiteral("[Numero]")};
    QStringList paikat{QStringLiteral("?")};
    QVariantList arvot{numero};
    // Names, placeholders and values must grow in step, as values bind by position. Numero is
    // already first, so the given fields must not repeat it.
    for (const auto &[kentta, arvo] : kentat) {
        nimet << db.TableDefs.splicedName(QStringLiteral("Asiakkaat"), kentta);
        paikat << QStringLiteral("?");
        arvot << arvo;
    }
    db.Execute(QStringLiteral("INSERT INTO Asiakkaat (%1) VALUES (%2)")
                   .arg(nimet.join(QStringLiteral(", ")), paikat.join(QStringLiteral(", "))),
               arvot);
}

QString lisaaUudellaNumerolla(const QString &kortisto, const Kentat &kentat)
{
    platform::dao::Database db = platform::dao::Database::open(kortisto);
    QString numero;
    {
        // The inner block ends the transaction before the database is closed.
        platform::dao::WriteTransaction tx(db);
        numero = seuraavaVapaa(db);
        lisaaNumerolla(db, numero, kentat);
        tx.commit();
    }
    db.Close();
    return numero;
}

QString annaVapaaNumero(platform::dao::Recordset &rs)
{
    platform::dao::Database db = rs.database();
    platform::dao::WriteTransaction tx(db);
    // The record's own old number counts too: if 1050 is the largest, it becomes 1051.
    const QString numero = seuraavaVapaa(db);
    rs.Edit();
    rs.Fields["Numero"] = numero;
    rs.Update();
    tx.commit();
    return numero;
}

}  // namespace KoAsiakasnumerot
