// The booking proposal over the work table and the ledger: the invoice found by either form of the
// reference and in due order, payments of one reference one after the other, the payment day the
// run chose, the settings as read, the customer-number pairing, and the ledger left as it was.
#include "payment_file_fixture.h"

#include "bank_files/ktl_options.h"
#include "bank_files/ktl_proposal.h"
#include "foundation/reference_numbers.h"
#include "company/ledger_settings.h"
#include "platform/text/textfiles.h"

using RsKTL::KTLsuoritus;
using RsKTL::KTLvalinnat;
using VareZevYht2::Raha;

namespace {

// Builds ledger rows and payments by hand, runs the proposal over them and checks the columns it
// fills in the work table. A test writes its ledger rows first, then calls maksut, because that
// step already sets apart payments whose reference the ledger lacks. PaivitaKTLapu or
// KTLkirjausehdotus then computes the proposal, and kentta reads one column back in payment order.
// The base fixture is set up before the empty settings file is written, so a test starts without
// tolerances, interest or limits unless it calls asetukset itself.
class KTLproposal : public PaymentFileFixture {
protected:
    void SetUp() override
    {
        PaymentFileFixture::SetUp();
        asetukset({});
    }
    // The ledger settings file of exactly these lines.
    void asetukset(const QList<std::pair<const char *, const char *>> &arvot)
    {
        QStringList rivit;
        for (const auto &[avain, arvo] : arvot)
            rivit << RsTiedosto::rsRivi(QString::fromUtf8(avain), QString::fromUtf8(arvo));
        RsTiedosto::kirjoitaRsPerustiedot(rivit);
    }
    void avoin(const QString &tunniste, const QString &viite, double avoinna, const QString &erapaiva,
               const QString &kassaPvm = QString(), double kassaMk = 0)
    {
        // The open amount equals the invoiced one, so the row starts wholly unpaid. The invoice
        // number is "L" plus the identifier, which lets a test see which row was picked. Without
        // the last two arguments the row offers no cash discount.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", "1"}, {"Viitenumero", viite},
              {"Laskunnumero", QStringLiteral("L") + tunniste}, {"Eräpäivä", erapaiva}, {"Laskutettu mk", avoinna},
              {"Avoinna mk", avoinna}, {"Kassa-ale pvm", kassaPvm}, {"Kassa-mk", kassaMk}, {"Monesko karhu", "0"}});
    }
    // Payments straight into KTL (paid 4.3.2024, booked 5.3.2024), the not-found ones set apart.
    void maksut(const QList<std::pair<QString, double>> &viiteJaSumma)
    {
        RsKTL::LuoKTLapuDB();
        QList<KTLsuoritus> s;
        for (const auto &[viite, summa] : viiteJaSumma) {
            KTLsuoritus k;
            k.tietuetunnus = QStringLiteral("3");
            k.kirjauspaiva = QDate(2024, 3, 5);
            k.maksupaiva = QDate(2024, 3, 4);
            k.viitenumero = viite;
            k.summa = Raha::luvusta(summa);
            // "0" in the correction mark makes this an ordinary payment; the record tests show "1"
            // turning the amount negative.
            k.oikaisutunnus = k.valitystapa = QStringLiteral("0");
            s << k;
        }
        auto db = platform::dao::Database::open(RsKTL::gKTLapuDB);
        RsKTL::lisaaKTLriveille(db, s);
        db.Close();
        RsKTL::EriytaLoytymattomat();
    }
    static QString viite(const char *perus) { return SEPA::kansallinenViite(QString::fromLatin1(perus)); }
};

TEST_F(KTLproposal, PaymentsOfOneReferenceFollowEachOtherAndEitherFormFindsTheInvoice)
{
    const QString kansallinen = viite("1234");
    // The ledger holds the RF form, while the payments come in the national, RF and national form,
    // so all three must be matched across the two spellings.
    avoin("7", SEPA::rf_RFviitteena(kansallinen), 100, "1.3.2024");
    const QStringList ennen = sisalto();
    maksut({{kansallinen, 60}, {SEPA::rf_RFviitteena(kansallinen), 60}, {kansallinen, 10}});
    ASSERT_TRUE(RsKTL::PaivitaKTLapu({}));
    EXPECT_EQ(kentta("KTL", "Reskontratunniste"), QStringList({"7", "7", "7"}));
    EXPECT_EQ(kentta("KTL", "Laskunnumero"), QStringList({"L7", "L7", "L7"}));
    EXPECT_EQ(kentta("KTL", "Eräpäivä"), QStringList({"1.3.2024", "1.3.2024", "1.3.2024"}));
    EXPECT_EQ(kentta("KTL", "Tila"), QStringList({"1", "1", "1"}));
    // Each payment sees what the one before it left: 60 of 100 leaves 40; the next 60 takes those
    // 40 and turns 20 into an advance; the last 10 finds nothing open and becomes an advance
    // whole.
    EXPECT_EQ(kentta("KTL", "Avoinna mk"), QStringList({"100", "40", "0"}));
    EXPECT_EQ(kentta("KTL", "Suoritusta mk"), QStringList({"60", "40", "0"}));
    EXPECT_EQ(kentta("KTL", "Ensuksi mk"), QStringList({"0", "20", "10"}));
    EXPECT_EQ(kentta("KTL", "Avoimeksi mk"), QStringList({"40", "0", "0"}));
    // The running balance lives in the work table. The proposal must not write to the ledger,
    // since the user may still change or drop it before booking.
    EXPECT_EQ(sisalto(), ennen);
}

