// National (7-3-1) and RF creditor references.
#include "foundation/reference_numbers.h"

#include <gtest/gtest.h>

using namespace SEPA;
using namespace VareZevYhteinen;

namespace {

// The weights 7, 3, 1 repeat from the last digit leftwards, and the check digit lifts the sum to
// the next full ten: 123 gives 3x7 + 2x3 + 1x1 = 28, so 2. A sum already at a full ten gives 0,
// not 10, and an empty base gives an empty string.
TEST(ViiteTest, CheckDigit)
{
    struct {
        const char *perusosa;
        const char *tarkiste;
    } tapaukset[] = {
        {"123", "2"},
        {"100", "9"},  // 1 x 1
        {"1234567890123456789", "4"},
        {"86851625961989", "7"},
        {"0", "0"},
        {"1a3", "8"},  // a letter counts as 0: 3x7 + 1x1
        {"", ""},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.perusosa);
        EXPECT_EQ(ViitteenTarkiste(t.perusosa), t.tarkiste);
        EXPECT_EQ(fe_ViitteenTarkiste(t.perusosa), t.tarkiste);
    }
    EXPECT_EQ(fe_ViiteTarkisteineen("123"), "1232");
    EXPECT_EQ(fe_ViiteTarkisteineen("1234567890123456789"), "12345678901234567894");
}

// The references the program forms: four digits at least and no leading zero (a bank reads "0071"
// as "71"): a short base is prefixed with "10", then the check digit.
TEST(ViiteTest, FormedReferenceHasFourDigitsAtLeast)
{
    struct {
        const char *perusosa;
        const char *viite;
    } tapaukset[] = {
        {"", ""},
        {"7", "1070"},
        {"56", "10566"},
        {"0", "1009"},
        {"7K", "107K2"},  // a receipt's "K" counts as 0
        {"123", "1232"},
        {"1000007", "10000074"},
        {"1234567890123456789", "12345678901234567894"},
    };
    for (const auto &t : tapaukset) {
        SCOPED_TRACE(t.perusosa);
        // 7 becomes 107, whose sum 7x7 + 0x3 + 1x1 = 50 gives 0, hence 1070. 123 gets no prefix,
        // since its check digit already makes it four long.
        const QString viite = kansallinenViite(t.perusosa);
        EXPECT_EQ(viite, t.viite);
        // The empty base gives an empty reference, which counts as valid here; the length test
        // below has to exempt it.
        EXPECT_TRUE(fe_OnkoViiteOK(viite));
        EXPECT_TRUE(viite.isEmpty() || viite.size() >= 4);
        EXPECT_FALSE(viite.startsWith(u'0'));
    }
}

TEST(ViiteTest, LongBaseStillHasACheckDigit)
{
    // 2000 nines make 666 rounds of 9x(7+3+1) = 99 plus 9x(7+3) = 90. The sum 66024 is more than a
    // signed 16-bit integer holds; the check digit is 6.
    const QString pitka(2000, QLatin1Char('9'));
    EXPECT_EQ(ViitteenTarkiste(pitka).size(), 1);
    EXPECT_TRUE(fe_OnkoViiteOK(fe_ViiteTarkisteineen(pitka)));
}

TEST(ViiteTest, ReferenceOk)
{
    EXPECT_TRUE(fe_OnkoViiteOK("1232"));
    EXPECT_FALSE(fe_OnkoViiteOK("1233"));
    EXPECT_TRUE(fe_OnkoViiteOK(""));
    // A lone digit has no base in front of it and is refused, although the empty text passes.
    EXPECT_FALSE(fe_OnkoViiteOK("5"));
}

// National references and their RF forms; the references of the banks' barcode guide among them.
const struct {
    const char *kansallinen;
    const char *rf;
} kRfParit[] = {
    {"1232", "RF11 1232"},
    {"12345678901234567894", "RF09 1234 5678 9012 3456 7894"},
    {"868516259619897", "RF09 8685 1625 9619 897"},
    {"559582243294671", "RF06 5595 8224 3294 671"},
    {"7758474790647489", "RF84 7758 4747 9064 7489"},
    {"78777679656628687", "RF60 7877 7679 6566 2868 7"},
    {"868624", "RF10 8686 24"},
    {"92125374252539897737", "RF71 9212 5374 2525 3989 7737"},
    {"590738390", "RF66 5907 3839 0"},
    {"1357914", "RF95 1357 914"},
};

