// Invoice entry over a large customer register: opening it and Enter in the customer number box
// read the cards they show and the card they find, never the whole register.
#include "invoice_entry/customer_fixture.h"

#include "platform/dao/WorkCounters.h"

using namespace LsGlobaalit;
using platform::dao::workCounters;

namespace {

class CustomerRegisterReads : public CustomerFixture {
protected:
    // 100,000 cards numbered 100000..199999 ("Asiakas 0" .. "Asiakas 99999"), made in one statement.
    void sataTuhattaKorttia()
    {
        auto db = platform::dao::Database::open(asiakkaat);
        db.Execute(QStringLiteral("CREATE TABLE Numerot (N TEXT(1))"));
        for (int i = 0; i < 10; ++i)
            db.Execute(QStringLiteral("INSERT INTO Numerot VALUES (?)"), {QString::number(i)});
        db.Execute(QStringLiteral(
            "INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) SELECT '1' & a.N & b.N & c.N & d.N & e.N, "
            "'Asiakas ' & Val(a.N & b.N & c.N & d.N & e.N), 'Katu ' & e.N, 'Tampere' "
            "FROM Numerot AS a, Numerot AS b, Numerot AS c, Numerot AS d, Numerot AS e"));
        db.Execute(QStringLiteral("DROP TABLE Numerot"));
    }
};

}  // namespace

// The counter holds every row the layer read: the cards and the rows of the company's other tables
// and of the schema (a few hundred in all, against the register's 100,000).
TEST_F(CustomerRegisterReads, OpeningAndTheFirstEnterReadFewCards)
{
    sataTuhattaKorttia();
    platform::dao::resetWorkCounters();
    frmLasku &w = avaaKaikki();
    EXPECT_LT(workCounters().rowsRead, 1000);

    platform::dao::resetWorkCounters();
    w.txtAsno->setText(QStringLiteral("199990"));
    enter(w.txtAsno);
    // Fewer than 200 rows in all, so fewer than 200 cards.
    EXPECT_LT(workCounters().rowsRead, 200);
    EXPECT_EQ(osoite(UserDataLaskOs), QStringList({"Asiakas 99990", "", "Katu 0", "Tampere", ""}));
    EXPECT_EQ(asiakasikkuna->txtAsno->text(), QStringLiteral("199990"));
}

// The card is found through the register's index on Numero: the Enter costs SQLite a small part of
// the steps that one look at every card's number costs.
TEST_F(CustomerRegisterReads, EnterFindsTheCardThroughTheIndexOnItsNumber)
{
    sataTuhattaKorttia();
    frmLasku &w = avaaKaikki();
    qint64 kaikki = 0;
    {
        auto db = platform::dao::Database::open(asiakkaat);
        const qint64 ennen = workCounters().vmSteps;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Asiakkaat WHERE Numero & '' = '199990'"),
                                   platform::dao::dbOpenSnapshot);
        EXPECT_EQ(rs.Fields[0].Value().toInt(), 1);
        rs.Close();
        kaikki = workCounters().vmSteps - ennen;
    }
    ASSERT_GT(kaikki, 100000);

    platform::dao::resetWorkCounters();
    w.txtAsno->setText(QStringLiteral("199990"));
    enter(w.txtAsno);
    EXPECT_LT(workCounters().vmSteps, kaikki / 20);
    EXPECT_EQ(osoite(UserDataLaskOs).first(), QStringLiteral("Asiakas 99990"));
}
