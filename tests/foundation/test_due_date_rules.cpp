// Due dates from rule texts: today, phases, base month and year, weekdays, a given due date.
#include "reporter_fixture.h"
#include "foundation/dates.h"
#include "foundation/due_date_rules.h"
#include "platform/dao/Database.h"
#include "utf8_text.h"

using namespace VareZevYht2;
using namespace VareZevYhteinen;
namespace testhook = platform::forms::testhook;

namespace {

// Adds a clock pinned to 20.12.2024 and a small phase table to the reporter fixture. The table has
// two rows for phase 2, so the last row can be told from the first, and a phase 6 without dates,
// which is the dateless previous phase of phase 7.
class Maaraajat : public ReporterFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because root, used for the database path below, comes from it.
        // TearDown runs the other way: recordset, database, clock, base.
        ReporterFixture::SetUp();
        asetaNykyhetki(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
        db = platform::dao::Database::create(root + "/vaiheet.mdb");
        db.Execute(t("CREATE TABLE Vaiheet (Vaihenumero TEXT(10), [Määräpäivä] DATETIME, [Tavoitepäivä] DATETIME)"));
        const QList<QVariantList> rivit = {
            {"2", QDate(2025, 3, 1), QDate(2025, 2, 1)},
            {"2", QDate(2025, 3, 10), QDate(2025, 2, 10)},
            {"3", QDate(2025, 4, 1), QDate(2025, 3, 20)},
            {"6", QVariant(), QVariant()},
        };
        db.ExecuteEach(t("INSERT INTO Vaiheet VALUES (?, ?, ?)"), rivit);
        // The same open recordset is handed to each rule call of a test, so a result must not
        // depend on where an earlier call left it.
        vaiheet = db.OpenRecordset("Vaiheet");
    }
    void TearDown() override
    {
        vaiheet.Close();
        db.Close();
        asetaNykyhetki(QDateTime());
        ReporterFixture::TearDown();
    }

    // The defaults are base month January 2024, no current phase, the due date column and no named
    // phase, so a test spells out just what its rule needs.
    QString saannosta(const QString &saanto, const QString &kuukausi = "1", const QString &vuosi = "2024",
                      const QVariant &vaihe = QVariant(), qint16 tavoite = 0, const QVariant &nimetty = QVariant())
    {
        return fe_MaaraAikaSaannosta(saanto, kuukausi, vuosi, vaiheet, vaihe, tavoite, nimetty);
    }

    platform::dao::Database db;
    platform::dao::Recordset vaiheet;
};

TEST_F(Maaraajat, TodayAndBaseMonthRules)
{
    // A rule is day.month.year, where k is the base month and v the base year; missing parts come
    // from the base. Day 31 stops at the end of a short month (29.2.2024), but 40 runs on:
    // 40.2.2023 is 28 days of February plus 12, so 12.3.2023. A signed year counts from the base
    // year, while the month +1 is January itself. Month carries move the year: June plus 11 is May
    // 2025.
    const struct {
        const char *saanto, *kuukausi, *vuosi, *pvm;
    } rivit[] = {
        {"nyt+14", "1", "2024", "3.1.2025"},     {"nyt-20", "1", "2024", "30.11.2024"},
        {"nyt", "1", "2024", "20.12.2024"},      {"nyt+", "1", "2024", "20.12.2024"},
        {"31.k+1.v", "1", "2024", "29.2.2024"},  {"15.3.+1", "1", "2024", "15.3.2025"},
        {"31.+1.v", "1", "2024", "31.1.2024"},   {"0.0.-1", "12", "2024", "31.12.2023"},
        {"k.k-1.v-2", "3", "2024", "28.2.2022"}, {"10.k+11.v", "6", "2024", "10.5.2025"},
        {"40.2.v", "1", "2023", "12.3.2023"},    {"5", "7", "2024", "5.7.2024"},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.saanto);
        EXPECT_EQ(saannosta(t(r.saanto), r.kuukausi, r.vuosi), t(r.pvm));
    }
}

TEST_F(Maaraajat, AWrongSignIsToldAndTheBaseDateKept)
{
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // Without a sign after nyt the 14 is not used: after the message the result is today.
    EXPECT_EQ(saannosta("nyt14"), "20.12.2024");
    EXPECT_EQ(testhook::lastShown().text,
              t("Virhe määräaikasäännössä nyt14\nnyt-sanan jälkeen pitää olla miinusmerkki tai plusmerkki"));

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The base date kept here is the one found for the previous phase, 10.3.2025, not today.
    EXPECT_EQ(saannosta("ed*5", "1", "2024", "3"), "10.3.2025");
    EXPECT_EQ(testhook::lastShown().text,
              t("Virhe määräaikasäännössä ed*5\ned-sanan jälkeen pitää olla miinusmerkki tai plusmerkki"));
}