TEST(RfViiteTest, BothWays)
{
    for (const auto &p : kRfParit) {
        SCOPED_TRACE(p.kansallinen);
        // The RF check digits are 98 minus the remainder by 97 of the reference followed by 271500
        // (R = 27, F = 15, then 00). For 1232: 1232271500 mod 97 = 87, and 98 - 87 = 11.
        EXPECT_EQ(rf_RFviiteFIviitteesta(p.kansallinen), p.rf);
        EXPECT_EQ(rf_RFviitteena(p.kansallinen), p.rf);
        EXPECT_EQ(rf_FIviiteRFviitteesta(p.rf), p.kansallinen);
        EXPECT_EQ(rf_FIviitteena(p.rf), p.kansallinen);
        EXPECT_EQ(rf_RFviitteena(p.rf), p.rf);
        EXPECT_EQ(rf_FIviitteena(p.kansallinen), p.kansallinen);
        // This function returns a truth value: whether the RF check digits fit the rest.
        EXPECT_TRUE(rf_RFviiteFIviitteesta2(p.rf));
        EXPECT_EQ(rf_ViiteRyhmina(QString(p.rf).remove(' ')), p.rf);
    }
}

TEST(RfViiteTest, NationalFormOfBadRfReferences)
{
    EXPECT_EQ(rf_FIviiteRFviitteesta("RF11 1233"), "x");  // national check digit wrong
    EXPECT_EQ(rf_FIviiteRFviitteesta("RF1"), "x");
    EXPECT_EQ(rf_FIviiteRFviitteesta("RF11"), "x");
    EXPECT_EQ(rf_FIviiteRFviitteesta("RF00 1232"), "1232");  // RF check digits are not looked at
    // The national part 698756720834 fails: its base sums to 231, which asks for 9, not 4. The RF
    // digits 02 do fit, so the same reference passes the RF test further down.
    EXPECT_EQ(rf_FIviitteena("RF02 6987 5672 0834"), "x");
    EXPECT_FALSE(rf_RFviiteFIviitteesta2("RF00 1232"));
    EXPECT_FALSE(rf_RFviiteFIviitteesta2("RF11"));
    EXPECT_TRUE(rf_RFviiteFIviitteesta2("RF02 6987 5672 0834"));
    // "RF" is recognised in capitals only.
    EXPECT_EQ(rf_FIviitteena("rf11 1232"), "rf11 1232");
}

TEST(RfViiteTest, LetterTest)
{
    EXPECT_FALSE(rf_SisaltaaKirjaimia("1232"));
    EXPECT_FALSE(rf_SisaltaaKirjaimia(""));
    // A blank or a comma counts as a letter too, so a grouped reference has to lose its blanks
    // before this test.
    EXPECT_TRUE(rf_SisaltaaKirjaimia("12 32"));
    EXPECT_TRUE(rf_SisaltaaKirjaimia("RF111232"));
    EXPECT_TRUE(rf_SisaltaaKirjaimia("12,3"));
}

TEST(RfViiteTest, PrintForm)
{
    // An RF reference is grouped in fours from the left, a national one in fives from the right.
    // The national form has four groups, and each missing one leaves its separating blank: 1232
    // gets three in front, 123456 two, the empty text just the three. Digits beyond twenty stay in
    // the first group, as in 1123456.
    struct {
        const char *viite;
        const char *painettu;
    } tapaukset[] = {
        {"RF111232", "RF11 1232"},
        {"1232", "   1232"},
        {"12 32", "   1232"},
        {"1234567890123", " 123 45678 90123"},
        {"12345678901234567894", "12345 67890 12345 67894"},
        {"123456", "  1 23456"},
        {"", "   "},
        {"1123456789012345678901", "1123456 78901 23456 78901"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(rf_ViiteRyhmina(t.viite), t.painettu) << t.viite;
}

}  // namespace
