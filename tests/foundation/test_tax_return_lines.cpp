// Tax-return lines, the reverse-charge periods, the correction reason and the tax-reference store.
#include "reporter_fixture.h"
#include "foundation/frmKorjauksenSyy.h"
#include "foundation/tax_references.h"
#include "foundation/tax_return_lines.h"
#include "platform/dao/Database.h"
#include "utf8_text.h"

#include <QRadioButton>

using namespace VareZevYht2;
namespace testhook = platform::forms::testhook;

namespace {

using Veroilmoitus = ReporterFixture;

// April 2011 is the turning point. With K, period 4 is the first one under the reverse charge,
// with Q it is period 2, and V already counts for the whole of 2011 because that year reaches past
// April.
TEST_F(Veroilmoitus, ReverseChargePeriodsAndDueDates)
{
    // The last row has a late date but the letter X, and false is expected, so an unrecognised
    // period type must not fall through to one of the other rules.
    const struct {
        const char *vuosi, *jakso, *laji;
        bool kaannetty;
    } kaudet[] = {
        {"2011", "3", "K", false}, {"2011", "4", "K", true},  {"2011", "1", "Q", false}, {"2011", "2", "Q", true},
        {"2011", "1", "V", true},  {"2010", "1", "V", false}, {"2012", "1", "K", true},  {"2011", "12", "X", false},
    };
    for (const auto &k : kaudet)
        EXPECT_EQ(OnkoRakPalvKaannAlvKohdekausi(k.vuosi, k.jakso, k.laji), k.kaannetty)
            << k.vuosi << " " << k.jakso << " " << k.laji;

    // The due date turns later than the period does: 12 May 2011 is still false and 12 June 2011
    // is true. The 1 January 2012 row guards against comparing the month without the year.
    const struct {
        const char *erapaiva;
        bool kaannetty;
    } erapaivat[] = {{"12.5.2011", false}, {"12.6.2011", true}, {"31.12.2010", false}, {"1.1.2012", true}};
    for (const auto &e : erapaivat)
        EXPECT_EQ(OnkoRakPalvKaannAlvErapaiva(e.erapaiva), e.kaannetty) << e.erapaiva;

    // The expectation comes before the call, since text that is no date must be reported as well
    // as answered with false.
    expectReport();
    EXPECT_FALSE(OnkoRakPalvKaannAlvErapaiva("ei päivä"));
}

// The type argument decides what happens to zero and negative amounts. With an empty type a zero
// is written, with ALV or TAS an amount that rounds to zero leaves no line, and TAS also refuses a
// negative one.
TEST_F(Veroilmoitus, AmountLines)
{
    // Rounding works on the decimal value: 0.015 is stored as slightly less than that in binary,
    // yet 0,02 is expected. It also comes before the zero check, so -0.004 gives 0,00 without a
    // minus sign. A null value writes nothing even where a real zero would.
    const struct {
        QVariant arvo;
        const char *laji;
        QStringList rivit;
    } rivit[] = {
        {-1234.5, "ALV", {"301:-1234,50"}},
        {-1234.5, "", {"301:-1234,50"}},
        {0.004, "ALV", {}},
        {-0.004, "TAS", {}},
        {0.0, "", {"301:0,00"}},
        {-0.004, "", {"301:0,00"}},
        {12.995, "ALV", {"301:13,00"}},
        {"12,995", "", {"301:13,00"}},
        {"1 234,5", "TAS", {"301:1234,50"}},
        {0.015, "ALV", {"301:0,02"}},
        {QVariant(), "", {}},
    };
    for (const auto &r : rivit) {
        SCOPED_TRACE(r.arvo.toString().toStdString() + " " + r.laji);
        // The line already in the list shows that the call appends and leaves earlier lines alone.
        QStringList tiedosto {"000:Alku"};
        se_VeroKenttaTiedostoon(tiedosto, "301", r.arvo, r.laji);
        EXPECT_EQ(tiedosto, QStringList {"000:Alku"} + r.rivit);
    }

    QStringList tiedosto;
    // The refusal opens a message box, so its answer has to be queued before the call. The text
    // shows the amount as given, -5,5, and not in the two-decimal form of the file.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_VeroKenttaTiedostoon(tiedosto, "308", -5.5, "TAS");
    EXPECT_TRUE(tiedosto.isEmpty());
    EXPECT_EQ(testhook::lastShown().text,
              t("Kenttään 308 tulisi negatiivinen luku (-5,5), joten jätän sen tiedon pois. Tarkista, onko aineistosi "
                "oikein, ennen kuin lähetät sitä eteenpäin."));

    // The money variant has no such conditions: null becomes 0,00 and a negative amount is written
    // without a question.
    se_RahaKenttaTiedostoon(tiedosto, "302", QVariant());
    se_RahaKenttaTiedostoon(tiedosto, "303", -0.5);
    EXPECT_EQ(tiedosto, (QStringList {"302:0,00", "303:-0,50"}));
}

TEST_F(Veroilmoitus, CorrectionReason)
{
    // Pointers to members let one handler click a different radio button for each row.
    const struct {
        QRadioButton *frmKorjauksenSyy::*valinta;
        const char *rivi;
    } syyt[] = {
        {&frmKorjauksenSyy::optLaskuvirhe, "332:1"},
        {&frmKorjauksenSyy::optVerotarkastus, "333:1"},
        {&frmKorjauksenSyy::optOikeuskaytannonMuutos, "334:1"},
        {&frmKorjauksenSyy::optLaintulkintavirhe, "335:1"},
    };
    for (const auto &s : syyt) {
        QStringList tiedosto;
        // The handler is only queued here. It runs when se_KorjauksenSyyTiedostoon opens the
        // dialog, so the checks on the list have to follow that call.
        testhook::queueModal<frmKorjauksenSyy>([&](frmKorjauksenSyy &d) {
            EXPECT_EQ(d.windowTitle(), "Korjauksen syy");
            (d.*s.valinta)->click();
            d.cmdOK->click();
        });
        se_KorjauksenSyyTiedostoon(tiedosto);
        EXPECT_EQ(tiedosto, QStringList {s.rivi});
        EXPECT_FALSE(QmvAloitus::gPeruutettu);
    }

    QStringList tiedosto;
    testhook::queueModal<frmKorjauksenSyy>([](frmKorjauksenSyy &d) {
        EXPECT_EQ(d.optOikeuskaytannonMuutos->text(), t("Oikeuskäytännön muutos"));
        // A reason is chosen before Cancel, which proves that the choice is dropped and not just
        // missing.
        d.optVerotarkastus->click();
        d.cmdPeruuta->click();
    });
    se_KorjauksenSyyTiedostoon(tiedosto);
    EXPECT_TRUE(tiedosto.isEmpty());
    EXPECT_TRUE(QmvAloitus::gPeruutettu);

    // OK with nothing chosen adds no line. It also shows that the option clicked before the
    // cancelled round does not carry over to the next dialog.
    testhook::queueModal<frmKorjauksenSyy>([](frmKorjauksenSyy &d) { d.cmdOK->click(); });
    se_KorjauksenSyyTiedostoon(tiedosto);
    EXPECT_TRUE(tiedosto.isEmpty());
}

// The helpers reach the table with plain SQL, so a test can seed and inspect the store without
// relying on the lookup it is testing.
class Veroviitteet : public ReporterFixture {
protected:
    static QList<QVariantList> rivit(const QString &polku)
    {
        return platform::dao::Database::open(polku).ReadRows("SELECT Vuosi, Viitenumero FROM Viitteet ORDER BY Vuosi");
    }
    static void lisaa(const QString &polku, const QString &vuosi, const QString &viite)
    {
        // Bound parameters let a year with an apostrophe reach the table unchanged.
        platform::dao::Database::open(polku).Execute("INSERT INTO Viitteet (Vuosi, Viitenumero) VALUES (?, ?)",
                                                     {vuosi, viite});
    }
};

// The lookup prefers the row of the year asked for and otherwise takes the latest one. Borrowing
// 2022 for 2024 must not store a new row, hence the count of one.
TEST_F(Veroviitteet, AStoredYearOrTheLatestOne)
{
    // The apostrophe in the file name would break any statement or connection text that pasted the
    // path in unquoted.
    const QString polku = root + "/O'Brien viitteet.mdb";
    se_LuoViitetietokanta(polku);
    lisaa(polku, "2022", "RF1122");
    EXPECT_EQ(fe_ViitenumeroVuodelle(2024, polku), "RF1122");
    EXPECT_EQ(rivit(polku).size(), 1);

    // Years are looked up as the values they are.
    lisaa(polku, "2024'", "RF99");
    lisaa(polku, "2024", "RF2024");
    EXPECT_EQ(fe_ViitenumeroVuodelle(2024, polku), "RF2024");
    // No row exists for 2030. As text "2024'" sorts after "2024", so its reference RF99 is the
    // latest.
    EXPECT_EQ(fe_ViitenumeroVuodelle(2030, polku), "RF99");
    EXPECT_EQ(rivit(polku).size(), 3);
}

// The store file does not exist at first, so the lookup has to create it before it can ask.
// Cancelling returns an empty text and stores nothing, which is why the next call asks again.
TEST_F(Veroviitteet, AnEmptyStoreAsksAndKeepsTheAnswer)
{
    const QString polku = root + "/veroviitteet.mdb";
    testhook::queueInputBoxCancel();
    EXPECT_EQ(fe_ViitenumeroVuodelle(2024, polku), "");
    EXPECT_TRUE(rivit(polku).isEmpty());

    testhook::queueInputBoxAnswer("RF471234");
    EXPECT_EQ(fe_ViitenumeroVuodelle(2024, polku), "RF471234");
    EXPECT_EQ(testhook::lastShown().text, t("Syötä oma-aloitteisten verojen viitenumero "));
    EXPECT_EQ(rivit(polku), (QList<QVariantList> {{"2024", "RF471234"}}));
    // No answer is queued for 2025, because the row just stored for 2024 already serves it.
    EXPECT_EQ(fe_ViitenumeroVuodelle(2025, polku), "RF471234");

    // A file that is still missing gives the prompt without the trailing space that the existing
    // but empty table had above.
    const QString toinen = root + "/viiteta.mdb";
    testhook::queueInputBoxAnswer("RF18");
    EXPECT_EQ(fe_ViitenumeroVuodelle(2023, toinen), "RF18");
    EXPECT_EQ(testhook::lastShown().text, t("Syötä oma-aloitteisten verojen viitenumero"));
}

// The failure ends in an empty result plus a report that names the function, so a caller gets no
// exception.
TEST_F(Veroviitteet, AFileThatIsNoDatabaseIsReported)
{
    const QString polku = root + "/viitteet.mdb";
    writeBytes(polku, "ei tietokanta");
    expectReport();
    EXPECT_EQ(fe_ViitenumeroVuodelle(2024, polku), "");
    EXPECT_NE(viimeisinRaportti().problemText.indexOf("fe_ViitenumeroVuodelle"), -1);
}

}  // namespace