TEST_F(Maaraajat, PhaseRulesCountFromTheLastRowOfThePhase)
{
    // For phase 3 the previous phase is 2, whose last row is due on 10.3.2025; five days on is
    // 15.3.2025. The phase may be given as text or as a number.
    EXPECT_EQ(saannosta("ed+5", "1", "2024", "3"), "15.3.2025");
    EXPECT_EQ(saannosta("ed+5", "1", "2024", 3), "15.3.2025");
    // With tavoite 1 the count starts from the target date column: 10.2.2025 plus 5.
    EXPECT_EQ(saannosta("ed+5", "1", "2024", "3", 1), "15.2.2025");
    EXPECT_EQ(saannosta("ed-1", "1", "2024", "4"), "31.3.2025");
    // No current phase, no previous phase, a previous phase without a date: from today.
    EXPECT_EQ(saannosta("ed+5"), "25.12.2024");
    EXPECT_EQ(saannosta("ed+5", "1", "2024", "2"), "25.12.2024");
    EXPECT_EQ(saannosta("ed+5", "1", "2024", "7"), "25.12.2024");
    // A bare ed gives today, although phase 3 does have a dated previous phase.
    EXPECT_EQ(saannosta("ed", "1", "2024", "3"), "20.12.2024");

    // An et rule counts from the phase named in the last argument, not from the previous one:
    // phase 3 is due 1.4.2025, plus 2 is 3.4.2025.
    EXPECT_EQ(saannosta("et+2", "1", "2024", "9", 0, "3"), "3.4.2025");
    EXPECT_EQ(saannosta("et+2", "1", "2024", "9", 1, "2"), "12.2.2025");
    // The named phase counts just when there is a current phase; without one, or with a named
    // phase missing from the table, the count starts from today.
    EXPECT_EQ(saannosta("et+2", "1", "2024", QVariant(), 0, "3"), "22.12.2024");
    EXPECT_EQ(saannosta("et+2", "1", "2024", "9", 0, "5"), "22.12.2024");
}

TEST_F(Maaraajat, RunTimeErrorsAreReportedAndGiveNothing)
{
    expectReport();
    EXPECT_EQ(saannosta("5a.3.v"), "");
    EXPECT_NE(viimeisinRaportti().problemText.indexOf("fe_MaaraAikaSaannosta"), -1);

    // This recordset lacks both date columns, so looking up the phase date fails inside the rule
    // and ends in a report, with an empty result.
    auto ilmanKenttia = db.OpenRecordset("SELECT Vaihenumero FROM Vaiheet");
    expectReport();
    EXPECT_EQ(fe_MaaraAikaSaannosta("ed+1", "1", "2024", ilmanKenttia, "3", 0, QVariant()), "");

    expectReport();
    EXPECT_EQ(saannosta("nyt+99999999999"), "");
}

// The week and due date rules take their start date as an argument, so these tests need neither
// the pinned clock nor the phase table.
TEST(Viikkosaannot, WeekdayRules)
{
    const QDate perjantai(2025, 3, 7), tiistai(2025, 3, 4);
    const QDate vuodenVaihde(2020, 12, 28);  // a Monday of week 53; 4.1.2021 is a Monday of week 1
    const QDate viikko1(2025, 12, 29);  // a Monday of week 1 of 2026
    // A start date already on the wanted weekday counts as a match. In the weekly column ma1 keeps
    // a Monday of an odd week and ma2 moves on by seven days, even from week 53 to week 1. With 1
    // or 2 the three-week column lands 21 days after the first matching weekday: 28.12.2020 gives
    // 18.1.2021. Digit 3 acts as no digit here, and an unknown or capitalised weekday returns the
    // start date.
    const struct {
        const char *saanto;
        QDate alku, viikoittain, kolmenViikon;
    } rivit[] = {
        {"pe", perjantai, perjantai, perjantai},
        {"ma", tiistai, QDate(2025, 3, 10), QDate(2025, 3, 10)},
        {"su", tiistai, QDate(2025, 3, 9), QDate(2025, 3, 9)},
        {"ma1", vuodenVaihde, vuodenVaihde, QDate(2021, 1, 18)},
        {"ma2", vuodenVaihde, QDate(2021, 1, 4), QDate(2021, 1, 18)},
        {"ti2", vuodenVaihde, QDate(2021, 1, 5), QDate(2021, 1, 19)},
        {"ma1", viikko1, viikko1, QDate(2026, 1, 19)},
        {"ma2", viikko1, QDate(2026, 1, 5), QDate(2026, 1, 19)},
        {"ma3", tiistai, QDate(2025, 3, 10), QDate(2025, 3, 10)},
        {"xx1", tiistai, tiistai, tiistai},
        {"", tiistai, tiistai, tiistai},
        {"Ma", tiistai, tiistai, tiistai},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::string(r.saanto) + " " + r.alku.toString().toStdString());
        EXPECT_EQ(fe_MaaraAikaViikkoSaannosta(r.saanto, r.alku), r.viikoittain);
        EXPECT_EQ(fe_MaaraAika3ViikkoSaannosta(r.saanto, r.alku), r.kolmenViikon);
    }
}

TEST(Viikkosaannot, RulesFromADueDate)
{
    EXPECT_EQ(fe_MaaraAikaMaarapaivasta("mp-10", QDate(2025, 1, 5)), QDate(2024, 12, 26));
    EXPECT_EQ(fe_MaaraAikaMaarapaivasta("mp+3", QDate(2024, 12, 30)), QDate(2025, 1, 2));
    // Without a sign the due date is returned as it is, with no message box, unlike the nyt and ed
    // rules.
    EXPECT_EQ(fe_MaaraAikaMaarapaivasta("mp3", QDate(2024, 12, 30)), QDate(2024, 12, 30));
    // An asterisk counts forward here, four days from 30.12.2024 to 3.1.2025, where the ed rule
    // refused it.
    EXPECT_EQ(fe_MaaraAikaMaarapaivasta("mp*4", QDate(2024, 12, 30)), QDate(2025, 1, 3));
    EXPECT_EQ(fe_MaaraAikaMaarapaivasta("nyt+3", QDate(2024, 12, 30)), QDate(2024, 12, 30));
}

}  // namespace
