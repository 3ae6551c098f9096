// The booking of the reviewed proposal: the posted rows and their fields, continuations, advance
// rows, the voucher numbers, the row the proposal chose, a ledger changed meanwhile, a failure at
// any writer leaving everything as it was, and each bank payment booked once.
#include "booking_fixture.h"

#include "bank_files/ktl_booked_register.h"
#include "bank_files/ktl_run.h"
#include "foundation/dates.h"
#include "foundation/frmPulma.h"
#include "foundation/session_globals.h"
#include "journals/payments_journal_vouchers.h"
#include "documents/ledger_rows/ledger_row_moves.h"
#include "platform/forms/testhook.h"

#include <QFile>
#include <QFileInfo>

namespace hook = platform::forms::testhook;
using RsKTL::KTLkirjattu;

namespace {

class KTLbooking : public BookingFixture {
protected:
    void TearDown() override
    {
        RsRivit::kirjauksenKoeKoukku = nullptr;
        BookingFixture::TearDown();
    }
    QList<KTLkirjattu::Tulos> tulokset(const std::optional<QList<KTLkirjattu>> &k)
    {
        QList<KTLkirjattu::Tulos> t;
        for (const KTLkirjattu &r : k.value_or(QList<KTLkirjattu>()))
            t << r.tulos;
        return t;
    }
};

TEST_F(KTLbooking, AnOpenInvoicePaidInFullIsPaidInPlaceWithEveryFieldOfThePosting)
{
    lasku("1", viite("123"), 100);
    auto m = maksuina({{viite("123"), 100}});
    m[0].tilinumero = QStringLiteral("99999900000001");  // none of the banks: MAKSUTILI
    ehdota(m);
    const auto k = RsKTL::KirjaaKTL({});
    ASSERT_TRUE(k);
    ASSERT_EQ(k->size(), 1);
    EXPECT_EQ(k->at(0).tulos, KTLkirjattu::Tulos::Laskulle);
    EXPECT_EQ(k->at(0).tositenumero, "121");
    EXPECT_EQ(rivit("Reskontratunniste", "3"), QStringList({"1"}));
    const QList<std::pair<const char *, QString>> odotettu = {
        {"Avoinna mk", "0"}, {"Suoritusta mk", "100"}, {"Viimeisin suoritus numero", "1"},
        {"Viimeisin suoritus mk", "100"}, {"Viimeisin suorituspäivä", "5.3.2024"},
        {"Suorituksen tositenumero", "121"}, {"Pankkitili", "1910"}, {"Kassa-ale tili", "3050"},
        {"Korkotili", "7300"}, {"Kassa-alea mk", "0"}, {"Ylikorkoa mk", "0"},
        {"Suorituksen istunto", "6.3.2024 9:00:00"},
        {"Vapaa teksti", QStringLiteral("Kirjattu KTL-tiedostosta ") + company + "viite.ktl"}};
    for (const auto &[kentta, arvo] : odotettu)
        EXPECT_EQ(rivit(QString::fromUtf8(kentta), "3"), QStringList({arvo})) << kentta;
    EXPECT_EQ(laskuri(), QStringList({"121"}));
    EXPECT_EQ(rekisteri(), QStringList({"A1"}));
    EXPECT_EQ(rekisteri("Tositenumero"), QStringList({"121"}));
    EXPECT_EQ(rekisteri("Sentit"), QStringList({"10000"}));
    EXPECT_EQ(rekisteri("Tilinumero"), QStringList({"99999900000001"}));
}

TEST_F(KTLbooking, WithoutAVoucherCounterTheFirstNumberIsOne)
{
    QFile::remove(company + QStringLiteral("suortosn.oma"));
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 40}}));
    ASSERT_TRUE(RsKTL::KirjaaKTL({}));
    EXPECT_EQ(rivit("Suorituksen tositenumero", "2"), QStringList({"1"}));
    EXPECT_EQ(laskuri(), QStringList({"1"}));
}

