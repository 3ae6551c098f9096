// The document variables: header, references, page number, seller, texts, totals, cash discount,
// the other currency and the accumulated purchases.
#include "document_fixture.h"

#include "foundation/session_globals.h"
#include "foundation/dates.h"
#include "foundation/reference_numbers.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_screen.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"

#include <QRegularExpression>
#include <tuple>

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using LsTulosta::Tulostusvaihe;

// Checks the text that each document variable of a print layout gives for a known document. A test
// fills the arrays of the fixture's asiakirja, writes company settings with kirjoitaPerustiedot
// where they matter, and reads a variable by name through arvo, which can also take a
// Tulostusvaihe with page numbers, the direct payment flag and the thousands flag. Tests that need
// bold or heading size call LsTulosta::Asiakirjamuuttuja themselves. The document keeps its values
// through a test, so later checks build on earlier assignments and their order matters. The last
// test swaps the fixture's document for one fed by an entry screen.
TEST_F(DocumentFixture, HeaderAndCustomerValues)
{
    asiakirja.ots1Arvot[0] = "1001";
    asiakirja.ots1Arvot[1] = QDate(2025, 3, 5);
    // The trailing # is not printed: MAKSUEHTO gives "14 pv netto".
    asiakirja.ots1Arvot[2] = "14 pv netto#";
    asiakirja.ots2Arvot[2] = "Nouto";
    // This value is held back from print: LISÄTIETO5 comes out empty, while its neighbour in
    // ots4Arvot prints as LISÄTIETO6.
    asiakirja.ots4Arvot[1] = "finv.AE";
    asiakirja.ots4Arvot[2] = "Kuusi";
    asiakirja.laskOsArvot[1] = "Lisänimi";
    asiakirja.asnoArvo = "55";
    asiakirja.toimAsnoArvo = "56";
    // An unknown name gives "<tuntematon>", which is not the same as a known variable with nothing
    // to print. Names are case-sensitive, so "viitenumero" is unknown although VIITENUMERO exists.
    const std::pair<const char *, QString> tapaukset[] = {
        {"LASKUNNUMERO", "1001"}, {"LÄHETENUMERO", "1001"}, {"PÄIVÄMÄÄRÄ", "5.3.2025"},
        {"MAKSUEHTO", "14 pv netto"}, {"TOIMITUS", "Nouto"}, {"LISÄTIETO5", ""}, {"LISÄTIETO6", "Kuusi"},
        {"LASKUTUSLISÄNIMI", "Lisänimi"}, {"ASIAKASNUMERO", "55"}, {"TOIMITUSASNO", "56"},
        {"TOIMITUSOTSIKKO", ""}, {"TUNTEMATON", "<tuntematon>"}, {"viitenumero", "<tuntematon>"},
    };
    for (const auto &[nimi, odotettu] : tapaukset)
        EXPECT_EQ(arvo(nimi), odotettu) << nimi;

    // The heading depends on the delivery address: it was empty in the table above, and one filled
    // address line is enough to bring it out, in bold.
    asiakirja.toimOsArvot[3] = "Tampere";
    EXPECT_EQ(arvo("TOIMITUSOTSIKKO"), "Toimitusosoite:");
    EXPECT_TRUE(LsTulosta::Asiakirjamuuttuja("TOIMITUSOTSIKKO", asiakirja, {})->lihava);

    // A null value must stay distinguishable from an empty text, so it shows as "<null>" and not
    // as "".
    asiakirja.ots1Arvot[0] = QVariant();
    EXPECT_EQ(arvo("LASKUNNUMERO"), "<null>");
}