TEST_F(KTLproposal, TheEarliestDueOpenRowIsTakenANonDateAsFirstOfJanuary2030)
{
    const QString v = viite("555");
    avoin("1", v, 10, "20.3.2024");
    avoin("2", v, 20, "ei tiedossa");
    avoin("3", v, 30, "5.3.2024");
    avoin("4", v, 40, "5.3.2024");
    avoin("5", viite("556"), 50, "ei tiedossa");
    avoin("6", viite("556"), 60, "2.1.2030");
    avoin("7", viite("556"), 70, "31.12.2029");
    maksut({{v, 5}, {viite("556"), 5}});
    ASSERT_TRUE(RsKTL::PaivitaKTLapu({}));
    // Rows 3 and 4 share the earliest date, 5.3.2024, and the one stored first wins. For the other
    // reference, row 7 falls due on 31.12.2029, one day before the 1.1.2030 that stands in for row
    // 5's unreadable date.
    EXPECT_EQ(kentta("KTL", "Reskontratunniste"), QStringList({"3", "7"}));
}

TEST_F(KTLproposal, ThePaymentDayIsTheOneTheRunChose)
{
    // Discount time ends 4.3.: the payment was made 4.3. and booked 5.3.
    avoin("1", viite("123"), 100, "31.3.2024", "4.3.2024", 98);
    maksut({{viite("123"), 98}});
    // The default choice counts the booking day. 5.3. is a day past the discount time, so the
    // missing 2 stay open instead of becoming a discount.
    KTLvalinnat v;
    ASSERT_TRUE(RsKTL::PaivitaKTLapu(v));
    EXPECT_EQ(kentta("KTL", "Avoimeksi mk"), QStringList({"2"}));
    EXPECT_EQ(kentta("KTL", "Kassa-ale pvm"), QStringList({"4.3.2024"}));
    EXPECT_EQ(kentta("KTL", "Kassa-mk"), QStringList({"98"}));
    v.maksupaivana = true;
    // The second run goes over the same work table and must replace the first one's figures:
    // counted from 4.3. the 98 settles the invoice, 2 goes to cash discount and nothing stays
    // open.
    ASSERT_TRUE(RsKTL::PaivitaKTLapu(v));
    EXPECT_EQ(kentta("KTL", "Kassa-aleksi mk"), QStringList({"2"}));
    EXPECT_EQ(kentta("KTL", "Avoimeksi mk"), QStringList({"0"}));

    asetukset({{"PÄIVÄNÄMAKSUPÄIVÄ", "kyllä"}});
    EXPECT_TRUE(RsKTL::lueKTLvalinnat().maksupaivana);
    asetukset({{"PÄIVÄNÄMAKSUPÄIVÄ", "Kyllä"}});
    // The value is compared with its case: "kyllä" switches the choice on, "Kyllä" leaves it off.
    EXPECT_FALSE(RsKTL::lueKTLvalinnat().maksupaivana);
}

TEST_F(KTLproposal, SettingsAreReadAsTheLedgerKeepsThem)
{
    QmvAloitus::gRahayksikko = QStringLiteral("mk");
    asetukset({{"ERÄPÄIVÄTOLERANSSI", "7,6 pv"}, {"KASSAPÄIVÄTOLERANSSI", "2"}, {"KORKOPERITÄÄN", "kyllä"},
               {"KORKOPROSENTTI", "9,5"}, {"chkKoroksiSilti", "1"}, {"txtKoroksiJosMax", "1,00"},
               {"RAJAEURO", "0,50"}, {"RAJAPROS", "2"}, {"PERINTÄKULUT", "5,00"}});
    KTLvalinnat v;
    v.ylimenevaYlikoroksi = true;
    RsKTL::JakoAsetukset a = RsKTL::lueJakoAsetukset(v);
    // The currency is a global read inside lueJakoAsetukset. It is set to EURO before the checks,
    // because a failing ASSERT leaves the test at once and would carry markka into later tests.
    QmvAloitus::gRahayksikko = QStringLiteral("EURO");
    EXPECT_TRUE(a.markka);
    // "7,6 pv" takes the decimal comma, ignores the unit after the number and rounds to 8; cutting
    // the decimals off would give 7.
    EXPECT_EQ(a.erapaivaToleranssi, 8);
    EXPECT_EQ(a.kassapaivaToleranssi, 2);
    EXPECT_TRUE(a.korkoPeritaan);
    EXPECT_DOUBLE_EQ(a.korkoprosentti, 9.5);
    ASSERT_TRUE(a.pieniYlimaksu.has_value());
    EXPECT_DOUBLE_EQ(*a.pieniYlimaksu, 1.0);
    EXPECT_DOUBLE_EQ(a.rajaEuro, 0.5);
    EXPECT_DOUBLE_EQ(a.rajaPros, 2);
    EXPECT_DOUBLE_EQ(a.perintakulut, 5);
    // This one comes from the run's choices passed in, not from the settings file.
    EXPECT_TRUE(a.ylimenevaYlikoroksi);

    // Missing keys: nothing on, no small-overpayment limit.
    asetukset({{"chkKoroksiSilti", "0"}, {"txtKoroksiJosMax", "1,00"}});
    a = RsKTL::lueJakoAsetukset({});
    // The small-overpayment limit needs its check box: 1,00 is stored here, but with
    // chkKoroksiSilti at 0 there is no limit at all, which is different from a limit of zero.
    EXPECT_FALSE(a.markka || a.korkoPeritaan || a.ylimenevaYlikoroksi || a.pieniYlimaksu.has_value());
    EXPECT_EQ(a.erapaivaToleranssi, 0);
    EXPECT_EQ(a.rajaEuro, 0);
}

