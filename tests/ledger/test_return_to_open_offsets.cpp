// Returning an invoice to open takes back the offsets booked with its payments, so that the
// customer's money stays whole: a credit note's share, an advance used, an advance left over.
#include "payment_fixture.h"

#include "documents/ledger_rows/ledger_row_moves.h"
#include "ledger/frmPalautaAvoimeksi.h"
#include "ledger/ledger_edits.h"
#include "ledger/ledger_vouchers.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "support/child_processes.h"
#include "support/qt_print.h"

#include <QFile>
#include <cmath>
#include <random>

namespace {

namespace hook = platform::forms::testhook;
using RsSuoritus::Kieltaytyminen;
using RsSuoritus::Raha;
using RsSuoritus::Vastalaji;

class ReturnToOpenOffsets : public PaymentFixture {
protected:
    void SetUp() override
    {
        PaymentFixture::SetUp();
        QmvAloitus::gLaskutustietokanta = database;
    }
    void TearDown() override
    {
        QmvAloitus::gLaskutustietokanta.clear();
        PaymentFixture::TearDown();
    }
    // What customer 100 owes: the open amounts of the current rows of its invoices, credit notes and
    // advances.
    Raha saldo()
    {
        auto db = platform::dao::Database::open(database);
        auto rs = db.OpenRecordset("SELECT [Avoinna mk] FROM Reskontra WHERE Asiakasnumero = '100' AND "
                                   "Tila IN ('1', '2', '3', '5', '7')",
                                   platform::dao::dbOpenSnapshot);
        Raha s;
        for (; !rs.Eof(); rs.MoveNext())
            s += Raha::arvosta(rs.Fields[0].Value());
        return s;
    }
    // The ledger invariant: the balance is what was billed less what was received as money; the
    // rows break no writer's rule.
    void invariantti(Raha laskutettu, Raha saatu, const std::string &missa)
    {
        EXPECT_EQ(saldo().teksti(), (laskutettu - saatu).teksti()) << missa;
        auto db = platform::dao::Database::open(database);
        EXPECT_EQ(RsRivit::tarkistaRivit(db).size(), 0) << missa;
    }
    RsSuoritus::Maksu vastaan(const QString &kirjattava, const QString &vastarivi, Vastalaji laji)
    {
        RsSuoritus::Maksu m = maksu(kirjattava, 0);
        m.vasta = vasta(vastarivi, laji);
        m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
        m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
        return m;
    }
};

TEST_F(ReturnToOpenOffsets, EachOffsetGoesBackWithThePaymentAndTheQuestionNamesIt)
{
    struct Tapaus {
        const char *nimi;
        QString palautettava;
        Raha saldo;
        QString kuittaus;  // a line the question shows
    };
    const Tapaus tapaukset[] = {
        {"invoice settled by a credit note", "1", e(60), "hyvityslasku 302 avautuu jälleen 40,00 euroa"},
        {"the credit note returned", "2", e(60), "lasku 301 avautuu jälleen 40,00 euroa"},
        {"an advance used on the invoice", "1", e(60), "ennakkosuoritus 40,00 euroa palautuu käytettäväksi"},
        {"an overpayment's advance", "1", e(100), "suorituksesta jäänyt ennakkosuoritus 40,00 euroa poistuu"},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        {
            auto db = platform::dao::Database::open(database);
            db.Execute("DELETE FROM Reskontra");
        }
        lasku("1", "1", "301", 100);
        const std::string nimi = t.nimi;
        if (nimi.find("credit") != std::string::npos) {
            lasku("2", "2", "302", -40);
            RsSuoritus::kirjaa(vastaan("1", "2", Vastalaji::Hyvityslasku));
        } else if (nimi.find("advance used") != std::string::npos) {
            ennakko("10", 40);
            RsSuoritus::kirjaa(vastaan("1", "10", Vastalaji::Ennakko));
        } else {
            RsSuoritus::Maksu m = maksu("1", 140);
            m.jako.ennakoksi = m.jako.perintakuluja;
            m.jako.perintakuluja = Raha();
            RsSuoritus::kirjaa(m);
        }
        const RsMuokkaa::Palautus p = RsMuokkaa::palautuksenVaikutus(t.palautettava);
        EXPECT_EQ(p.este, "");
        EXPECT_EQ(p.vastakirjaukset, QStringList{t.kuittaus});
        RsMuokkaa::PalautaAvoimeksiLasku(t.palautettava);
        EXPECT_EQ(saldo().teksti(), t.saldo.teksti());
        EXPECT_EQ(tilat("Laskuntunniste = '1'"), QStringList{"1:100,00"});
        auto db = platform::dao::Database::open(database);
        EXPECT_EQ(RsRivit::tarkistaRivit(db).size(), 0);
    }
}

TEST_F(ReturnToOpenOffsets, ACounterSideUsedSinceRefusesNamingItAndWritesNothing)
{
    // The credit note settled two invoices: the first one cannot take its share back alone.
    lasku("1", "1", "301", 30);
    lasku("2", "2", "302", 30);
    lasku("3", "3", "303", -100);
    RsSuoritus::kirjaa(vastaan("1", "3", Vastalaji::Hyvityslasku));
    RsSuoritus::Maksu toinen = vastaan("2", "3", Vastalaji::Hyvityslasku);
    toinen.tositeEhdotus = toinen.tositenumero = "2";
    RsSuoritus::kirjaa(toinen);
    const QStringList ennen = sisalto();
    const RsMuokkaa::Palautus p = RsMuokkaa::palautuksenVaikutus("1");
    EXPECT_TRUE(p.este.startsWith("Hyvityslaskulle 303 on tämän kuittauksen jälkeen kirjattu muuta")) << p.este.toStdString();
    EXPECT_THROW(RsMuokkaa::PalautaAvoimeksiLasku("1"), platform::VbError);
    EXPECT_EQ(sisalto(), ennen);
    // The later one goes, then the first.
    RsMuokkaa::PalautaAvoimeksiLasku("2");
    RsMuokkaa::PalautaAvoimeksiLasku("1");
    EXPECT_EQ(tilat("Laskuntunniste = '3'"), QStringList{"1:-100,00"});
    EXPECT_EQ(saldo().teksti(), "-40,00");

    // An overpayment's advance used on another invoice since.
    lasku("4", "40", "304", 100);
    lasku("5", "50", "305", 100);
    RsSuoritus::Maksu yli = maksu("40", 140);
    yli.tositeEhdotus = yli.tositenumero = "5";
    yli.jako.ennakoksi = yli.jako.perintakuluja;
    yli.jako.perintakuluja = Raha();
    RsSuoritus::kirjaa(yli);
    auto db = platform::dao::Database::open(database);
    const QString ensu = db.ReadRows("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'").value(0).value(0).toString();
    db.Close();
    RsSuoritus::Maksu ensulla = vastaan("50", ensu, Vastalaji::Ennakko);
    ensulla.tositeEhdotus = ensulla.tositenumero = "6";
    RsSuoritus::kirjaa(ensulla);
    EXPECT_TRUE(RsMuokkaa::palautuksenVaikutus("4").este.contains("ennakkosuoritus on jo käytetty"));
    EXPECT_THROW(RsMuokkaa::PalautaAvoimeksiLasku("4"), platform::VbError);
    RsMuokkaa::PalautaAvoimeksiLasku("5");
    RsMuokkaa::PalautaAvoimeksiLasku("4");
    EXPECT_EQ(saldo().teksti(), "160,00");
}

// The rest of a used advance is the copy that advance left, never another advance of the customer
// that was made on the same day and merely holds the same amount: that one stays, and goes only
// with its own payment.
TEST_F(ReturnToOpenOffsets, TheRestOfAnAdvanceIsItsOwnCopyNotAnAdvanceOfTheSameAmount)
{
    lasku("1", "1", "301", 100);
    lasku("2", "2", "302", 30);
    lasku("3", "3", "303", 100);
    ennakko("10", 50);
    // 20 of the advance on the first invoice, its rest of 30 on the second.
    RsSuoritus::Maksu osa = vastaan("1", "10", Vastalaji::Ennakko);
    osa.maksu = e(20);
    osa.jako = RsSuoritus::jaa(osa.rivi, osa.maksu, osa.paiva);
    RsSuoritus::kirjaa(osa);
    auto db = platform::dao::Database::open(database);
    const QString loput = db.ReadRows("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'").value(0).value(0).toString();
    db.Close();
    RsSuoritus::Maksu toinen = vastaan("2", loput, Vastalaji::Ennakko);
    toinen.tositeEhdotus = toinen.tositenumero = "2";
    RsSuoritus::kirjaa(toinen);
    // The same day, the third invoice overpaid by 30: an advance of the same amount.
    RsSuoritus::Maksu yli = maksu("3", 130);
    yli.tositeEhdotus = yli.tositenumero = "3";
    yli.jako.ennakoksi = yli.jako.perintakuluja;
    yli.jako.perintakuluja = Raha();
    RsSuoritus::kirjaa(yli);
    EXPECT_EQ(tilat("Laskuntunniste = '0' AND Tila = '7'"), QStringList{"7:-30,00"});

    RsMuokkaa::PalautaAvoimeksiLasku("1");
    EXPECT_EQ(tilat("Laskuntunniste = '0' AND Tila = '7'"), (QStringList{"7:-30,00", "7:-20,00"}));
    invariantti(e(230), e(50 + 130), "the first invoice returned");
    RsMuokkaa::PalautaAvoimeksiLasku("3");
    EXPECT_EQ(tilat("Laskuntunniste = '0' AND Tila = '7'"), QStringList{"7:-20,00"});
    invariantti(e(230), e(50), "the overpaid invoice returned");
}

// Another workstation changed the invoice's payments after the question was answered: a payment
// booked, or the payment shown returned and another booked in its place (as many payments as were
// shown, not those). The return refuses with the message and deletes nothing, the new payment
// included; asked again, it goes.
TEST_F(ReturnToOpenOffsets, PaymentsChangedAfterTheQuestionRefuseTheReturn)
{
    struct Tapaus {
        const char *nimi;
        bool palautettu;  // the payment shown returned before the other one is booked
        double toinen;
        int suorituksia;  // asked again
    };
    const Tapaus tapaukset[] = {
        {"a payment booked", false, 20, 2},
        {"the payment returned and another booked", true, 100, 1},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        {
            auto db = platform::dao::Database::open(database);
            db.Execute("DELETE FROM Reskontra");
        }
        lasku("1", "1", "301", 100);
        RsSuoritus::kirjaa(maksu("1", 30));
        const RsMuokkaa::Palautus kysytty = RsMuokkaa::palautuksenVaikutus("1");
        if (t.palautettu)
            RsMuokkaa::PalautaAvoimeksiLasku("1");
        RsSuoritus::Maksu toinen = maksu("1", t.toinen);
        toinen.tositeEhdotus = toinen.tositenumero = "2";
        RsSuoritus::kirjaa(toinen);
        const QStringList ennen = sisalto();
        try {
            RsMuokkaa::PalautaAvoimeksiLasku("1", &kysytty);
            ADD_FAILURE() << "the return went through";
        } catch (const platform::VbError &v) {
            EXPECT_EQ(v.description(), RsMuokkaa::kPalautusMuuttunut);
        }
        EXPECT_EQ(sisalto(), ennen);
        const RsMuokkaa::Palautus uusi = RsMuokkaa::palautuksenVaikutus("1");
        EXPECT_EQ(uusi.suorituksia, t.suorituksia);
        RsMuokkaa::PalautaAvoimeksiLasku("1", &uusi);
        EXPECT_EQ(saldo().teksti(), "100,00");
    }
}

// The same refusal in the window: its own plain "Palauta avoimeksi" box, no problem report, the
// invoice's payments as the other workstation left them.
TEST_F(ReturnToOpenOffsets, TheWindowTellsAReturnRefusedAfterTheQuestionInItsOwnBox)
{
    lasku("1", "1", "301", 100);
    RsSuoritus::kirjaa(maksu("1", 30));
    frmPalautaAvoimeksi d;
    ASSERT_EQ(d.grd->RowCount(), 1);
    d.grd->setRow(0);
    hook::queueMsgBoxAnswer([&](const hook::Shown &) {
        // Another workstation books a payment while the question is on screen.
        RsSuoritus::Maksu toinen = maksu("1", 20);
        toinen.tositeEhdotus = toinen.tositenumero = "2";
        RsSuoritus::kirjaa(toinen);
        return platform::forms::vbYes;
    });
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    d.cmdPalauta->click();
    EXPECT_EQ(hook::pendingAnswers(), 0);
    EXPECT_EQ(hook::lastShown().text, RsMuokkaa::kPalautusMuuttunut);
    EXPECT_EQ(hook::lastShown().title, "Palauta avoimeksi");
    EXPECT_EQ(hook::lastShown().kind, hook::Kind::MsgBox);
    EXPECT_FALSE(d.palautettu());
    EXPECT_EQ(saldo().teksti(), "50,00");
}

// Payments, offsets both ways, overpayments and returns to open at random, alone or from several
// workstations at once.
class ReturnToOpenRandom : public ReturnToOpenOffsets {
protected:
    struct Kulku {
        Raha laskutettu, saatu;
        int palautettu = 0, kirjattu = 0, hylatty = 0;
    };
    // Invoices 1..maara (every fourth a credit note) and two advances; gives what was billed and the
    // advances' money.
    Kulku avaa(int maara)
    {
        Kulku k;
        for (int i = 1; i <= maara; ++i) {
            const double summa = i % 4 == 0 ? -20.0 * i - 0.35 : 25.0 * i + 0.17;
            lasku(QString::number(i), QString::number(i), QString::number(700 + i), summa);
            k.laskutettu += e(summa);
        }
        ennakko("50", 100);
        ennakko("51", 55.5);
        k.saatu = e(155.5);
        return k;
    }
    // The money received as the ledger holds it: the advances typed in and the payments still
    // standing (offsets and advances used move no money).
    Raha saatuRiveilla(Raha ennakot)
    {
        auto db = platform::dao::Database::open(database);
        const QList<QVariantList> rahat = db.ReadRows(
            "SELECT [Viimeisin suoritus mk], Pankkitili, [Vapaa teksti] FROM Reskontra WHERE Laskuntunniste <> '0' "
            "AND Tila IN ('2', '3', '4')");
        for (const QVariantList &r : rahat)
            if (r.value(1).toString() != "****" && !r.value(2).toString().startsWith("Kirjattu ensulla"))
                ennakot += Raha::arvosta(r.value(0));
        return ennakot;
    }
    // One operation: a return to open of a paid invoice (a quarter of them) or a payment, an advance
    // used or an offset against a credit note on an open row. Alone, the invariant is checked after
    // it; beside other workstations a row may have changed meanwhile, and a refusal is counted.
    // False when nothing is left open (alone); beside other workstations an invoice is returned then.
    bool toimi(std::mt19937 &arpa, Kulku &k, const std::string &missa, bool yksin)
    {
        auto db = platform::dao::Database::open(database);
        bool palautus = arpa() % 4 == 0;
        QList<QVariantList> avoimet;
        if (!palautus) {
            avoimet = db.ReadRows("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '1' OR Tila = '2'");
            if (avoimet.isEmpty()) {
                if (yksin)
                    return false;
                palautus = true;
            }
        }
        if (palautus) {
            const QList<QVariantList> maksetut =
                db.ReadRows("SELECT DISTINCT Laskuntunniste FROM Reskontra WHERE Tila IN ('2', '3')");
            db.Close();
            if (maksetut.isEmpty())
                return true;
            const QString tunniste = maksetut.at(int(arpa() % maksetut.size())).value(0).toString();
            // The question first, as the window asks it; the return is refused if the payments
            // change after it, so the money read between the two is what the return takes off.
            const RsMuokkaa::Palautus p = RsMuokkaa::palautuksenVaikutus(tunniste);
            // Money received comes off with the payments; offsets move no money.
            auto lue = platform::dao::Database::open(database);
            const QList<QVariantList> rahat = lue.ReadRows(
                "SELECT [Viimeisin suoritus mk], Pankkitili, [Vapaa teksti] FROM Reskontra WHERE Laskuntunniste = ? "
                "AND Tila IN ('2', '3', '4')",
                {tunniste});
            lue.Close();
            Raha pois;
            for (const QVariantList &r : rahat)
                if (r.value(1).toString() != "****" && !r.value(2).toString().startsWith("Kirjattu ensulla"))
                    pois += Raha::arvosta(r.value(0));
            try {
                RsMuokkaa::PalautaAvoimeksiLasku(tunniste, &p);
                if (yksin) {
                    EXPECT_EQ(p.este, "") << missa;
                }
                k.saatu -= pois;
                ++k.palautettu;
            } catch (const platform::VbError &) {
                if (yksin) {
                    EXPECT_NE(p.este, "") << missa;
                }
                ++k.hylatty;
            }
            if (yksin)
                invariantti(k.laskutettu, k.saatu, missa);
            return true;
        }
        const QString tunniste = avoimet.at(int(arpa() % avoimet.size())).value(0).toString();
        db.Close();
        const std::optional<RsSuoritus::Kirjattava> rivi = RsSuoritus::lueKirjattava(tunniste);
        if (!rivi)
            return true;  // taken by another workstation meanwhile
        RsSuoritus::Maksu m = maksu(*rivi, 0);
        const int s = m.rivi.avoinna < Raha() ? -1 : 1;
        // Whole fives: advances and what is left of them often hold the same amount.
        const double osuus = std::round(m.rivi.avoinna.luku() * (0.1 + (arpa() % 110) / 100.0) / 5) * 5;
        m.maksu = e(osuus != 0 ? osuus : 5.0 * s);
        const int tapa = int(arpa() % 3);
        auto lue = platform::dao::Database::open(database);
        QString vastarivi;
        Vastalaji laji = Vastalaji::Ennakko;
        if (tapa == 1 && s > 0) {
            const auto ens = lue.ReadRows("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'");
            if (!ens.isEmpty())
                vastarivi = ens.at(int(arpa() % ens.size())).value(0).toString();
        } else if (tapa == 2) {
            const auto vastat = lue.ReadRows(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE Tila IN "
                                                            "('1', '2') AND [Avoinna mk] ") +
                                             (s > 0 ? "< 0" : "> 0"));
            if (!vastat.isEmpty()) {
                vastarivi = vastat.at(int(arpa() % vastat.size())).value(0).toString();
                laji = Vastalaji::Hyvityslasku;
            }
        }
        lue.Close();
        if (!vastarivi.isEmpty()) {
            const std::optional<RsSuoritus::Kirjattava> v = RsSuoritus::lueKirjattava(vastarivi);
            if (!v)
                return true;
            m.vasta = vasta(*v, laji);
            m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
            // Half the time an advance is used in part, leaving its rest on a copy.
            if (laji == Vastalaji::Ennakko && arpa() % 2) {
                const Raha osa = e(std::round(m.maksu.luku() / 10) * 5);
                if (osa > Raha() && osa < m.maksu)
                    m.maksu = osa;
            }
            m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
        } else {
            if (s < 0 && m.maksu < m.rivi.avoinna)
                m.maksu = m.rivi.avoinna;  // a credit note's refund leaves no advance
            m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
            m.jako.ennakoksi = m.jako.perintakuluja;
            m.jako.perintakuluja = Raha();
        }
        m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
        if (m.maksu.onNolla())
            return true;
        try {
            RsSuoritus::kirjaa(m);
        } catch (const Kieltaytyminen &kielto) {
            if (yksin) {
                ADD_FAILURE() << kielto.viesti.toStdString();
                return false;
            }
            ++k.hylatty;  // the other workstation was first
            return true;
        }
        if (!m.vasta)
            k.saatu += m.maksu;
        ++k.kirjattu;
        if (yksin)
            invariantti(k.laskutettu, k.saatu, missa);
        return true;
    }
    void kolmeTyoasemaa(int siemen);
};