// Covers the national grouping in fives counted from the right, and the RF form, which VIITENUMERO
// takes only when the VIITEMUOTO setting asks for it.
TEST_F(DocumentFixture, ReferencesInGroupsAndInRfForm)
{
    // Four digits are fewer than one group, so nothing is split; the eleven digits below split as
    // 1 + 5 + 5.
    asiakirja.ots1Arvot[4] = "1232";
    EXPECT_EQ(arvo("VIITENUMERO"), "1232");
    asiakirja.ots1Arvot[4] = "12345678903";
    EXPECT_EQ(arvo("VIITENUMERO"), "1 23456 78903");
    asiakirja.ots1Arvot[4] = "1234567897";
    // FIVIITE puts two spaces before these ten digits, and the comparison includes them.
    EXPECT_EQ(arvo("FIVIITE"), "  12345 67897");
    // An RF reference in groups of four, as the transfer form prints it.
    const QString rf = SEPA::rf_RFviitteena("1234567897");
    // The two check digits are left open in the pattern; the ten digits after them must fall into
    // groups of 4, 4 and 2.
    EXPECT_TRUE(QRegularExpression("^RF[0-9]{2} 1234 5678 97$").match(rf).hasMatch()) << rf.toStdString();
    EXPECT_EQ(arvo("RFVIITE"), rf);
    kirjoitaPerustiedot({"VIITEMUOTO = RF"});
    EXPECT_EQ(arvo("VIITENUMERO"), rf);
    // A reference already stored as RF must only be regrouped, not given a second RF prefix.
    asiakirja.ots1Arvot[4] = QString(rf).remove(' ');  // stored in RF form, ungrouped
    EXPECT_EQ(arvo("VIITENUMERO"), rf);
    // At most three groups of five are cut from the right: 24 digits leave 24 - 15 = 9 in the
    // first group.
    EXPECT_EQ(LsTulosta::viiteRyhmiin("123456789012345678901234"), "123456789 01234 56789 01234");
}

TEST_F(DocumentFixture, PageNumberDatesAndSeller)
{
    EXPECT_EQ(arvo("SIVUNUMERO", {2, 3, false}), "Sivu 2(3)");
    EXPECT_EQ(arvo("SIVUNUMERO", {1, 3, false}), "Sivu 1(3)");
    // The clock is fixed so that the texts are predictable. The hour 9 prints without a leading
    // zero, while minutes and seconds get one.
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2025, 3, 1), QTime(9, 5, 7)));
    EXPECT_EQ(arvo("PVM"), "1.3.2025");
    EXPECT_EQ(arvo("KELLO"), "9:05:07");
    EXPECT_EQ(arvo("PVMKELLO"), "1.3.2025  9:05:07");
    // The fixed time is global, so it is replaced by a null QDateTime before the rest of the test.
    VareZevYht2::asetaNykyhetki(QDateTime());

    // Only some settings are given on purpose: a missing one, such as PUH1, must give an empty
    // text without its "puh." prefix.
    kirjoitaPerustiedot({"NIMI = Myyjä Oy", "PUH2 = 040 123", "LY-TUNNUS = 1234567-1", "IBAN3 = FI21", "PANKKI4 = Nordea"});
    const std::pair<const char *, QString> tapaukset[] = {
        {"LASKUTTAJANNIMI", "Myyjä Oy"}, {"PUH1", ""}, {"PUH2", "puh. 040 123"}, {"LASKUTTAJANPUH2", "040 123"},
        {"LASKUTTAJANLY", "1234567-1"}, {"LASKUTTAJANY", "Y-tunnus 1234567-1"}, {"IBAN3", "FI21"},
        {"LASKUTTAJANPANKKI4", "Nordea"}, {"LASKUTTAJANKAUPPAREK", ""},
    };
    for (const auto &[nimi, odotettu] : tapaukset)
        EXPECT_EQ(arvo(nimi), odotettu) << nimi;
}