TEST_F(KTLproposal, CustomerNumberPairsByAmountInDueOrderAndSetsTheRestApart)
{
    const QString v = viite("1000");
    avoin("1", v, 50, "20.3.2024");
    avoin("2", v, 80, "1.3.2024");
    avoin("3", v, 50, "10.3.2024");
    // Row 4 has a fitting amount and an early due date but another reference; row 5 has the right
    // reference and amount but state 3. Neither may be paired.
    avoin("4", viite("2000"), 50, "1.3.2024");
    rivi({{"Reskontratunniste", "5"}, {"Tila", "3"}, {"Viitenumero", v}, {"Avoinna mk", 50.0}});
    // A stored amount that is not a whole number of cents in binary pairs by its cents.
    rivi({{"Reskontratunniste", "6"}, {"Tila", "2"}, {"Viitenumero", v}, {"Avoinna mk", 0.1 + 0.2}});
    maksut({{v, 80}, {v, 50}, {v, 50}, {v, 50}, {v, 0.3}});
    KTLvalinnat valinnat;
    valinnat.asnoOnViiteno = true;
    ASSERT_TRUE(RsKTL::KTLkirjausehdotus(valinnat));
    // The 80 goes to row 2. The first 50 takes row 3, due 10.3., the second row 1, due 20.3., and
    // the third finds no row of 50 left. The 0,30 meets row 6, whose stored 0.1 + 0.2 is not
    // exactly 0.3.
    EXPECT_EQ(kentta("KTL", "Reskontratunniste"), QStringList({"2", "3", "1", "6"}));
    EXPECT_EQ(kentta("KTL", "Suoritusta mk"), QStringList({"80", "50", "50", "0.3"}));
    EXPECT_EQ(kentta("KTL", "Avoinna mk"), QStringList({"80", "50", "50", "0.3"}));
    EXPECT_EQ(kentta("KTL", "Avoimeksi mk"), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(kentta("KTL", "Kassa-aleksi mk"), QStringList({"0", "0", "0", "0"}));
    // The unpaired payment is moved, not copied: KTL keeps four of the five rows.
    EXPECT_EQ(kentta("Löytymättömät", "Markkaa"), QStringList({"50"}));
    EXPECT_EQ(kentta("Löytymättömät", "Viitenumero"), QStringList({v}));
}

TEST_F(KTLproposal, AnEmptyWorkTableIsNoFault)
{
    maksut({});
    EXPECT_TRUE(RsKTL::PaivitaKTLapu({}));
    KTLvalinnat v;
    v.asnoOnViiteno = true;
    EXPECT_TRUE(RsKTL::KTLkirjausehdotus(v));
}

TEST_F(KTLproposal, TheOptionsAreReadAsStored)
{
    EXPECT_FALSE(RsKTL::ktlpapValinta(QStringLiteral("chkAsnoOnViiteno")));
    // The second argument is the answer when nothing is stored. Further down, a stored 0 overrides
    // it, and a key absent from an existing file still gets it.
    EXPECT_TRUE(RsKTL::ktlpapValinta(QStringLiteral("chkKirjatut"), true));
    platform::text::writeText(RsKTL::ktlpapTiedosto(),
                              QStringLiteral("chkAsnoOnViiteno = 1\r\nchkYlimenevaYlikoroksi = 0\r\nchkKirjatut = 0\r\n"));
    const KTLvalinnat v = RsKTL::lueKTLvalinnat();
    EXPECT_TRUE(v.asnoOnViiteno);
    EXPECT_FALSE(v.ylimenevaYlikoroksi);
    EXPECT_FALSE(RsKTL::ktlpapValinta(QStringLiteral("chkKirjatut"), true));
    EXPECT_TRUE(RsKTL::ktlpapValinta(QStringLiteral("chkLoytymattomat"), true));
}

}  // namespace