TEST_F(KTLbooking, PaymentsOfOneInvoiceContinueItAndTheSurplusBecomesAdvancePayments)
{
    // 60 leaves 40 open; 60 pays it and leaves 20 over; 10 more finds the invoice paid.
    lasku("1", viite("123"), 100);
    lasku("2", viite("555"), 50, "31.3.2024", "2", 3);
    ehdota(maksuina({{viite("123"), 60}, {viite("123"), 60}, {viite("123"), 10}, {viite("555"), 50}}));
    const auto k = RsKTL::KirjaaKTL({});
    ASSERT_TRUE(k);
    using T = KTLkirjattu::Tulos;
    EXPECT_EQ(tulokset(k), QList<T>({T::Laskulle, T::Laskulle, T::Ennakoksi, T::Laskulle}));
    EXPECT_EQ(rivit("Reskontratunniste", "4"), QStringList({"1", "2"}));
    EXPECT_EQ(rivit("Avoinna mk", "4"), QStringList({"40", "50"}));
    EXPECT_EQ(rivit("Suorituksen tositenumero", "4"), QStringList({"121", ""}));
    EXPECT_EQ(rivit("Reskontratunniste", "3"), QStringList({"3", "6"}));
    EXPECT_EQ(rivit("Laskuntunniste", "3"), QStringList({"1", "2"}));
    EXPECT_EQ(rivit("Viimeisin suoritus numero", "3"), QStringList({"2", "4"}));
    EXPECT_EQ(rivit("Suorituksen tositenumero", "3"), QStringList({"122", "123"}));
    EXPECT_EQ(rivit("Laskunnumero", "7"), QStringList({"ENSU", "ENSU"}));
    EXPECT_EQ(rivit("Avoinna mk", "7"), QStringList({"-20", "-10"}));
    EXPECT_EQ(rivit("Vapaa teksti", "7"), QStringList({"-20,00", "-10,00 käsin ei vaan KTL tuplasta"}));
    EXPECT_EQ(rivit("Asiakasnumero", "7"), QStringList({"100", "100"}));
    EXPECT_EQ(rivit("Asiakkaan nimi", "7"), QStringList({"Virtanen Matti", "Virtanen Matti"}));
    EXPECT_EQ(rivit("Laskuntunniste", "7"), QStringList({"0", "0"}));
    // The surplus of a payment carries that payment's voucher, so that a return to open of the
    // invoice takes it back with the payment; the payment on a paid invoice booked none.
    EXPECT_EQ(rivit("Suorituksen tositenumero", "7"), QStringList({"122", ""}));
    EXPECT_EQ(laskuri(), QStringList({"123"}));
    EXPECT_EQ(rekisteri(), QStringList({"A1", "A2", "A3", "A4"}));
    auto db = platform::dao::Database::open(database);
    EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
}

// A run outside a work phase stamps its bookings as a session of their own: the overpaid payment
// and its advance carry one stamp, and the payments journal books the surplus as an advance.
TEST_F(KTLbooking, AnOverpaymentBookedOutsideASessionIsStampedAndJournalledAsAnAdvance)
{
    QmvAloitus::gNykyinenIstunto.clear();
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 120}}));
    ASSERT_TRUE(RsKTL::KirjaaKTL({}));
    EXPECT_EQ(QmvAloitus::gNykyinenIstunto, QString());
    const QStringList leima = rivit("Suorituksen istunto", "3");
    ASSERT_EQ(leima.size(), 1);
    EXPECT_FALSE(leima.first().isEmpty());
    EXPECT_EQ(rivit("Istunto", "7"), leima);
    const QStringList viennit = suorituspaivakirjanViennit(database, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_TRUE(viennit.contains(QStringLiteral("121: ****/2870 20,00"))) << viennit.join(u'\n').toStdString();
    EXPECT_TRUE(viennit.filter(QStringLiteral("/3300")).isEmpty()) << viennit.join(u'\n').toStdString();
}

TEST_F(KTLbooking, TheSplitLandsOnTheRowTheProposalChoseWithInterestButNoCollectionCost)
{
    // Two open rows of one reference: the proposal takes the earlier due date, the second row.
    lasku("1", viite("123"), 100, "31.3.2024");
    lasku("2", viite("123"), 100, "1.3.2024");
    ehdota(maksuina({{viite("123"), 107.74}}));
    tarkastettu(0, {{"Ylikoroksi mk", 2.74}, {"Perintäkuluksi mk", 5}, {"Ensuksi mk", 0}});
    ASSERT_TRUE(RsKTL::KirjaaKTL({}));
    EXPECT_EQ(rivit("Reskontratunniste", "3"), QStringList({"2"}));
    EXPECT_EQ(rivit("Ylikorkoa mk", "3"), QStringList({"2.74"}));
    EXPECT_EQ(rivit("Viimeisin suoritus mk", "3"), QStringList({"107.74"}));
    EXPECT_EQ(rivit("Reskontratunniste", "1"), QStringList({"1"}));
    EXPECT_TRUE(rivit("Reskontratunniste", "7").isEmpty());
}

TEST_F(KTLbooking, APaymentWithNoOpenInvoiceAndNoAdvancePartIsNeitherPostedNorRegistered)
{
    lasku("1", viite("123"), 100);
    ehdota(maksuina({{viite("123"), 100}, {viite("123"), 10}}));
    tarkastettu(1, {{"Ylikoroksi mk", 10}, {"Ensuksi mk", 0}});
    const auto k = RsKTL::KirjaaKTL({});
    using T = KTLkirjattu::Tulos;
    EXPECT_EQ(tulokset(k), QList<T>({T::Laskulle, T::Ohitettu}));
    EXPECT_EQ(rekisteri(), QStringList({"A1"}));
    EXPECT_TRUE(rivit("Reskontratunniste", "7").isEmpty());
}