// After every operation the customer's balance is what was billed less the money received.
TEST_F(ReturnToOpenRandom, RandomOperationsWithReturnsKeepTheInvariantToTheCent)
{
    std::mt19937 arpa(104);
    Kulku k = avaa(12);
    for (int kierros = 0; kierros < 300; ++kierros)
        if (!toimi(arpa, k, "round " + std::to_string(kierros), true))
            break;
    EXPECT_GT(k.kirjattu, 40);
    EXPECT_GT(k.palautettu, 15);
    // What the ledger's rows say was received is what was booked.
    EXPECT_EQ(saatuRiveilla(e(155.5)).teksti(), k.saatu.teksti());
}

// Three workstations at once, 1002 operations between them: each counts the money it booked and
// took off with its returns; at the end the balance is what was billed less all of it, and the rows
// say the same. Five seeds, each a case of its own so that they run side by side.
void ReturnToOpenRandom::kolmeTyoasemaa(int siemen)
{
    const Kulku alku = avaa(12);
    const auto saatuTiedosto = [&](int i) { return database + QStringLiteral(".saatu%1").arg(i); };
    const std::string virheet =
        testsupport::runChildren(3, std::chrono::seconds(600), [&](int i, testsupport::ChildProgress &edistys) {
            std::mt19937 arpa(siemen + i);
            Kulku k;
            for (int n = 0; n < 334; ++n) {
                edistys.note(n, "operation");
                toimi(arpa, k, "workstation " + std::to_string(i) + " operation " + std::to_string(n), false);
            }
            QFile f(saatuTiedosto(i));
            if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::number(k.saatu.sentit())) <= 0)
                return 2;
            f.close();
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
    ASSERT_EQ(virheet, "");
    Raha saatu = alku.saatu;
    for (int i = 0; i < 3; ++i) {
        QFile f(saatuTiedosto(i));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        saatu += Raha::senteista(f.readAll().toLongLong());
    }
    invariantti(alku.laskutettu, saatu, "after three workstations");
    EXPECT_EQ(saatuRiveilla(e(155.5)).teksti(), saatu.teksti());
}

