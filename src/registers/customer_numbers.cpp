/*
 * Gives customer numbers by adding one to the largest whole number in use. The two functions that
 * store a number open the write transaction before asking seuraavaVapaa and commit after the row
 * is written, so two callers cannot get the same number. Called alone, seuraavaVapaa reserves
 * nothing.
 */
#include "registers/customer_numbers.h"

#include "platform/dao/Transactions.h"

namespace KoAsiakasnumerot {

QString seuraavaVapaa(platform::dao::Database &db, const QString &taulu, const QString &kentta)
{
    platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                                       .arg(db.TableDefs.splicedName(taulu, kentta),
                                                            db.TableDefs.splicedName(taulu)),
                                                   platform::dao::dbOpenSnapshot);
    qint64 suurin = 0;
    bool loytyi = false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString teksti = rs.Fields[0].Value().toString().trimmed();
        bool ok = false;
        const qint64 n = teksti.toLongLong(&ok);
        // Text that is no whole number is passed over and gaps are not filled: 1001, A12 and 1007
        // give 1008.
        if (ok && (!loytyi || n > suurin)) {
            suurin = n;
            loytyi = true;
        }
    }
    // loytyi tells an empty register from one whose largest number is 0: the first gives 1001, the
    // second 1.
    return loytyi ? QString::number(suurin + 1) : QStringLiteral("1001");
}

QString lisaaUudellaNumerolla(const QString &kortisto, const Kentat &kentat)
{
    platform::dao::Database db = platform::dao::Database::open(kortisto);
    QString numero;
    {
        // The block ends the transaction object's life before the database is closed.
        platform::dao::WriteTransaction tx(db);
        numero = seuraavaVapaa(db);
        QStringList nimet{QStringLiteral("[Numero]")};
        QStringList paikat{QStringLiteral("?")};
        QVariantList arvot{numero};
        for (const auto &[kentta, arvo] : kentat) {
            nimet << db.TableDefs.splicedName(QStringLiteral("Asiakkaat"), kentta);
            paikat << QStringLiteral("?");
            arvot << arvo;
        }
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (%1) VALUES (%2)")
                       .arg(nimet.join(QStringLiteral(", ")), paikat.join(QStringLiteral(", "))),
                   arvot);
        tx.commit();
    }
    db.Close();
    return numero;
}

QString annaVapaaNumero(platform::dao::Recordset &rs)
{
    platform::dao::Database db = rs.database();
    platform::dao::WriteTransaction tx(db);
    const QString numero = seuraavaVapaa(db);
    rs.Edit();
    rs.Fields["Numero"] = numero;
    rs.Update();
    tx.commit();
    return numero;
}

}  // namespace KoAsiakasnumerot
