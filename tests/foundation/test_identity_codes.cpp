// Personal and business identity codes: checks with their messages, birth dates, sample codes.
#include "reporter_fixture.h"
#include "foundation/data_root.h"
#include "foundation/identity_codes.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "utf8_text.h"

using namespace VareZevYht2;

namespace {

using Henkilotunnukset = ReporterFixture;

// Tests checks that return an empty string for an accepted code and a complete Finnish message for
// a refused one, so the expected values are whole messages built from the code and its
// explanation. Tables drive the checks of personal codes, business codes and the wider check by
// kind, and the last test feeds a file of generated sample codes back to the checker. The switch
// gHetuUudetMerkit is global and decides which century signs count, so what is expected depends on
// whether it has been set.
QString hetuViesti(const QString &tunnus, const char *selitys)
{
    return t("Henkilötunnus ") + tunnus + t(" ei kelpaa.\n") + t(selitys);
}

QString ytunnusViesti(const QString &tunnus, const char *selitys)
{
    return t("Y-tunnus ") + tunnus + t(" ei kelpaa.\n") + t(selitys);
}

const char *const kTarkiste = "Henkilötunnuksen tarkistemerkki ei täsmää.";
// The wording of fe_HetunTarkistus while gHetuUudetMerkit is off. With it on, the message lists
// the new signs too, and fe_HetunYnAlitpnTarkistus words the same fault differently in both
// states.
const char *const kVuosisata = "Henkilötunnuksen välimerkin (syntymävuosisatamerkki) on oltava -, + tai A";

TEST_F(Henkilotunnukset, CodesAreCheckedWithTheirMessages)
{
    // With vainHetu false the length picks the kind: nine characters are judged as a business
    // code, while the eight of 12345671 get the personal code message. A personal check character
    // is the nine digits modulo 31: 131052308 leaves 25, which is T. For 1234567 the weighted sum
    // 7+18+30+20+40+24+14 is 153, which leaves 10 modulo 11, so the digit is 11 - 10 = 1. 1000008
    // sums to 23 and leaves 1, for which no digit exists; that message wins even over a last
    // character that is no digit.
    const struct {
        const char *tunnus;
        // True refuses 010101-UUUU and changes which fault is named: a lower-case t counts as a
        // wrong check character, and 1234 as a wrong century sign instead of a wrong length.
        bool vainHetu;
        QString viesti;
    } rivit[] = {
        {"131052-308T", false, ""},
        {"131052+308T", false, ""},
        {"010100A123D", true, ""},
        {"131052-308S", false, hetuViesti("131052-308S", kTarkiste)},
        {"131052-308t", false,
         hetuViesti("131052-308t", "Henkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia.")},
        {"131052-308t", true, hetuViesti("131052-308t", kTarkiste)},
        {"131052B308T", false, hetuViesti("131052B308T", kVuosisata)},
        {"010101-UUUU", false, ""},
        {"010101-UUUU", true, hetuViesti("010101-UUUU", kTarkiste)},
        {"1234567-1", false, ""},
        {"0000000-0", false, ""},
        {"1234567-2", false, ytunnusViesti("1234567-2", "Tarkistemerkki ei täsmää.")},
        {"1000008-x", false, ytunnusViesti("1000008-x", "Jakojäännös 1. Kyseinen yksilöintinumero ei ole käytössä.")},
        {"1000008-3", false, ytunnusViesti("1000008-3", "Jakojäännös 1. Kyseinen yksilöintinumero ei ole käytössä.")},
        {"1234567-x", false,
         ytunnusViesti("1234567-x", "Y-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero.")},
        {"12a4567-1", false,
         ytunnusViesti("12a4567-1", "Y-tunnuksessa on oltava seitsemän numeroa, väliviiva ja yksi numero.")},
        {"12345671x", false, ytunnusViesti("12345671x", "Y-tunnuksen kahdeksannen merkin on oltava väliviiva -")},
        {"12345671", false,
         hetuViesti("12345671", "Henkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY")},
        {"", false, hetuViesti("", "Henkilötunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY")},
        {"1234", true, hetuViesti("1234", kVuosisata)},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::string(r.tunnus) + (r.vainHetu ? " (vain hetu)" : ""));
        EXPECT_EQ(fe_HetunTarkistus(t(r.tunnus), r.vainHetu), r.viesti);
    }
    // Blanks around the code are ignored, but 010101-UUUU is no personal code here although the
    // default check lets it pass.
    EXPECT_TRUE(fe_OnkoHetu(" 131052-308T "));
    EXPECT_FALSE(fe_OnkoHetu("131052-308S"));
    EXPECT_FALSE(fe_OnkoHetu("010101-UUUU"));
    EXPECT_FALSE(fe_OnkoHetu("1234567-1"));
}

TEST_F(Henkilotunnukset, TheNewCenturySignsOnlyWithTheSwitch)
{
    // The digits 010105123 leave 22 modulo 31, which is P, so while the switch is off the sign B
    // is the one thing wrong with the finished code.
    const QString tunnus = fe_HetuLuoMalliTarkisteineen("010105B123");
    ASSERT_EQ(tunnus.size(), 11);
    EXPECT_EQ(fe_HetunTarkistus(tunnus), hetuViesti(tunnus, kVuosisata));
    // A code whose sign is not accepted comes back whole, not empty, so the result is not always a
    // date.
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(tunnus), tunnus);
    // The two expectations above need the switch off; from here on the same code passes and gives
    // its birth date.
    gHetuUudetMerkit = true;
    EXPECT_EQ(fe_HetunTarkistus(tunnus), "");
    EXPECT_EQ(fe_HetunTarkistus("131052-308S"), hetuViesti("131052-308S", kTarkiste));
    EXPECT_EQ(
        fe_HetunTarkistus("131052G308T"),
        hetuViesti(
            "131052G308T",
            "Henkilötunnuksen välimerkin (syntymävuosisatamerkki) on oltava -, A, Y, X, W, V, U, B, C, D, E, F tai +"));
    EXPECT_EQ(fe_HetunYnAlitpnTarkistus("131052G308T", "HETU"),
              hetuViesti("131052G308T",
                         "Henkilötunnuksen syntymävuosisatamerkin on oltava -, A, Y, X, W, V, U, B, C, D, E, F tai +"));
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(tunnus), "010105");
    EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika("131052+308T"), "131052");
}