// The sign of summatArvot[5] chooses between the invoice and credit note titles, and the direct
// payment flag overrides both.
TEST_F(DocumentFixture, DocumentTextsCreditNoteAndDirectPayment)
{
    kirjoitaPerustiedot({"LASKUTEKSTI = LASKU", "HYVITYSLASKUTEKSTI = HYVITYSLASKU", "KUITTITEKSTI = KUITTI"});
    asiakirja.summatArvot[5] = "100,00";
    EXPECT_EQ(arvo("LASKUTEKSTI"), "LASKU");
    EXPECT_TRUE(LsTulosta::Asiakirjamuuttuja("LASKUTEKSTI", asiakirja, {})->otsikkokoko);
    asiakirja.summatArvot[5] = "-100,00";
    EXPECT_EQ(arvo("LASKUTEKSTI"), "HYVITYSLASKU");
    // The total is still -100,00 here, so this shows that direct payment wins over the credit note
    // title.
    const Tulostusvaihe suoramaksu{1, 1, true};
    EXPECT_EQ(arvo("LASKUTEKSTI", suoramaksu), "SUORAMAKSU");
    // The total variables give way to the same word, including those that a layout names by
    // number.
    for (const char *n : {"LOPPUSUMMA", "LOPPUSUMMA_RY", "LOPPUSUMMA_VR", "LOPPUSUMMA_VRY", "196", "198", "199"})
        EXPECT_EQ(arvo(n, suoramaksu), "Suoramaksu") << n;
    EXPECT_EQ(arvo("KUITTITEKSTI"), "KUITTI");

    // A company that has named its credit note prints its own title; one that has not, "HYVITYSLASKU".
    kirjoitaPerustiedot({"LASKUTEKSTI = LASKU", "HYVITYSLASKUTEKSTI = HYVITYS KREDIT"});
    EXPECT_EQ(arvo("LASKUTEKSTI"), "HYVITYS KREDIT");
    // A setting that is present but empty counts as not named, so the built-in title is used.
    kirjoitaPerustiedot({"LASKUTEKSTI = LASKU", "HYVITYSLASKUTEKSTI = "});
    EXPECT_EQ(arvo("LASKUTEKSTI"), "HYVITYSLASKU");
    // Zero is not negative, so the title stays that of an invoice, although MAKSETTAVA and HYVITYS
    // below put a zero total on the credit side.
    asiakirja.summatArvot[5] = "0,00";
    EXPECT_EQ(arvo("LASKUTEKSTI"), "LASKU");
}

TEST_F(DocumentFixture, TotalsCashDiscountAndOtherCurrency)
{
    QmvAloitus::gRahayksikko = "EURO";
    asiakirja.summatArvot[2] = "5,00";
    asiakirja.summatArvot[5] = "100,00";
    asiakirja.paneelit[4] = "24,00";
    // The tax is rounded to two decimals only when printed: 19.355 becomes 19,36.
    asiakirja.verot = 19.355;
    EXPECT_EQ(arvo("LOPPUALE"), "5,00");
    EXPECT_EQ(arvo("YHTALVMK"), "24,00");
    EXPECT_EQ(arvo("HSSUMMA"), "100,00(sis alv 19,36)");
    EXPECT_EQ(arvo("13"), "100,00(sis alv 19,36)");
    // Without a cash discount the variables differ: KASSA-ALENNUS prints a zero amount, while
    // KASSA-ALE and KASSASUMMA_VR stay empty.
    EXPECT_EQ(arvo("KASSA-ALENNUS"), "0,00");
    EXPECT_EQ(arvo("KASSA-ALE"), "");
    EXPECT_EQ(arvo("KASSASUMMA_VR"), "");

    // The discount needs a date and a cash sum. The amount saved is the total less that sum:
    // 100,00 - 98,00 = 2,00.
    asiakirja.ots1Arvot[7] = "15.3.2025";
    asiakirja.ots1Arvot[8] = "98,00";
    EXPECT_EQ(arvo("KASSA-ALENNUS"), "Kassa-alennus = 2,00 euroa");
    EXPECT_EQ(arvo("KASSA-ALE"), "Kassa 98,00 euro per 15.3.2025");
    EXPECT_EQ(arvo("KASSAPÄIVÄ"), "15.3.2025");
    EXPECT_EQ(arvo("KASSASUMMA"), "98,00");
    // The own currency is the euro, so the other one is the mark at the fixed rate 5,94573: 98,00
    // gives 582,68 and the total 100,00 gives 594,57.
    EXPECT_EQ(arvo("KASSA-ALE_VR"), "Kassa 582,68 mk per 15.3.2025");
    EXPECT_EQ(arvo("RY"), "EURO");
    EXPECT_EQ(arvo("195"), "mk");
    EXPECT_EQ(arvo("LOPPUSUMMA_RY"), "100,00 EURO");
    EXPECT_EQ(arvo("LOPPUSUMMA_VRY"), "594,57 mk");
    EXPECT_EQ(LsTulosta::ryhmiteltyRaha(-1234567.5), "-1 234 567,50");
}