TEST_F(KTLbooking, ALedgerChangedAfterTheProposalBooksNothingAndNamesTheInvoice)
{
    struct Tapaus {
        const char *nimi;
        bool asiakasnumero;  // the customer-number variant: its row deleted; else paid in part by hand
    };
    const QList<Tapaus> tapaukset = {{"paid by hand", false}, {"deleted", true}};
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        {
            auto db = platform::dao::Database::open(database);
            db.Execute(QStringLiteral("DELETE FROM Reskontra"));
        }
        lasku("1", viite("123"), 100);
        lasku("2", viite("456"), 100);
        RsKTL::KTLvalinnat v;
        v.asnoOnViiteno = t.asiakasnumero;
        ehdota(maksuina({{viite("456"), 100}, {viite("123"), 100}}), v);
        {
            auto db = platform::dao::Database::open(database);
            if (t.asiakasnumero)
                db.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Reskontratunniste = '1'"));
            else
                db.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '2', [Avoinna mk] = 40 WHERE "
                                          "Reskontratunniste = '1'"));
        }
        const QStringList ennen = sisalto();
        hook::clearShown();
        hook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(RsKTL::KirjaaKTL(v));
        ASSERT_FALSE(hook::shown().isEmpty());
        EXPECT_EQ(hook::shown().last().text,
                  QStringLiteral("Laskun L1 tiedot ovat muuttuneet ehdotuksen jälkeen. Mitään ei kirjattu; aja "
                                 "kirjaus uudelleen."));
        EXPECT_EQ(sisalto(), ennen);
        EXPECT_EQ(laskuri(), QStringList({"120"}));
        EXPECT_TRUE(rekisteri().isEmpty());
    }
}

TEST_F(KTLbooking, AFailureAtAnyWriterLeavesLedgerCounterAndRegisterAsTheyWereReportedOnce)
{
    lasku("1", viite("123"), 100);
    lasku("2", viite("555"), 50, "31.3.2024", "2", 3);
    ehdota(maksuina({{viite("123"), 60}, {viite("123"), 60}, {viite("123"), 10}, {viite("555"), 50}}));
    // The writes of one whole booking, counted on a run that is rolled back.
    QStringList kirjoitukset;
    RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
        kirjoitukset << k;
        if (k == QLatin1String("vahvistus"))
            throw platform::VbError(3022, QStringLiteral("laskettu"));
    };
    expectReport();
    EXPECT_FALSE(RsKTL::KirjaaKTL({}));
    for (const char *k : {"rivi", "historia", "jatko", "ensu", "rekisteri", "tositenumero", "vahvistus"})
        EXPECT_TRUE(kirjoitukset.contains(QString::fromUtf8(k))) << k;
    const QStringList ennen = sisalto();
    for (int kaatuu = 0; kaatuu < kirjoitukset.size(); ++kaatuu) {
        int n = 0;
        RsRivit::kirjauksenKoeKoukku = [&](const QString &k) {
            if (n++ == kaatuu)
                throw platform::VbError(3022, QStringLiteral("kaatui: ") + k);
        };
        int raportit = 0;
        hook::queueModal<frmPulma>([&](frmPulma &d) {
            ++raportit;
            if (d.isVisible())
                d.cmdOK->click();
        });
        EXPECT_FALSE(RsKTL::KirjaaKTL({})) << kaatuu;
        EXPECT_EQ(raportit, 1) << kaatuu;
        EXPECT_TRUE(VareZevYht2::viimeisinRaportti().problemText.contains(QStringLiteral("Suorituksia ei kirjattu.")));
        EXPECT_EQ(sisalto(), ennen) << kirjoitukset.at(kaatuu).toStdString();
        EXPECT_EQ(laskuri(), QStringList({"120"}));
        EXPECT_TRUE(rekisteri().isEmpty());
    }
}