TEST_F(Henkilotunnukset, KindsOfCodes)
{
    // Used when the length fits none of the requested kinds: 1234567-10001 has 13 characters, but
    // YTUNNUS alone needs nine.
    const QString pituusVaarin
        = t("Y-tunnus, alitilityspisteen tunnus tai henkilötunnus %1 ei kelpaa.\nTunnuksen pituus on väärä.");
    const struct {
        // The kinds are separated by a blank or a comma, and passing one of them is enough. An
        // empty list and YTUNNUS_AN2 let free text through.
        const char *tunnus, *lajit;
        QString viesti;
    } rivit[] = {
        {"mitä tahansa", "YTUNNUS_AN2", ""},
        {"1234567-1", "YTUNNUS", ""},
        {"1234567-10001", "YTUNNUS ALITP", ""},
        {"1234567-2ABCD", "ALITP", ytunnusViesti("1234567-2ABCD", "Tarkistemerkki ei täsmää.")},
        {"1234567-10001", "YTUNNUS", pituusVaarin.arg("1234567-10001")},
        {"131052-308T", "YTUNNUS,ALITP", pituusVaarin.arg("131052-308T")},
        {"131052-308T", "HETU", ""},
        {"010101-UUUU", "HETU", ""},
        {"131052-308S", "HETU", hetuViesti("131052-308S", kTarkiste)},
        {"131052-308t", "YTUNNUS HETU",
         hetuViesti("131052-308t", "Henkilötunnuksessa käytettävien kirjainten on oltava suuraakkosia.")},
        {"131052B308T", "HETU",
         hetuViesti("131052B308T", "Henkilötunnuksen syntymävuosisatamerkin on oltava -, + tai A")},
        {"FI2112345600000785", "IBAN", ""},
        {"FI2112345600000786", "IBAN", t("IBAN FI2112345600000786 ei kelpaa.\n")},
        {"NDEAFIHH", "BIC", ""},
        {"NDEAFIHHXXX", "BIC", t("BIC NDEAFIHHXXX ei kelpaa. Sen pitää olla 8 merkin pituinen.\n")},
        {"mitä tahansa", "", ""},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(std::string(r.tunnus) + " / " + r.lajit);
        EXPECT_EQ(fe_HetunYnAlitpnTarkistus(t(r.tunnus), r.lajit), r.viesti);
    }
}

TEST_F(Henkilotunnukset, BirthDatePart)
{
    // A business code gives an empty text, but one too short to hold a date, such as 13105, is
    // returned as it is. The plus sign yields no date while the switch is off.
    const struct {
        const char *tunnus, *syntymaaika;
    } rivit[] = {
        {"131052-308T", "131052"},      {" 010100A123D ", "010100"}, {"1234567-1", ""},
        {"131052+308T", "131052+308T"}, {"13105", "13105"},          {"", ""},
    };
    for (const auto &r : rivit)
        EXPECT_EQ(fe_LuonnollisenHenkilonSyntymaAika(r.tunnus), t(r.syntymaaika)) << r.tunnus;
}

TEST_F(Henkilotunnukset, SampleCodesCarryTheirCheckCharacter)
{
    EXPECT_EQ(fe_HetuLuoMalliTarkisteineen("131052-308"), "131052-308T");
    // The recorder has to exist before the sample file is made, because the test reads from it
    // which file was opened.
    platform::shell::ShellRecorder shell;
    se_MalliHetutTiedostoon();
    const QString polku = VareZevYhteinen::fe_TempHakemisto() + "mallihetut.txt";
    ASSERT_EQ(shell.opened, QStringList {polku});
    const QStringList tunnukset = platform::text::readLines(polku);
    ASSERT_EQ(tunnukset.size(), 100);
    for (const QString &tunnus : tunnukset) {
        SCOPED_TRACE(tunnus.toStdString());
        ASSERT_EQ(tunnus.size(), 11);
        EXPECT_EQ(fe_HetunTarkistus(tunnus), "");
        EXPECT_TRUE(fe_OnkoHetu(tunnus));
        // Counted from 0, the day is at 0, the month at 2, the year at 4, the sign at 6 and the
        // individual number at 7. toInt gives 0 for text that is not a number, so the lower bounds
        // below also refuse stray characters.
        const int paiva = tunnus.left(2).toInt(), kuukausi = tunnus.mid(2, 2).toInt(), vuosi = tunnus.mid(4, 2).toInt();
        const int yksilo = tunnus.mid(7, 3).toInt();
        // Day 28 exists in every month, so a code within these limits always holds a real date.
        EXPECT_TRUE(paiva >= 1 && paiva <= 28 && kuukausi >= 1 && kuukausi <= 12 && (vuosi >= 18 && vuosi <= 88));
        EXPECT_TRUE(yksilo >= 1 && yksilo <= 239);
        EXPECT_EQ(tunnus.at(6), u'-');
    }
}

}  // namespace