TEST_F(ReturnToOpenRandom, ThreeWorkstationsWithReturnsKeepTheLedgerToTheCent) { kolmeTyoasemaa(1040); }
TEST_F(ReturnToOpenRandom, ThreeWorkstationsWithReturnsSecondSeed) { kolmeTyoasemaa(2041); }
TEST_F(ReturnToOpenRandom, ThreeWorkstationsWithReturnsThirdSeed) { kolmeTyoasemaa(3042); }
TEST_F(ReturnToOpenRandom, ThreeWorkstationsWithReturnsFourthSeed) { kolmeTyoasemaa(4043); }
TEST_F(ReturnToOpenRandom, ThreeWorkstationsWithReturnsFifthSeed) { kolmeTyoasemaa(5044); }

}  // namespace

namespace {

// Several advances used on one day by one customer: a return gives each back to an advance that
// can hold it, never growing a leftover advance that its own payment's return then deletes.
TEST_F(ReturnToOpenRandom, AdvancesUsedOnOneDayGoBackWithoutLosingMoney)
{
    for (int siemen : {1040, 7, 8}) {
        {
            auto db = platform::dao::Database::open(database);
            db.Execute("DELETE FROM Reskontra");
        }
        std::mt19937 arpa(siemen);
        Kulku k = avaa(12);
        for (int kierros = 0; kierros < 120; ++kierros) {
            if (!toimi(arpa, k, "seed " + std::to_string(siemen) + " round " + std::to_string(kierros), true) ||
                ::testing::Test::HasFailure())
                break;
        }
    }
}

}  // namespace