TEST_F(KTLbooking, EachBankPaymentIsBookedOnce)
{
    lasku("1", viite("123"), 100);
    lasku("2", viite("456"), 100);
    ehdota(maksuina({{viite("123"), 100}}));
    ASSERT_TRUE(RsKTL::KirjaaKTL({}));

    // The same file again is refused whole, naming it, also when it holds a payment that finds no
    // invoice (never booked, so it stays bookable).
    ASSERT_TRUE(luettu(tiedosto(maksuina({{viite("123"), 100}, {viite("999"), 5}}))));
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    QStringList kirjatut = RsKTL::PoistaKirjatutKTLsta();
    RsKTL::OikaiseKTLtiedot();
    EXPECT_FALSE(RsKTL::IlmoitaKirjatut(kirjatut));
    EXPECT_EQ(hook::shown().last().text, QStringLiteral("Tiedoston ") + RsKTL::gKTLtiedosto +
                                             QStringLiteral(" suoritukset on jo kirjattu; tiedostoa ei kirjata "
                                                            "uudelleen."));

    // A file of a booked and a new payment: only the new one stays, the booked one named.
    ASSERT_TRUE(luettu(tiedosto(maksuina({{viite("123"), 100}, {viite("456"), 100}}))));
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    kirjatut = RsKTL::PoistaKirjatutKTLsta();
    RsKTL::OikaiseKTLtiedot();
    EXPECT_TRUE(RsKTL::IlmoitaKirjatut(kirjatut));
    const QString tanaan = VareZevYht2::nykyhetki().date().toString(QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(hook::shown().last().text,
              QStringLiteral("Suoritus A1 on kirjattu jo ") + tanaan + QStringLiteral("; sitä ei kirjata uudelleen."));
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"), QStringList({"A2              "}));

    // A payment another workstation registered after the correction step books nothing.
    ASSERT_TRUE(luettu(tiedosto(maksuina({{viite("123"), 100}, {viite("456"), 100}}))));
    RsKTL::EriytaLoytymattomat();
    ASSERT_TRUE(RsKTL::KTLkirjausehdotus({}));
    {
        auto db = platform::dao::Database::open(database);
        RsKTL::merkitseKirjatuksi(db, {"12345600000785", "A2", "5.3.2024", VareZevYht2::Raha::senteista(10000),
                                       "muu.ktl", "x", "7", "6.3.2024"});
    }
    const QStringList ennen = sisalto();
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(RsKTL::KirjaaKTL({}));
    EXPECT_EQ(hook::shown().last().text,
              QStringLiteral("Suoritus A2 on kirjattu jo 6.3.2024. Mitään ei kirjattu; aja kirjaus uudelleen."));
    EXPECT_EQ(sisalto(), ennen);
    EXPECT_EQ(rekisteri(), QStringList({"A1", "A2"}));
}

// A payment the file holds twice books once: the correction step names the later copy and takes
// it out, the other payments book; and a copy that reaches the booking is passed over, not booked
// and not reported as booked.
TEST_F(KTLbooking, APaymentTwiceInTheFileBooksOnceAndTheOthersBook)
{
    lasku("1", viite("123"), 100);
    lasku("2", viite("456"), 100);
    const QList<RsKTL::KTLtietue> maksut = {maksu(viite("123"), 10000, QStringLiteral("A1")),
                                            maksu(viite("123"), 10000, QStringLiteral("A1")),
                                            maksu(viite("456"), 10000, QStringLiteral("A2"))};
    ASSERT_TRUE(luettu(tiedosto(maksut)));
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    const QStringList viestit = RsKTL::PoistaKirjatutKTLsta();
    RsKTL::OikaiseKTLtiedot();
    EXPECT_TRUE(RsKTL::IlmoitaKirjatut(viestit));
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown().last().text,
              QStringLiteral("Suoritus A1 on tiedostossa toiseen kertaan (2. suoritus); toista kappaletta ei kirjata."));
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus").size(), 2);
    ASSERT_TRUE(RsKTL::KTLkirjausehdotus({}));
    hook::clearShown();
    const auto k = RsKTL::KirjaaKTL({});
    ASSERT_TRUE(k);
    EXPECT_TRUE(hook::shown().isEmpty());
    EXPECT_EQ(rivit("Avoinna mk", "3"), QStringList({"0", "0"}));
    EXPECT_EQ(rekisteri(), QStringList({"A1", "A2"}));

    // Both copies straight into the booking: the first books, the second is passed over.
    lasku("50", viite("789"), 100);
    lasku("60", viite("1011"), 100);
    ehdota({maksu(viite("789"), 10000, QStringLiteral("B1")), maksu(viite("789"), 10000, QStringLiteral("B1")),
            maksu(viite("1011"), 10000, QStringLiteral("B2"))});
    hook::clearShown();
    const auto k2 = RsKTL::KirjaaKTL({});
    ASSERT_TRUE(k2);
    EXPECT_TRUE(hook::shown().isEmpty());
    using T = KTLkirjattu::Tulos;
    EXPECT_EQ(tulokset(k2), QList<T>({T::Laskulle, T::Ohitettu, T::Laskulle}));
    EXPECT_EQ(rekisteri(), QStringList({"A1", "A2", "B1", "B2"}));
}

}  // namespace
