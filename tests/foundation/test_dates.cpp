// Date texts, the date builder, month labels, week numbers, time texts and the wait.
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "platform/forms/testhook.h"
#include "utf8_text.h"

#include <limits>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace VareZevYht2;
using namespace VareZevYhteinen;
using namespace VareZevVemu;

namespace {

// Pins the clock to one moment for each test, so results that lean on the current date, such as a
// date text without a year, have a fixed answer. TearDown passes a null QDateTime so the pinned
// moment does not outlive the test.
class Paivat : public ::testing::Test {
protected:
    void SetUp() override
    {
        QmvAloitus::resetGlobals();
        // Day, month, hour, minute and second are single digits, so the texts show where zeros are
        // added: 5.3.2025 has none, 20250305090705 has them throughout.
        asetaNykyhetki(QDateTime(QDate(2025, 3, 5), QTime(9, 7, 5)));
    }
    void TearDown() override { asetaNykyhetki(QDateTime()); }
};

TEST_F(Paivat, TodayAndNow)
{
    EXPECT_EQ(fe_Tanaan(), t("5.3.2025"));
    EXPECT_EQ(fe_NytTekstina(), t("20250305090705"));
    EXPECT_EQ(fe_NytDDMMYYYYHHNNSS(), t("05032025090705"));
    EXPECT_TRUE(fe_OnkoWindowsinPaivamaaramuotoSuomalainen());
    // The value changes from run to run, so just its shape is checked: digits, two groups of two
    // digits and one of three, joined by underscores.
    EXPECT_TRUE(QRegularExpression(t("^\\d+_\\d\\d_\\d\\d_\\d\\d\\d$")).match(fe_KaynnissaoloaikaTekstina()).hasMatch());
}

TEST_F(Paivat, ADateIsWrittenAsQtWritesItsStoredForm)
{
    EXPECT_EQ(pvmTekstina(QDate()), "");
    // Each start year covers three full years, chosen where the year gains a digit or the century
    // turns: 999 to 1001, 1999 to 2001 and 9998 to 10000. The ASSERT stops at the first differing
    // day instead of listing thousands.
    for (int alku : {999, 1999, 9998}) {
        for (QDate d(alku, 1, 1); d < QDate(alku + 3, 1, 1); d = d.addDays(1))
            ASSERT_EQ(pvmTekstina(d), d.toString("d.M.yyyy")) << d.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Paivat, DateTextsAreRecognised)
{
    // An empty expected text means the input is not recognised as a date. Two-digit years up to 29
    // fall in the 2000s and 30 in the 1900s, a missing year comes from the pinned clock (24.12
    // gives 24.12.2025), and a time after the date is dropped. Year 0099 is refused while 0999 is
    // kept with its zero.
    const struct {
        const char *teksti, *odotettu;
    } rivit[] = {
        {"1.3.2025", "1.3.2025"},  {"01.03.2025", "1.3.2025"}, {"1.3.25", "1.3.2025"},     {"1.3.29", "1.3.2029"},
        {"1.3.30", "1.3.1930"},    {"1.3.", "1.3.2025"},       {"24.12", "24.12.2025"},    {"2025-03-01", "1.3.2025"},
        {" 1.3.2025 ", "1.3.2025"}, {"1.3.2025 12:30", "1.3.2025"}, {"29.2.2024", "29.2.2024"},
        {"31.2.2025", ""},         {"29.2.2025", ""},          {"1.13.2025", ""},          {"abc", ""},
        {"", ""},                  {"1.3.2025 x", ""},         {"1.3.20a5", ""},           {"12345", ""},
        {"1.3.0099", ""},          {"1.3.0999", "1.3.0999"},   {"0.3.2025", ""},           {"1.3.12025", ""},
        {"1..2025", ""},           {"1.3.2025.", ""},          {"123.3.2025", ""},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.teksti);
        EXPECT_EQ(fe_tunnistapvm(t(r.teksti)), t(r.odotettu));
        // An accepted text comes back exactly as given, not tidied: 1.3.25 stays 1.3.25, although
        // fe_tunnistapvm turns it into 1.3.2025.
        EXPECT_EQ(fe_PvmTaiTyhja(t(r.teksti)), *r.odotettu ? t(r.teksti) : QString());
        EXPECT_EQ(fe_PvmTaiNull(t(r.teksti)).isValid(), *r.odotettu != 0);
    }
}

TEST_F(Paivat, DateBuilderCarriesAndWindowsTwoDigitYears)
{
    // Months and days outside their range carry over. Month 0 of 2025 is December 2024, so month
    // -11 is January 2024; day 0 of March is the last of February. Years 0 to 29 mean the 2000s,
    // 30 to 99 the 1900s.
    const struct {
        int v, k, p;
        QDate odotettu;
    } rivit[] = {
        {2025, 3, 5, QDate(2025, 3, 5)},   {2025, 13, 1, QDate(2026, 1, 1)},  {2025, 0, 1, QDate(2024, 12, 1)},
        {2025, 2, 29, QDate(2025, 3, 1)},  {2025, 3, 0, QDate(2025, 2, 28)},  {2025, -11, 1, QDate(2024, 1, 1)},
        {2024, 12, 32, QDate(2025, 1, 1)}, {99, 12, 31, QDate(1999, 12, 31)}, {0, 1, 1, QDate(2000, 1, 1)},
        {29, 6, 1, QDate(2029, 6, 1)},     {30, 6, 1, QDate(1930, 6, 1)},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::to_string(r.v) + "-" + std::to_string(r.k) + "-" + std::to_string(r.p));
        EXPECT_EQ(fe_DateSerial(r.v, r.k, r.p), r.odotettu);
    }
}

