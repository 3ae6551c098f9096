// Database::ReadRows: a look-up's rows read at once give what a snapshot recordset of the same
// query gives, field by field.
#include "test_database_support.h"

using namespace platform::dao;

namespace {

// The column names and rows of one read, held in the types ReadRows gives, so that both sides
// compare with ==. Value i of a row belongs to name i.
struct Luettu {
    QStringList nimet;
    QList<QVariantList> rivit;
};

// Steps through a snapshot to build the expected side. The names are taken before the row loop, so
// a query that finds no row still gives its column names beside an empty row list.
Luettu recordsetilla(Database &db, const QString &sql, const QVariantList &arvot)
{
    auto rs = db.OpenRecordset(sql, dbOpenSnapshot, arvot);
    Luettu l;
    for (int i = 0; i < rs.Fields.Count(); ++i)
        l.nimet << rs.Fields[i].Name();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList rivi;
        for (int i = 0; i < rs.Fields.Count(); ++i)
            rivi << rs.Fields[i].Value();
        l.rivit << rivi;
    }
    return l;
}

}  // namespace

TEST_F(DaoTest, ReadRowsGivesTheValuesOfASnapshot)
{
    auto db = customers();
    db.Execute(QStringLiteral("CREATE TABLE Laskut (Numero LONG, Pvm DATETIME, Summa CURRENCY, Maksettu BIT, "
                              "Teksti MEMO)"));
    db.Execute(QStringLiteral("INSERT INTO Laskut VALUES (7, #2/3/2025#, 12.5, True, 'x')"));
    // Four of the five fields are left out, so SELECT * FROM Laskut also reads fields that were
    // given no value.
    db.Execute(QStringLiteral("INSERT INTO Laskut (Numero) VALUES (8)"));
    const struct {
        const char *sql;
        QVariantList arvot;
    } tapaukset[] = {
        {"SELECT * FROM Asiakkaat WHERE Numero = ?", {QStringLiteral("2")}},
        {"SELECT * FROM Asiakkaat WHERE Saldo > ? ORDER BY Nimi", {1}},
        {"SELECT Nimi, Saldo * 2 AS Tupla, rowid FROM Asiakkaat", {}},
        {"SELECT * FROM Laskut", {}},
        {"SELECT Numero, Pvm + 1 AS Huomenna FROM Laskut WHERE Numero = ?", {7}},
        {"SELECT * FROM Asiakkaat WHERE Numero = ?", {QStringLiteral("9")}},  // no row
    };
    for (const auto &t : tapaukset) {
        const QString sql = QString::fromUtf8(t.sql);
        SCOPED_TRACE(t.sql);
        const Luettu odotettu = recordsetilla(db, sql, t.arvot);
        QStringList nimet;
        // The limit of -1 must cut nothing, as the result is compared with every row of the
        // snapshot.
        EXPECT_EQ(db.ReadRows(sql, t.arvot, -1, &nimet), odotettu.rivit);
        EXPECT_EQ(nimet, odotettu.nimet);
        // Types too: a Null stays Null, a date a date.
        const QList<QVariantList> rivit = db.ReadRows(sql, t.arvot);
        // Needed beside the comparison of rows because QVariant's == can convert between number
        // types: an int 2 equals a double 2.0.
        for (qsizetype r = 0; r < rivit.size(); ++r)
            for (qsizetype i = 0; i < rivit[r].size(); ++i)
                EXPECT_EQ(rivit[r][i].metaType(), odotettu.rivit[r][i].metaType()) << r << ' ' << i;
    }
}

TEST_F(DaoTest, ReadRowsStopsAtItsLimitAndFollowsTheTable)
{
    auto db = customers();
    EXPECT_EQ(db.ReadRows(QStringLiteral("SELECT Numero FROM Asiakkaat ORDER BY Numero"), {}, 2),
              (QList<QVariantList>{{QStringLiteral("1")}, {QStringLiteral("2")}}));
    EXPECT_TRUE(db.ReadRows(QStringLiteral("SELECT Numero FROM Asiakkaat"), {}, 0).isEmpty());
    // A field added after a read is read by the next one.
    const QString sql = QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ?");
    QStringList nimet;
    // Reads with the same SQL text before the table changes, so that a column list kept from this
    // read would show in the second one.
    db.ReadRows(sql, {QStringLiteral("1")}, 1, &nimet);
    db.Execute(QStringLiteral("ALTER TABLE Asiakkaat ADD COLUMN Maa TEXT(20)"));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Maa = 'FI'"));
    const QList<QVariantList> rivit = db.ReadRows(sql, {QStringLiteral("1")}, 1, &nimet);
    EXPECT_EQ(nimet.last(), QStringLiteral("Maa"));
    // The table had three fields before, so the added one has index 3.
    EXPECT_EQ(rivit.value(0).value(3), QVariant(QStringLiteral("FI")));
}

TEST_F(DaoTest, ReadRowsRefusesWhatIsNoPlainSelect)
{
    auto db = customers();
    EXPECT_VB_ERROR(db.ReadRows(QStringLiteral("DELETE FROM Asiakkaat")), 3219);
    // All four customers remain: the DELETE was refused before it removed a row.
    EXPECT_EQ(db.ReadRows(QStringLiteral("SELECT * FROM Asiakkaat")).size(), 4);
    EXPECT_EQ(db.ReadRows(QStringLiteral("SELECT Count(*) AS N FROM Asiakkaat")).value(0).value(0).toInt(), 4);
}
