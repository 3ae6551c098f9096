// Country codes: the Finnish names, the picker and the English code check.
#include "foundation/session_globals.h"
#include "foundation/countries.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/frmMaakoodi.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "reporter_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace testhook = platform::forms::testhook;

namespace {

// Checks two country tables and the routines that use them. The Finnish table serves the name
// lookup and the picker, the English one the code check, and they disagree on some codes: Greece
// is EL in the first and GR in the second. Rows of both tables start with a two-letter code, which
// is what this helper cuts out for the comparison. The picker tests queue a callback that works
// the dialog before the lookup opens it, and they watch the shared flag gPeruutettu as well as the
// returned code.
QStringList maataulukonKoodit(const QStringList &rivit)
{
    QStringList tulos;
    for (const QString &rivi : rivit)
        tulos << rivi.left(2);
    return tulos;
}

QStringList pilkuinErotetutKoodit(const char *teksti)
{
    // The separator is a comma and a blank, so a literal that continues on the next line must end
    // with both, or two codes would run together.
    return QString::fromLatin1(teksti).split(QStringLiteral(", "));
}

TEST(MaakoodiTest, TablesHoldTheirCodesInOrder)
{
    // The lists are compared in order, so a row that is moved fails as surely as one that is
    // missing.
    EXPECT_EQ(maataulukonKoodit(SEPA::suomenkielisetMaat()),
              pilkuinErotetutKoodit("AD, AE, AF, AG, AL, AM, AO, AR, AT, AU, AX, AZ, BA, BB, BD, BE, BF, BG, BH, BI, BJ, BN, BO, BR, "
                       "BS, BT, BW, BY, BZ, CA, CD, CF, CG, CH, CI, CK, CL, CM, CN, CO, CR, CU, CV, CY, CZ, DE, DJ, DK, "
                       "DM, DO, DZ, EC, EE, EG, EL, ER, ES, ET, FI, FJ, FM, FR, GA, GD, GE, GH, GM, GN, GQ, GT, GW, GY, "
                       "HN, HR, HT, HU, ID, IE, IL, IN, IQ, IR, IS, IT, JM, JO, JP, KE, KG, KH, KI, KM, KN, KP, KR, KW, "
                       "KZ, LA, LB, LC, LI, LK, LR, LS, LT, LU, LV, LY, MA, MC, MD, ME, MG, MH, MK, ML, MM, MN, MR, MT, "
                       "MU, MV, MW, MX, MY, MZ, NA, NE, NG, NI, NL, NO, NP, NR, NU, NZ, OM, PA, PE, PG, PH, PK, PL, PT, "
                       "PW, PY, QA, RO, RS, RU, RW, SA, SB, SC, SD, SE, SG, SI, SK, SL, SM, SN, SO, SR, ST, SV, SY, SZ, "
                       "TD, TG, TH, TJ, TL, TM, TN, TO, TR, TT, TV, TW, TZ, UA, UG, UK, US, UY, UZ, VA, VC, VE, VN, VU, "
                       "WS, YE, ZA, ZM, ZW"));
    EXPECT_EQ(SEPA::suomenkielisetMaat().size(), 197);
    // This table is not sorted by code: DZ follows AL, and AX stands next to last, before 99.
    EXPECT_EQ(maataulukonKoodit(VareZevYht2::englanninkielisetMaakoodit()),
              pilkuinErotetutKoodit("AF, AL, DZ, AS, AD, AO, AI, AQ, AG, AR, AM, AW, AU, AT, AZ, BS, BH, BD, BB, BY, BE, BZ, BJ, BM, "
                       "BT, BO, BQ, BA, BW, BV, BR, IO, BN, BG, BF, BI, CV, KH, CM, CA, KY, CF, TD, CL, CN, CX, CC, CO, "
                       "KM, CD, CG, CK, CR, HR, CU, CW, CY, CZ, CI, DK, DJ, DM, DO, EC, EG, SV, GQ, ER, EE, SZ, ET, FK, "
                       "FO, FJ, FI, FR, GF, PF, TF, GA, GM, GE, DE, GH, GI, GR, GL, GD, GP, GU, GT, GG, GN, GW, GY, HT, "
                       "HM, VA, HN, HK, HU, IS, IN, ID, IR, IQ, IE, IM, IL, IT, JM, JP, JE, JO, KZ, KE, KI, KP, KR, KW, "
                       "KG, LA, LV, LB, LS, LR, LY, LI, LT, LU, MO, MG, MW, MY, MV, ML, MT, MH, MQ, MR, MU, YT, MX, FM, "
                       "MD, MC, MN, ME, MS, MA, MZ, MM, NA, NR, NP, NL, NC, NZ, NI, NE, NG, NU, NF, MK, MP, NO, OM, PK, "
                       "PW, PS, PA, PG, PY, PE, PH, PN, PL, PT, PR, QA, RO, RU, RW, RE, BL, SH, KN, LC, MF, PM, VC, WS, "
                       "SM, ST, SA, SN, RS, SC, SL, SG, SX, SK, SI, SB, SO, ZA, GS, SS, ES, LK, SD, SR, SJ, SE, CH, SY, "
                       "TW, TJ, TZ, TH, TL, TG, TK, TO, TT, TN, TR, TM, TC, TV, UG, UA, AE, GB, UM, US, UY, UZ, VU, VE, "
                       "VN, VG, VI, WF, EH, YE, ZM, ZW, AX, 99"));
    EXPECT_EQ(VareZevYht2::englanninkielisetMaakoodit().size(), 250);
    // A row is the code, a semicolon and the name; marks such as "(the)" and the asterisk below
    // belong to the name.
    EXPECT_TRUE(VareZevYht2::englanninkielisetMaakoodit().contains(
        "GB;United Kingdom of Great Britain and Northern Ireland (the)"));
    EXPECT_TRUE(VareZevYht2::englanninkielisetMaakoodit().contains("EH;Western Sahara*"));
}

TEST(MaakoodiTest, FinnishNameOfACode)
{
    // The code is trimmed, cut to two characters and put in capitals. Trimming has to come first:
    // " se " becomes "se" and then SE, while cutting first would leave " s". An unknown code comes
    // back in capitals with the remark, as "x" does.
    struct {
        const char *koodi;
        const char *nimi;
    } tapaukset[] = {
        {"fi", "Suomi"},
        {"Finland", "Suomi"},  // only the first two characters count
        {" se ", "Ruotsi"},
        {"GR", "GR (tunnistamaton)"},
        {"EL", "Kreikka"},
        {"UK", "Yhdistynyt kuningaskunta"},
        {"MK", "(2) entinen Jugoslavian tasavalta Makedonia"},
        {"BA", "Bosnia ja Hertsegovina"},  // the row's trailing blank trimmed
        {"TT", "Trinidad ja Tobago"},
        {"AX", "Ahvenanmaa"},
        {"", " (tunnistamaton)"},
        {"  ", " (tunnistamaton)"},
        {"x", "X (tunnistamaton)"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(SEPA::fe_ISOMaa(QString::fromUtf8(t.koodi)), QString::fromUtf8(t.nimi)) << t.koodi;
    // With "1" or a null string as the second argument even a known code gives an empty result;
    // the calls above leave the argument out.
    EXPECT_EQ(SEPA::fe_ISOMaa("FI", QStringLiteral("1")), "");
    EXPECT_EQ(SEPA::fe_ISOMaa("FI", QString()), "");
}

TEST(MaakoodiTest, CodeCheckAgainstTheEnglishTable)
{
    for (const char *koodi : {"FI", "99", "AX", "GB", "GR"})
        EXPECT_EQ(VareZevYht2::fe_TarkistaMaakoodi(koodi, 1), "") << koodi;
    // With 1 the code is compared as it stands, without trimming, cutting or a change of case, and
    // the message repeats it unchanged. The empty code therefore gives a message that ends in a
    // blank.
    for (const char *koodi : {"EL", "UK", "fi", " FI", "FIN", ""})
        EXPECT_EQ(VareZevYht2::fe_TarkistaMaakoodi(koodi, 1), QStringLiteral("Tunnistamaton maakoodi ") + koodi) << koodi;
    // The same EL that is refused with 1 passes with 2.
    EXPECT_EQ(VareZevYht2::fe_TarkistaMaakoodi("EL", 2), "");
}

class MaakoodinValintaTest : public ::testing::Test {
protected:
    // The flag is global, so it is cleared here even when a failed assertion ends a test early.
    void TearDown() override { QmvAloitus::gPeruutettu = false; }
    testhook::Scope hook;
};

TEST_F(MaakoodinValintaTest, ChosenRowGivesItsCode)
{
    testhook::queueModal<frmMaakoodi>([](frmMaakoodi &d) {
        EXPECT_EQ(d.windowTitle(), "Valitse maakoodi");
        // The picker shows as many rows as the Finnish table holds, but with the name first and
        // the code last.
        ASSERT_EQ(d.lstMaakoodi->count(), 197);
        EXPECT_EQ(d.lstMaakoodi->item(0)->text(), "Andorra AD");
        const auto suomi = d.lstMaakoodi->findItems("Suomi FI", Qt::MatchExactly);
        ASSERT_EQ(suomi.size(), 1);
        d.lstMaakoodi->setCurrentItem(suomi.first());
        d.cmdVie->click();
    });
    // Set beforehand, so the check below passes only if the lookup itself clears the flag.
    QmvAloitus::gPeruutettu = true;
    EXPECT_EQ(SEPA::fe_ISOMaa("", QStringLiteral("3")), "FI");
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
}

TEST_F(MaakoodinValintaTest, CancelOrNoRowGivesNothing)
{
    testhook::queueModal<frmMaakoodi>([](frmMaakoodi &d) {
        // A row is selected before the cancel, to show that the selection is not returned.
        d.lstMaakoodi->setCurrentRow(5);
        d.cmdPeruuta->click();
    });
    EXPECT_EQ(SEPA::fe_ISOMaa("", QStringLiteral("3")), "");
    EXPECT_TRUE(QmvAloitus::gPeruutettu);

    testhook::queueModal<frmMaakoodi>([](frmMaakoodi &d) {
        d.lstMaakoodi->setCurrentRow(5);
        d.reject();  // Escape or the close box
    });
    EXPECT_EQ(SEPA::fe_ISOMaa("", QStringLiteral("3")), "");
    EXPECT_TRUE(QmvAloitus::gPeruutettu);

    // Accepting without a row also gives an empty code, but the flag, left true by the step above,
    // is cleared. A caller tells the two cases apart by the flag, not by the result.
    testhook::queueModal<frmMaakoodi>([](frmMaakoodi &d) { d.cmdVie->click(); });
    EXPECT_EQ(SEPA::fe_ISOMaa("", QStringLiteral("3")), "");
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
}

// The browser choice is read from the per-user settings of a data root of the test's own.
class MaakoodilistaTest : public ReporterFixture {
protected:
    void TearDown() override
    {
        // The form is unloaded before the base fixture ends, so settings it read from this test's
        // data root do not pass to the next test.
        frmKayttajakohtainenLevyasema::unload();
        ReporterFixture::TearDown();
    }
};

TEST_F(MaakoodilistaTest, CodeListOpensInTheBrowser)
{
    platform::shell::ShellRecorder kuori;
    SEPA::se_NaytaMaakoodilista();
    ASSERT_EQ(kuori.opened.size(), 1);
    EXPECT_TRUE(kuori.opened.first().startsWith("https://www.iso.org/")) << kuori.opened.first().toStdString();
}

}  // namespace
