// The number questions asked before a save read only the rows they need, however many invoices are
// stored: counted in SQLite's own steps against a look at every row.
#include "saving_fixture.h"

#include "documents/saving/free_numbers.h"
#include "documents/saving/number_checks.h"
#include "documents/ledger_rows/ledger_ids.h"
#include "platform/dao/Transactions.h"
#include "platform/dao/WorkCounters.h"

using namespace LsGlobaalit;
using namespace LsLaskunSyotto;

namespace {

class NumberQuestionReads : public SavingFixture {};

template <class F>
qint64 askeleet(F &&f)
{
    const qint64 ennen = platform::dao::workCounters().vmSteps;
    f();
    return platform::dao::workCounters().vmSteps - ennen;
}

TEST_F(NumberQuestionReads, QuestionsReadFewerThanAHundredOfTwentyThousandHeaders)
{
    constexpr int kTallennettuja = 20000;
    {
        auto db = platform::dao::Database::open(database);
        platform::dao::WriteTransaction tx(db);
        QList<QVariantList> rivit;
        for (int i = 1; i <= kTallennettuja; ++i)
            rivit.append({QString::number(i), QString::number(i)});
        rivit.append({QStringLiteral("30000"), QStringLiteral("58K")});
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (?, ?)"), rivit);
        tx.commit();
    }
    // What reading every header row costs, as the gap question did (its value taken so that no index
    // serves it): a hundred rows cost a 200th.
    const qint64 kaikki = askeleet([&] {
        tekstit(QStringLiteral("SELECT Max(Val('' & [Laskunnumero])) FROM Laskuotsikot WHERE Right([Laskunnumero],1) <> 'K'"));
    });
    ASSERT_GT(kaikki, kTallennettuja);
    const qint64 sataRivia = kaikki * 100 / kTallennettuja;
    UserDataOts1(0, 1) = QStringLiteral("1");
    LaskunnumeroJoKaytossa(false, false, QString());  // the save's read connection opened

    UserDataOts1(0, 1) = QStringLiteral("20001");
    EXPECT_LT(askeleet([] { EXPECT_FALSE(LaskunnumeroJoKaytossa(false, false, QString())); }), sataRivia);
    EXPECT_LT(askeleet([] { EXPECT_FALSE(LaskunnumeroHypannyt(false, false)); }), sataRivia);
    EXPECT_LT(askeleet([] { EXPECT_EQ(VerkossakinVapaaLaskunnumero(QStringLiteral("20001")), 20001); }), sataRivia);
    UserDataOts1(0, 1) = QStringLiteral("59K");
    EXPECT_LT(askeleet([] { EXPECT_FALSE(LaskunnumeroHypannyt(false, false)); }), sataRivia);

    // A number in use and a skipped one are found as cheaply.
    UserDataOts1(0, 1) = QStringLiteral("15000");
    EXPECT_LT(askeleet([] { EXPECT_TRUE(LaskunnumeroJoKaytossa(false, false, QString())); }), sataRivia);
    UserDataOts1(0, 1) = QStringLiteral("20005");
    hook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_LT(askeleet([] { EXPECT_TRUE(LaskunnumeroHypannyt(false, false)); }), sataRivia);
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("laskunnumero on 20000\n")));
}

// After another workstation's save the largest document and ledger ids are read again: from the
// indexes on their values, not from every row of the four tables.
TEST_F(NumberQuestionReads, LargestIdsAfterAnotherSaveReadFewerThanAHundredOfTwentyThousandDocuments)
{
    constexpr int kTallennettuja = 20000;
    auto toinen = platform::dao::Database::open(database);
    {
        platform::dao::WriteTransaction tx(toinen);
        QList<QVariantList> rivit;
        for (int i = 1; i <= kTallennettuja; ++i)
            rivit.append({QString::number(i)});
        for (const char *taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely uusi"})
            toinen.ExecuteEach(QStringLiteral("INSERT INTO [%1] (Laskuntunniste) VALUES (?)").arg(QString::fromUtf8(taulu)),
                               rivit);
        for (QVariantList &r : rivit)
            r << r.first();
        toinen.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste) VALUES (?, ?)"), rivit);
        tx.commit();
    }
    const qint64 kaikki = askeleet([&] {
        tekstit(QStringLiteral("SELECT Max(Val('' & [Laskuntunniste])) FROM Tuoterivit"));
    });
    ASSERT_GT(kaikki, kTallennettuja);
    const qint64 sataRivia = kaikki * 100 / kTallennettuja;

    auto db = platform::dao::Database::open(database);
    toinen.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste) VALUES ('20007')"));
    platform::dao::WriteTransaction tx(db);
    qint64 laskuntunniste = 0, reskontratunniste = 0;
    EXPECT_LT(askeleet([&] {
                  laskuntunniste = RsYleiset::suurinLaskuntunniste(db);
                  reskontratunniste = RsYleiset::suurinReskontratunniste(db);
              }),
              sataRivia);
    EXPECT_EQ(laskuntunniste, 20007);
    EXPECT_EQ(reskontratunniste, kTallennettuja);
}

}  // namespace