TEST_F(Paivat, ADateBuilderFailureIsReportedAndGivesNoDate)
{
    QTemporaryDir juuri;
    // The error log is written under the program folder, so a temporary one keeps the entry apart
    // and lets the test read it back.
    setProgramFolder(juuri.path());
    platform::forms::testhook::Scope koukku;
    // Queued before the call, because the report opens its modal dialog while fe_DateSerial is
    // still running and something has to press OK.
    platform::forms::testhook::queueModal(
        [](QDialog &d) { d.findChild<QPushButton *>(t("cmdOK"))->click(); }, t("frmPulma"));

    // Year 10000 is refused by the builder itself; QDate can hold it, as the loop over pvmTekstina
    // above shows.
    EXPECT_FALSE(fe_DateSerial(10000, 1, 1).isValid());

    QFile loki(juuri.filePath(t("virhelog.txt")));
    ASSERT_TRUE(loki.open(QIODevice::ReadOnly));
    const QString merkinta = QString::fromLatin1(loki.readAll());
    EXPECT_TRUE(merkinta.contains(t("(virhe 5)")));
    EXPECT_TRUE(merkinta.contains(t("fe_DateSerial")));
    // Gives up the temporary folder as data root before juuri deletes it at the end of the scope.
    resetDataRoot();
}

TEST_F(Paivat, MonthLabels)
{
    // The month offset n may cross years in both directions: -27 from March 2025 is two years and
    // three months back, December 2022. Kind 2 gives the number form, 0 and 1 the Finnish month
    // name. The date may be a QDate or a text; null or an unreadable text gives an empty label.
    const struct {
        QVariant pvm;
        int n, tapa;
        const char *odotettu;
    } rivit[] = {
        {QDate(2025, 1, 15), -1, 2, "12/2024"},
        {QDate(2025, 12, 1), 1, 0, "tammikuu 2026"},
        {QDate(2025, 3, 31), 13, 2, "4/2026"},
        {t("15.3.2025"), 0, 0, "maaliskuu 2025"},
        {t("15.3.2025"), -27, 0, "joulukuu 2022"},
        {t("15.7.2025"), 0, 1, "heinäkuu 2025"},
        {t("ei päivä"), 0, 2, ""},
        {QVariant(), 0, 2, ""},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.pvm.toString().toStdString() + " " + std::to_string(r.n));
        EXPECT_EQ(fe_KuukausiJaVuosi(r.pvm, r.n, r.tapa), t(r.odotettu));
    }
}

TEST_F(Paivat, WeekNumbers)
{
    // Weeks begin on Monday, and 1 January belongs to week 1 when it falls on Thursday or earlier.
    // The days before week 1 give 0, not the last week of the old year: Friday 1.1.2027 is 0 and
    // Monday 4.1.2027 is 1.
    const struct {
        QDate paiva;
        int viikko;
    } rivit[] = {
        {QDate(2026, 1, 1), 1},  {QDate(2026, 1, 4), 1},  {QDate(2026, 1, 5), 2},   {QDate(2027, 1, 1), 0},
        {QDate(2027, 1, 3), 0},  {QDate(2027, 1, 4), 1},  {QDate(2024, 1, 1), 1},   {QDate(2025, 3, 5), 10},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.paiva.toString().toStdString());
        // fe_Viikkonumero takes no date, so each row moves the pinned clock instead.
        asetaNykyhetki(QDateTime(r.paiva, QTime(12, 0)));
        EXPECT_EQ(fe_Viikkonumero(), r.viikko);
    }
}