// MAKSETTAVA and HYVITYS exclude each other: a layout can hold both, and the sign of the total
// decides which one prints.
TEST_F(DocumentFixture, PayableOrCreditedAndItsDueDate)
{
    QmvAloitus::gRahayksikko = "EURO";
    asiakirja.ots1Arvot[3] = "15.2.2025";
    struct Tapaus {
        const char *loppusumma;
        bool suoramaksu;
        const char *maksettava, *hyvitys, *erapaiva;
    };
    // A credit prints without its minus sign and without a due date, and the direct payment flag
    // changes only the payable side. Amounts are grouped and get two decimals here although the
    // phase does not ask for it: "72790,5" prints as 72 790,50.
    const Tapaus tapaukset[] = {
        {"72790,5", false, "72 790,50 EURO", "", "15.2.2025"},
        {"72790,5", true, "Suoramaksu", "", "15.2.2025"},
        {"-1195,93", false, "", "1 195,93 EURO", ""},
        {"-1195,93", true, "", "1 195,93 EURO", ""},
        {"0,00", false, "", "0,00 EURO", ""},
    };
    for (const Tapaus &t : tapaukset) {
        // Names the failing row, since the expectations below are the same lines for every case.
        SCOPED_TRACE(std::string(t.loppusumma) + (t.suoramaksu ? " suoramaksu" : ""));
        asiakirja.summatArvot[5] = t.loppusumma;
        const Tulostusvaihe vaihe{1, 1, t.suoramaksu};
        EXPECT_EQ(arvo("MAKSETTAVA", vaihe), t.maksettava);
        EXPECT_EQ(arvo("HYVITYS", vaihe), t.hyvitys);
        EXPECT_EQ(arvo("MAKSUN_ERÄPÄIVÄ", vaihe), t.erapaiva);
        EXPECT_EQ(arvo("ERÄPÄIVÄ", vaihe), "15.2.2025");  // unchanged for every document
    }
}

TEST_F(DocumentFixture, ThousandsApartOnlyWhenTheLayoutAsks)
{
    QmvAloitus::gRahayksikko = "EURO";
    asiakirja.summatArvot[0] = "72790";
    asiakirja.summatArvot[1] = "1234";  // the discount percent is no amount
    asiakirja.summatArvot[5] = "-72790,5";
    asiakirja.paneelit[0] = "1000";     // nor is the quantity
    asiakirja.paneelit[4] = "14796,29";
    asiakirja.ots1Arvot[7] = "15.3.2025";
    asiakirja.ots1Arvot[8] = "1098,00";
    // With the flag off an amount prints as it was stored, even with one decimal. With it on, the
    // amount is grouped and also filled to two decimals.
    Tulostusvaihe ryhmiin;
    ryhmiin.tuhaterotin = true;
    // Each row holds the name, the text without the flag and the text with it. KASSA-ALENNUS is
    // the same in both because it is always grouped; its amount is -72790,50 - 1098,00 =
    // -73888,50.
    const std::tuple<const char *, QString, QString> tapaukset[] = {
        {"RIVITYHT", "72790", "72 790,00"},
        {"LOPPUALEPROS", "1234", "1234"},
        {"LOPPUSUMMA", "-72790,5", "-72 790,50"},
        {"LOPPUSUMMA_RY", "-72790,5 EURO", "-72 790,50 EURO"},
        {"YHTMÄÄRÄ", "1000", "1000"},
        {"YHTALVMK", "14796,29", "14 796,29"},
        {"KASSA-ALE", "Kassa 1098,00 euro per 15.3.2025", "Kassa 1 098,00 euro per 15.3.2025"},
        {"KASSASUMMA", "1098,00", "1 098,00"},
        {"KASSA-ALENNUS", "Kassa-alennus = -73 888,50 euroa", "Kassa-alennus = -73 888,50 euroa"},
    };
    for (const auto &[nimi, ennallaan, ryhmiteltyna] : tapaukset) {
        EXPECT_EQ(arvo(nimi), ennallaan) << nimi;
        EXPECT_EQ(arvo(nimi, ryhmiin), ryhmiteltyna) << nimi;
    }
    // Text that is not a number passes through unchanged even when grouping is asked for.
    EXPECT_EQ(LsTulosta::tulostettavaRaha("ei numero", true), "ei numero");
}

