// Finnish banking days and the question asked for a day that is none.
#include "foundation/bank_days.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace SEPA;
namespace testhook = platform::forms::testhook;

namespace {

// Checks which days are named as no banking days in Finland, how Easter is computed, and when the
// user is asked whether to pay anyway. The movable holidays hang on Easter, which is therefore
// compared for 101 years with a second computation written here. The question is tested through
// the message box hook, where the answer has to be queued before the call.
TEST(PankkipaivaTest, ReasonOfTheDay)
{
    struct {
        const char *pvm;
        // Empty both for a banking day and for a text that is no date, so an empty reason doesn't
        // prove the date valid.
        const char *syy;
    } tapaukset[] = {
        {"6.12.2024", "itsenäisyyspäivä"},      // a Friday
        {"7.12.2024", "lauantai"},
        {"6.12.2025", "lauantai"},              // a holiday on a weekend is named by its weekday
        {"8.12.2024", "sunnuntai"},
        {"1.1.2024", "uudenvuodenpäivä"},
        {"6.1.2025", "loppiainen"},
        {"1.5.2024", "vappu"},
        {"24.12.2024", "jouluaatto"},
        {"25.12.2024", "joulupäivä"},
        {"26.12.2024", "tapaninpäivä"},
        {"18.4.2025", "pitkäperjantai"},
        {"21.4.2025", "toinen pääsiäispäivä"},
        {"29.5.2025", "helatorstai"},
        {"20.6.2025", "juhannusaatto"},
        {"25.6.2027", "juhannusaatto"},          // 19 June 2027 is a Saturday
        {"29.3.2027", "toinen pääsiäispäivä"},  // every year has its movable holidays
        {"2.4.2010", "pitkäperjantai"},
        {"6.5.2100", "helatorstai"},
        {"2.1.2024", ""},
        {"17.4.2025", ""},                      // the Thursday before Good Friday
        {"23.6.2025", ""},                      // the Monday after Midsummer
        {"31.2.2024", ""},                      // no date
        {"huomenna", ""},
        {"", ""},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(SEPA_PankkipaivattomyydenSyy(QString::fromUtf8(t.pvm)), QString::fromUtf8(t.syy)) << t.pvm;
}

// Gauss's rule with its two exceptions, worked apart from the program's own computation.
QDate gaussinPaasiainen(int vuosi)
{
    // For 2024 a is 10, b 0, c 1, m 24 and n 5, so d is 4 and e 5: nine days after 22 March is 31
    // March.
    const int a = vuosi % 19, b = vuosi % 4, c = vuosi % 7;
    const int k = vuosi / 100, p = (13 + 8 * k) / 25, q = k / 4;
    const int m = (15 - p + k - q) % 30, n = (4 + k - q) % 7;
    const int d = (19 * a + m) % 30, e = (2 * b + 4 * c + 6 * d + n) % 7;
    if (d == 29 && e == 6)
        return QDate(vuosi, 4, 19);
    // In 2049 d is 28 and e 6, which would give 25 April; m is 24 and 275 % 30 is 5, so the date
    // moves to 18 April.
    if (d == 28 && e == 6 && (11 * m + 11) % 30 < 19)
        return QDate(vuosi, 4, 18);
    return QDate(vuosi, 3, 22).addDays(d + e);
}

TEST(PankkipaivaTest, EasterOfEveryYearFrom2000To2100)
{
    // The range reaches 2100 on purpose or not, but there n turns from 5 to 6, so the century
    // terms are exercised too.
    for (int vuosi = 2000; vuosi <= 2100; ++vuosi) {
        const QDate paasiainen = paasiaispaiva(vuosi);
        ASSERT_EQ(paasiainen, gaussinPaasiainen(vuosi)) << vuosi;
        ASSERT_EQ(paasiainen.dayOfWeek(), Qt::Sunday) << vuosi;
        ASSERT_EQ(SEPA_PankkipaivattomyydenSyy(paasiainen.addDays(-2).toString("d.M.yyyy")), "pitkäperjantai") << vuosi;
    }
    EXPECT_EQ(paasiaispaiva(2024), QDate(2024, 3, 31));
    EXPECT_EQ(paasiaispaiva(2027), QDate(2027, 3, 28));
    EXPECT_EQ(paasiaispaiva(2038), QDate(2038, 4, 25));
    EXPECT_EQ(paasiaispaiva(2049), QDate(2049, 4, 18));  // Gauss's second exception
}

TEST(PankkipaivaTest, QuestionOnlyForADayThatIsNoBankingDay)
{
    testhook::Scope hook;
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    EXPECT_TRUE(SEPA_PankkipaivallaJatketaanko("21.4.2025"));
    const auto kysymys = testhook::lastShown();
    EXPECT_EQ(kysymys.text, QStringLiteral("21.4.2025 on toinen pääsiäispäivä, joka ei ehkä ole pankkipäivä Suomessa.\n"
                                           "Maksetaanko silti silloin?"));
    // The second button is the default, so a careless Enter answers No and nothing is paid.
    EXPECT_EQ(kysymys.style, platform::forms::vbYesNo + platform::forms::vbDefaultButton2);

    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    EXPECT_FALSE(SEPA_PankkipaivallaJatketaanko("21.4.2025"));

    // The record is emptied first, so that the last check sees only boxes shown for 2 January. No
    // answer is queued, as a banking day must pass without a question.
    testhook::clearShown();
    EXPECT_TRUE(SEPA_PankkipaivallaJatketaanko("2.1.2024"));
    EXPECT_TRUE(testhook::shown().isEmpty());
}

}  // namespace