TEST_F(Paivat, BankDateFieldsAndOtherDateTexts)
{
    EXPECT_EQ(fe_PvmKuudestaNumerosta(t("050325")), t("5.3.2025"));
    EXPECT_EQ(fe_PvmKuudestaNumerosta(t("311299")), t("31.12.1999"));
    // A text that is not six digits long comes back unchanged instead of empty.
    EXPECT_EQ(fe_PvmKuudestaNumerosta(t("12345")), t("12345"));
    EXPECT_EQ(fe_PvmArvoKuudestaNumerosta(t("010100")), QDate(2000, 1, 1));
    EXPECT_EQ(fe_PvmArvoKuudestaNumerosta(t("1.1.2001")), QDate(2001, 1, 1));
    QLineEdit kentta;
    kentta.setText(t("240125"));
    se_PvmKuudestaNumerostaKenttaan(&kentta);
    EXPECT_EQ(kentta.text(), t("24.1.2025"));

    // Two digits for the day, two for the month and the last digit of the year: 5.3.2024 gives 05,
    // 03 and 4.
    EXPECT_EQ(fe_5pvm(t("5.3.2024")), t("05034"));
    EXPECT_EQ(fe_5pvm(t("15.12.2024")), t("15124"));
    EXPECT_EQ(fe_PvmDDMMYYYY(QDate(2024, 3, 5)), t("05032024"));
    EXPECT_EQ(fe_PvmDDMMYY(QDate(2024, 3, 5)), t("050324"));
    EXPECT_EQ(fe_PvmYYMMDD(QDate(2005, 3, 5)), t("050305"));

    // Here the century turns after 2080, even for a year written in full: 2085 becomes 1985 while
    // 2080 stays.
    EXPECT_EQ(fe_PvmArvo2080(t("1.1.2085")).toDate(), QDate(1985, 1, 1));
    EXPECT_EQ(fe_PvmArvo2080(t("1.1.2080")).toDate(), QDate(2080, 1, 1));
    EXPECT_FALSE(fe_PvmArvo2080(t("x")).isValid());

    // Both ends of the accepted range are checked, 1.1.2016 and 31.12.2034, with the day just
    // outside each.
    EXPECT_TRUE(fe_OnkoJarkevaPvm(t("1.1.2016")));
    EXPECT_FALSE(fe_OnkoJarkevaPvm(t("31.12.2015")));
    EXPECT_TRUE(fe_OnkoJarkevaPvm(QDate(2034, 12, 31)));
    EXPECT_FALSE(fe_OnkoJarkevaPvm(QDate(2035, 1, 1)));

    EXPECT_EQ(fe_PvmPaivienPaasta(t("14"), t("20.2.2025")), t("6.3.2025"));
    // Zero days gives an empty text, not the start date.
    EXPECT_EQ(fe_PvmPaivienPaasta(t("0"), t("20.2.2025")), QString());
    EXPECT_EQ(fe_PvmPaivienPaasta(t("5"), t("x")), QString());
}

TEST_F(Paivat, TimeTexts)
{
    // Hours are not wrapped into days, so 86400 seconds read 24:00:00. A null counts as zero and a
    // numeric text as its number. 1e12 does not fit in 32 bits and still gives its exact time.
    const struct {
        QVariant sekunnit;
        const char *odotettu;
    } rivit[] = {{59, "0:00:59"}, {3725, "1:02:05"}, {86400, "24:00:00"}, {QVariant(), "0:00:00"}, {t("90"), "0:01:30"},
                 {-3725, "-1:02:05"}, {1e12, "277777777:46:40"},
                 // no time text for what no whole number of seconds can hold
                 {1e300, ""}, {-1e19, ""}, {std::numeric_limits<double>::infinity(), ""},
                 {std::numeric_limits<double>::quiet_NaN(), ""}};
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.odotettu);
        EXPECT_EQ(fe_SekunnitHHMMSS(r.sekunnit), t(r.odotettu));
    }
    EXPECT_DOUBLE_EQ(fe_TunnitKymmenjarjestelmaan(t("1:30")), 1.5);
    EXPECT_DOUBLE_EQ(fe_TunnitKymmenjarjestelmaan(t("2:45")), 2.75);
    EXPECT_DOUBLE_EQ(fe_TunnitKymmenjarjestelmaan(t("0,5")), 0.5);
}

TEST_F(Paivat, TheWaitKeepsTheEventLoopRunning)
{
    bool ajettu = false;
    // A zero timer fires just when the event loop is processed, so even a wait of zero seconds has
    // to process events once.
    QTimer::singleShot(0, [&] { ajettu = true; });
    se_OdotaSekunteja(0);
    EXPECT_TRUE(ajettu);

    int tikit = 0;
    QTimer ajastin;
    QObject::connect(&ajastin, &QTimer::timeout, [&] { ++tikit; });
    // About ten ticks fit in the second. Timeouts missed while the loop is blocked do not pile up,
    // so a wait that served events once at its end would give one tick; asking for two leaves room
    // for a slow machine.
    ajastin.start(100);
    se_OdotaSekunteja(1);
    EXPECT_GE(tikit, 2);  // the windows were served during the second, not only at its end
}

}  // namespace