// The printed figure is the customer's purchases in the register plus this document's total,
// except when an invoice is being corrected, where saving comes first.
TEST_F(DocumentFixture, AccumulatedPurchases)
{
    {
        auto db = platform::dao::Database::create(company + "asiakas.wak");
        db.Execute("CREATE TABLE Asiakkaat " + KoAstuote::asiakkaidenSarakkeet());
        db.Execute("INSERT INTO Asiakkaat (Numero, [Ostanut mk]) VALUES (?, ?)", {"100", 1000.0});
        db.Close();
    }
    // 1000,00 from the register plus this total of 250,00 gives 1250,00.
    asiakirja.asnoArvo = "100";
    asiakirja.summatArvot[5] = "250,00";
    EXPECT_EQ(arvo("KUMUOSTOT"), "1250,00");
    // A customer missing from the register counts as having no earlier purchases, so only the
    // total remains.
    asiakirja.asnoArvo = "999";
    EXPECT_EQ(arvo("KUMUOSTOT"), "250,00");

    asiakirja.asnoArvo = "100";
    LsGlobaalit::gAvattuKorjattavaksi = true;
    // No leaves the figure out and saves nothing.
    hook::queueMsgBoxAnswer(vbNo);
    EXPECT_EQ(arvo("KUMUOSTOT"), "");
    EXPECT_EQ(hook::lastShown().text, "Olet korjaamassa laskua.\nLomakesovituksessa on koodi @KUMUOSTOT, joten lasku on "
                                      "tallennettava automaattisesti,\nmuuten ostot jätetään tulostamatta.\n"
                                      "Tallennanko laskun?");
    EXPECT_EQ(asiakirja.tallennuksia, 0);
    hook::queueMsgBoxAnswer(vbYes);
    // After a save the register figure prints alone; adding the total again would count this
    // invoice twice. The fixture's save only raises a counter, so the figure stays at 1000,00.
    EXPECT_EQ(arvo("KUMUOSTOT"), "1000,00");
    EXPECT_EQ(asiakirja.tallennuksia, 1);
    LsGlobaalit::gTilauksenLaskuntunniste = "T1";  // made from an order: no question
    EXPECT_EQ(arvo("KUMUOSTOT"), "1250,00");
    // These globals outlive the test and would change KUMUOSTOT in later ones.
    LsGlobaalit::resetEntryGlobals();
}

TEST_F(DocumentFixture, EntryScreenFeedsWhatItHas)
{
    // A screen with only a few cells filled; the setters and updates do nothing because the
    // variables are only read.
    class Ruutu : public LsLaskunSyotto::Laskuruutu {
    public:
        QVariant ots1(int r) const override { return r == 0 ? QVariant("1001") : QVariant(QString()); }
        void asetaOts1(int, const QVariant &) override {}
        QVariant ots2(int r) const override { return r == 1 ? QVariant("Maija") : QVariant(QString()); }
        QVariant summat(int r) const override { return r == 5 ? QVariant("99,00") : QVariant(QString()); }
        void asetaSummat(int, const QVariant &) override {}
        void paivitaOts1() override {}
        void paivitaSummat() override {}
        QString viitesolu() override { return {}; }
        QString asno() const override { return "55"; }
        QString toimAsno() const override { return "56"; }
        bool kuitti() const override { return false; }
        // The method must return a reference and there is no record set to give, so it throws.
        platform::dao::Recordset &tuoterivit() override { throw platform::VbError(91, "ei rivejä"); }
        QString loppusummaPaneeli() const override { return "99,00"; }
        void naytaSarakesummat(const LsLaskunSyotto::Sarakesummat &) override {}
        bool eraAjo() const override { return false; }
    } ruutu;
    LsTulosta::RuudunAsiakirja ruudulta(ruutu);
    // The result is dereferenced unchecked, so this suits only names that are known to give one.
    auto arvoRuudulta = [&](const char *nimi) { return LsTulosta::Asiakirjamuuttuja(nimi, ruudulta, {})->teksti; };
    EXPECT_EQ(arvoRuudulta("LASKUNNUMERO"), "1001");
    EXPECT_EQ(arvoRuudulta("VIITTEEMME"), "Maija");
    EXPECT_EQ(arvoRuudulta("LOPPUSUMMA"), "99,00");
    EXPECT_EQ(arvoRuudulta("YHTVEROLLINEN"), "99,00");
    EXPECT_EQ(arvoRuudulta("TOIMITUSASNO"), "56");
    EXPECT_EQ(arvoRuudulta("HSSUMMA"), "99,00(sis alv 0,00)");  // no VAT breakdown yet
    EXPECT_EQ(arvoRuudulta("LASKUTUSNIMI"), "");
}
