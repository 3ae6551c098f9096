// Payment entry without its windows: the live split, the booking of payments with cash discount,
// interest or overpayment, offsets against advances and credit notes from either side, the
// refusals under the lock, failures at every write, and random series that keep the ledger whole.
#include "payment_fixture.h"

#include "documents/ledger_rows/ledger_amounts.h"
#include "journals/payments_journal_vouchers.h"
#include "ledger/ledger_vouchers.h"
#include "support/qt_print.h"

#include <random>

namespace {

using RsSuoritus::Jako;
using RsSuoritus::Kieltaytyminen;
using RsSuoritus::Raha;
using RsSuoritus::Vastalaji;

// Expected sums are built as Raha too, so the checks compare Raha with Raha and not one double
// with another.
Raha e(double x) { return Raha::luvusta(x); }

// One row of the table below: the open row and the payment as entered, then the three parts the
// split must give. There is no column for interest or advance, because the test expects both to be
// zero in each case.
struct Jakotapaus {
    const char *nimi;
    double avoinna, laskutettu, kassaMk;
    const char *kassaPvm;
    double maksu;
    const char *paiva;
    double avoimeksi, kassaAlea, perintakuluja;
};

// The gap between open sum and payment decides. With 98 payable by 10.3. the discount is at most
// 2: 98 on 9.3. leaves a gap of 2, which becomes discount; 99 on 10.3. itself leaves 1, also
// discount; 97 leaves 3, more than the discount, so the whole 3 stays open. What exceeds the open
// sum goes to collection costs, 120 - 100 = 20, and credit notes mirror this with negative signs:
// -120 against -100 gives -20.
const Jakotapaus kJaot[] = {
    {"whole open amount", 100, 100, 0, "", 100, "10.3.2025", 0, 0, 0},
    {"80 of 100", 100, 100, 0, "", 80, "10.3.2025", 20, 0, 0},
    {"98 by the discount date", 100, 100, 98, "10.3.2025", 98, "9.3.2025", 0, 2, 0},
    {"98 after the discount date", 100, 100, 98, "10.3.2025", 98, "11.3.2025", 2, 0, 0},
    {"97 short of more than the discount", 100, 100, 98, "10.3.2025", 97, "9.3.2025", 3, 0, 0},
    {"99 within the discount", 100, 100, 98, "10.3.2025", 99, "10.3.2025", 0, 1, 0},
    {"120 of 100", 100, 100, 0, "", 120, "10.3.2025", 0, 0, 20},
    {"-60 on a credit note of -100", -100, -100, 0, "", -60, "10.3.2025", -40, 0, 0},
    {"-120 on a credit note of -100", -100, -100, 0, "", -120, "10.3.2025", 0, 0, -20},
    {"cents typed beyond the cent", 100, 100, 0, "", 99.994, "10.3.2025", 0.01, 0, 0},
};

TEST(PaymentSplit, SplitsAsTheDialogProposes)
{
    for (const Jakotapaus &t : kJaot) {
        SCOPED_TRACE(t.nimi);
        RsSuoritus::Kirjattava k;
        k.tila = "1";
        k.avoinna = e(t.avoinna);
        k.laskutettu = e(t.laskutettu);
        k.kassaMk = e(t.kassaMk);
        k.kassaPvm = QString::fromUtf8(t.kassaPvm);
        // The same Raha goes to jaa() and kayttamatta(), so a sum such as 99.994 is turned into
        // money once and both work on the same figure.
        const Raha maksu = e(t.maksu);
        const Jako j = RsSuoritus::jaa(k, maksu, QString::fromUtf8(t.paiva));
        EXPECT_EQ(j.avoimeksi, e(t.avoimeksi));
        EXPECT_EQ(j.kassaAlea, e(t.kassaAlea));
        EXPECT_EQ(j.perintakuluja, e(t.perintakuluja));
        EXPECT_TRUE(j.koroksi.onNolla() && j.ennakoksi.onNolla());
        // A proposal must use the payment up. For 98 by the discount date, 100 open less 0 left
        // open less 2 discount is 98, so nothing remains unallocated.
        EXPECT_TRUE(RsSuoritus::kayttamatta(k, maksu, j).onNolla());
    }
}

// Checks kayttamatta() on parts set by hand, without jaa(). It takes the settled part of the open
// sum and the typed extras off the payment: 120 - 100 - 5 - 15 = 0. With 20 as costs it is 120 -
// 100 - 20 - 15 = -15, so a split that uses too much shows as a negative remainder and is not
// clamped to zero.
TEST(PaymentSplit, UnallocatedFollowsTheTypedParts)
{
    RsSuoritus::Kirjattava k;
    k.avoinna = e(100);
    Jako j;
    j.perintakuluja = e(5);
    j.ennakoksi = e(15);
    EXPECT_TRUE(RsSuoritus::kayttamatta(k, e(120), j).onNolla());
    j.perintakuluja = e(20);
    EXPECT_EQ(RsSuoritus::kayttamatta(k, e(120), j), e(-15));
    // A payment date that is no date cannot be compared with the discount date.
    k.kassaPvm = "10.3.2025";
    EXPECT_THROW(RsSuoritus::jaa(k, e(50), "ei päivä"), platform::VbError);
}

class PaymentEntry : public PaymentFixture {};

// Runs one ledger through five bookings in a row, so later expectations depend on earlier ones:
// the voucher numbers run 1 to 5 in booking order, and the overpayment at the end is number 5 in
// the journal. Adding or moving a booking here shifts those numbers.
TEST_F(PaymentEntry, PaymentsWithDiscountInterestAndOverpaymentLandOnTheirRows)
{
    lasku("1", "1", "101", 100);
    lasku("2", "2", "102", 100);
    lasku("3", "3", "103", 100);
    // Invoice 4 is written field by field because it needs a discount: 98 is enough until
    // 10.3.2026, which leaves at most 2 as discount.
    rivi({{"Laskuntunniste", "4"}, {"Reskontratunniste", "4"}, {"Tila", "1"}, {"Asiakasnumero", "100"},
          {"Laskunnumero", "104"}, {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", "15.3.2026"}, {"Laskutettu mk", 100.0},
          {"Avoinna mk", 100.0}, {"Kassa-mk", 98.0}, {"Kassa-ale pvm", "10.3.2026"}, {"Asiakkaan nimi", "Oy Asiakas"}});

    // The proposal unchanged.
    EXPECT_EQ(RsSuoritus::kirjaa(maksu("1", 100)), "1");
    EXPECT_EQ(tilat("Reskontratunniste = '1'"), QStringList({"3:0,00"}));
    EXPECT_EQ(kentta("1", "Suoritusta mk").toDouble(), 100);
    EXPECT_EQ(laskuri(), "1");
    // 80 of 100, then a second payment of the rest in the same run: the first stays as history.
    RsSuoritus::kirjaa(maksu("2", 80));
    EXPECT_EQ(tilat("Laskuntunniste = '2'"), QStringList({"2:20,00"}));
    EXPECT_EQ(kentta("2", "Suoritusta mk").toDouble(), 80);
    // Built only now, since the payment carries the row as it was when read; taken before the
    // booking of 80 it would still show 100 open and be refused as changed.
    RsSuoritus::Maksu toinen = maksu("2", 20);
    // Proposal and number are set to the same value, as when the user accepts the proposed voucher
    // number.
    toinen.tositeEhdotus = toinen.tositenumero = RsYleiset::VapaaSuorTosno();
    RsSuoritus::kirjaa(toinen);
    // The part-paid row turns from state 2 to 4 and keeps its 20 open as it stood, while a new row
    // with state 3 and 0 open carries the final payment.
    EXPECT_EQ(tilat("Laskuntunniste = '2'"), QStringList({"4:20,00", "3:0,00"}));
    // Row 2 still bears voucher 2 of the first payment, so the second booking did not write its
    // own number over the history.
    EXPECT_EQ(kentta("2", "Suorituksen tositenumero").toString(), "2");
    // 98 by the discount date: 2 discount, paid.
    RsSuoritus::kirjaa(maksu("4", 98, "9.3.2026"));
    EXPECT_EQ(tilat("Reskontratunniste = '4'"), QStringList({"3:0,00"}));
    EXPECT_EQ(kentta("4", "Suoritusta mk").toDouble(), 98);
    EXPECT_EQ(kentta("4", "Kassa-alea mk").toDouble(), 2);
    EXPECT_EQ(kentta("4", "Kassa-ale tili").toString(), "8500");
    // 120 of 100: 5 collection costs and 15 left as an advance of the customer, booked outside a
    // session; the payments journal books the 15 on the advances account.
    RsSuoritus::Maksu yli = maksu("3", 120);
    // The excess of 20 is divided by hand, 5 + 15, so that nothing of the 120 is left unallocated.
    yli.jako.perintakuluja = e(5);
    yli.jako.ennakoksi = e(15);
    QmvAloitus::gNykyinenIstunto.clear();
    RsSuoritus::kirjaa(yli);
    EXPECT_EQ(tilat("Laskuntunniste = '3'"), QStringList({"3:0,00"}));
    // The invoice row records the whole 120 received, though only 100 of it settled the invoice;
    // the other 20 shows in the journal lines below.
    EXPECT_EQ(kentta("3", "Viimeisin suoritus mk").toDouble(), 120);
    EXPECT_EQ(tilat("Tila = '7'"), QStringList({"7:-15,00"}));
    const QStringList viennit = suorituspaivakirjanViennit(database, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(viennit.contains("5: ****/2870 15,00")) << viennit.join(u'\n').toStdString();
    EXPECT_TRUE(viennit.contains("5: ****/3300 5,00")) << viennit.join(u'\n').toStdString();
    // The red -15 (the costs still 20) is refused before anything is written.
    RsSuoritus::Maksu punainen = maksu("3", 120);
    punainen.jako.ennakoksi = e(15);
    // tarkista() gives a message only when it refuses; the assertion stops the test before the
    // next line dereferences an empty result.
    ASSERT_TRUE(RsSuoritus::tarkista(punainen));
    EXPECT_TRUE(RsSuoritus::tarkista(punainen)->startsWith("Suoritusta ei ole kokonaan jaettu."));
    auto db = platform::dao::Database::open(database);
    EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
}

// Follows two advances of 100. The first covers an invoice of 60 and has 40 left; the second is
// used up on an invoice of 150. Using part of an advance closes its row as state 8 and opens a new
// state 7 row for the rest, so the remainder has to be looked up under a new identifier.
TEST_F(PaymentEntry, AdvancesCoverSixtyOrPartOfOneFiftyAndNeverMoreThanTheyHold)
{
    lasku("1", "1", "201", 60);
    lasku("2", "2", "202", 150);
    ennakko("10", 100);
    ennakko("11", 100);

    RsSuoritus::Maksu m = maksu("1", 60);
    m.vasta = vasta("10", Vastalaji::Ennakko);
    // The proposal is the smaller of what the invoice has open and what the advance holds: 60
    // against 100 here, and 100 against 150 for the second invoice.
    EXPECT_EQ(RsSuoritus::vastaEhdotus(m.rivi, *m.vasta), e(60));
    RsSuoritus::kirjaa(m);
    EXPECT_EQ(tilat("Reskontratunniste = '10'"), QStringList({"8:-40,00"}));
    // The untouched advance 11 with -100 and the new remainder row with -40; advances are kept as
    // negative open sums.
    EXPECT_EQ(tilat("Tila = '7'"), QStringList({"7:-100,00", "7:-40,00"}));
    EXPECT_EQ(tilat("Laskuntunniste = '1'"), QStringList({"3:0,00"}));
    EXPECT_EQ(kentta("1", "Vapaa teksti").toString(), "Kirjattu ensulla 60");

    RsSuoritus::Maksu iso = maksu("2", 150);
    iso.vasta = vasta("11", Vastalaji::Ennakko);
    iso.maksu = RsSuoritus::vastaEhdotus(iso.rivi, *iso.vasta);
    EXPECT_EQ(iso.maksu, e(100));
    // The split has to be made again once the sum has changed: maksu() was asked for 150, but only
    // 100 is paid, which leaves 50 open on the invoice.
    iso.jako = RsSuoritus::jaa(iso.rivi, iso.maksu, iso.paiva);
    RsSuoritus::kirjaa(iso);
    // Nothing remains of this advance, so its open sum is 0.
    EXPECT_EQ(tilat("Reskontratunniste = '11'"), QStringList({"8:0,00"}));
    EXPECT_EQ(tilat("Laskuntunniste = '2'"), QStringList({"2:50,00"}));

    // 120 against an advance of 40 left: refused, nothing written.
    const QStringList ennen = sisalto();
    RsSuoritus::Maksu liikaa = maksu("2", 50);
    // Row 12 is the remainder of advance 10, numbered after the highest identifier used so far,
    // 11.
    liikaa.vasta = vasta("12", Vastalaji::Ennakko);
    // 45 fits within the 50 still open on the invoice but exceeds the 40 of the advance, so the
    // limit that refuses it is the advance's own.
    liikaa.maksu = e(45);
    liikaa.jako = RsSuoritus::jaa(liikaa.rivi, liikaa.maksu, liikaa.paiva);
    ASSERT_TRUE(RsSuoritus::tarkista(liikaa));
    EXPECT_EQ(*RsSuoritus::tarkista(liikaa), "Ennakkosuoritusta on käytettävissä enintään 40,00 euroa");
    EXPECT_THROW(RsSuoritus::kirjaa(liikaa), Kieltaytyminen);
    EXPECT_EQ(sisalto(), ennen);
}

// Settles an invoice of 60 against a credit note of -100, booked from the invoice, from the
// invoice as a credit loss, and from the credit note. Whichever side is booked, the invoice ends
// paid and the credit note keeps -40; only the texts and the account differ.
TEST_F(PaymentEntry, CreditNotesSettleInvoicesFromEitherSideWithOrWithoutCreditLoss)
{
    struct Tapaus {
        bool hyvitykselta;
        bool luottotappio;
    };
    for (const Tapaus t : {Tapaus{false, false}, Tapaus{false, true}, Tapaus{true, false}}) {
        SCOPED_TRACE(testing::Message() << t.hyvitykselta << t.luottotappio);
        {
            auto db = platform::dao::Database::open(database);
            // Emptied on each round so that the identifiers 1 and 2 can be used again.
            db.Execute("DELETE FROM Reskontra");
        }
        lasku("1", "1", "301", 60);
        lasku("2", "2", "302", -100);
        const QString kirjattava = t.hyvitykselta ? "2" : "1", vastaTunniste = t.hyvitykselta ? "1" : "2";
        RsSuoritus::Maksu m = maksu(kirjattava, 0);
        m.vasta = vasta(vastaTunniste, Vastalaji::Hyvityslasku);
        m.vasta->luottotappio = t.luottotappio;
        m.vasta->luottotappioTili = "8600";
        m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
        // The proposal takes the sign of the row being booked: the credit note has -100 open and
        // settles -60 of it, the invoice settles 60.
        EXPECT_EQ(m.maksu, t.hyvitykselta ? e(-60) : e(60));
        m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
        RsSuoritus::kirjaa(m);
        EXPECT_EQ(tilat("Reskontratunniste = '1'"), QStringList({"3:0,00"}));
        EXPECT_EQ(tilat("Reskontratunniste = '2'"), QStringList({"2:-40,00"}));
        const QString etu = t.luottotappio ? "LUOTTOTAPPIO. " : "";
        const QString tili = t.luottotappio ? "8600" : "****";
        EXPECT_EQ(kentta("1", "Pankkitili").toString(), tili);
        EXPECT_EQ(kentta("2", "Pankkitili").toString(), tili);
        // The booked row says LASKULLA with the other's invoice number, the counter row says
        // LASKUA. So the wording tells later which of the two the payment was entered on, and it
        // swaps when the booking starts from the credit note.
        EXPECT_EQ(kentta("1", "Vapaa teksti").toString(),
                  etu + (t.hyvitykselta ? "KUITATTU LASKUA 302" : "KUITATTU LASKULLA 302"));
        EXPECT_EQ(kentta("2", "Vapaa teksti").toString(),
                  etu + (t.hyvitykselta ? "KUITATTU LASKULLA 301" : "KUITATTU LASKUA 301"));
        // The credit note's payment is negative from either side, since it moves its open sum from
        // -100 towards zero.
        EXPECT_EQ(kentta("2", "Viimeisin suoritus mk").toDouble(), -60);
        auto db = platform::dao::Database::open(database);
        EXPECT_TRUE(RsRivit::tarkistaRivit(db).isEmpty());
    }
}

// Two payments are prepared and the ledger is changed before they are booked. Each carries the row
// as shown to the user, and kirjaa() must notice the difference instead of booking on the old
// figures.
TEST_F(PaymentEntry, ARowOrCounterRowChangedSinceShownBooksNothing)
{
    lasku("1", "1", "401", 100);
    ennakko("10", 30);
    const RsSuoritus::Maksu vanha = maksu("1", 50);
    RsSuoritus::Maksu ensulla = maksu("1", 30);
    ensulla.vasta = vasta("10", Vastalaji::Ennakko);
    // Another workstation books on both meanwhile.
    RsSuoritus::kirjaa(maksu("1", 10));
    {
        auto db = platform::dao::Database::open(database);
        // The advance shrinks from 30 to 20 while the prepared payment still counts on 30.
        db.Execute("UPDATE Reskontra SET [Avoinna mk] = -20 WHERE Reskontratunniste = '10'");
    }
    const QStringList ennen = sisalto();
    const QString laskuriEnnen = laskuri();
    try {
        RsSuoritus::kirjaa(vanha);
        ADD_FAILURE() << "booked";
    } catch (const Kieltaytyminen &k) {
        // muuttunut tells a caller that the row changed after it was read, apart from the text of
        // the message.
        EXPECT_TRUE(k.muuttunut);
        EXPECT_TRUE(k.viesti.startsWith("Laskun 401 tilanne on muuttunut")) << k.viesti.toStdString();
    }
    // The invoice row is read afresh and the sum split again, so the only thing out of date is the
    // advance in vasta, and the refusal must come from that.
    ensulla.rivi = *RsSuoritus::lueKirjattava("1");
    ensulla.maksu = e(30);
    ensulla.jako = RsSuoritus::jaa(ensulla.rivi, ensulla.maksu, ensulla.paiva);
    EXPECT_THROW(RsSuoritus::kirjaa(ensulla), Kieltaytyminen);
    {
        auto db = platform::dao::Database::open(database);
        db.Execute("DELETE FROM Reskontra WHERE Reskontratunniste = '10'");
    }
    try {
        RsSuoritus::kirjaa(ensulla);
    } catch (const Kieltaytyminen &k) {
        EXPECT_EQ(k.viesti, "Sisäinen virhe: ennakkosuoritusta ei löydy kaikkien reskontratapahtumien joukosta!");
    }
    EXPECT_EQ(laskuri(), laskuriEnnen);
}

// First books once with a hook that records the name of each write, then repeats the same booking
// from the same start, failing at one recorded point after another. Each time the ledger and the
// voucher counter must be as they were before the booking.
TEST_F(PaymentEntry, AFailureAtAnyWriteOrTheCommitLeavesLedgerAndCounterAsBefore)
{
    lasku("1", "1", "501", 100);
    lasku("2", "2", "502", -30);
    RsSuoritus::kirjaa(maksu("1", 10));  // the row is now "2": the next payment makes a history row
    // This payment is prepared once and used in each round, so every round has to rebuild the rows
    // exactly as they are now: invoice 1 with 90 open after the payment of 10, credit note 2 with
    // -30.
    RsSuoritus::Maksu m = maksu("1", 45);
    m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
    m.vasta = vasta("2", Vastalaji::Hyvityslasku);
    m.maksu = e(30);
    m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
    m.jako.perintakuluja = e(0);
    QStringList kirjoitukset;
    RsRivit::kirjauksenKoeKoukku = [&](const QString &k) { kirjoitukset << k; };
    {
        const QStringList alku = sisalto();
        const QString laskuriAlku = laskuri();
        RsSuoritus::kirjaa(m);
        // The hook is global and holds a reference to a local list; it is taken off before
        // anything else is done.
        RsRivit::kirjauksenKoeKoukku = nullptr;
        auto db = platform::dao::Database::open(database);
        db.Execute("DELETE FROM Reskontra");
    }
    kirjoitukset.removeAll("tositetiedosto");  // after the commit: the booking stands
    // Guards against a loop that would pass without testing anything if the hook were no longer
    // called.
    ASSERT_GE(kirjoitukset.size(), 3);
    ASSERT_TRUE(kirjoitukset.contains("vahvistus"));
    for (int i = 0; i < kirjoitukset.size(); ++i) {
        SCOPED_TRACE(kirjoitukset.at(i).toStdString());
        {
            auto db = platform::dao::Database::open(database);
            db.Execute("DELETE FROM Reskontra");
        }
        lasku("1", "1", "501", 100);
        lasku("2", "2", "502", -30);
        // No hook during the preparation, otherwise the payment of 10 could use up the count or
        // fail itself.
        RsRivit::kirjauksenKoeKoukku = nullptr;
        RsSuoritus::kirjaa(maksu("1", 10));
        const QStringList alku = sisalto();
        const QString laskuriAlku = laskuri();
        int n = 0;
        RsRivit::kirjauksenKoeKoukku = [&](const QString &) {
            // Fails on call number i, counted from zero. The position matches the recorded list
            // because the one name removed from it comes after the commit, so it does not shift
            // those before it.
            if (n++ == i)
                throw platform::VbError(3051, "levy täynnä");
        };
        EXPECT_THROW(RsSuoritus::kirjaa(m), platform::VbError);
        RsRivit::kirjauksenKoeKoukku = nullptr;
        // Compared with the contents taken after the payment of 10, so that booking must survive
        // while nothing of the failed one remains.
        EXPECT_EQ(sisalto(), alku);
        EXPECT_EQ(laskuri(), laskuriAlku);
    }
}

// With the counter at 40 the proposal is 41, and the user types 7 instead. The row gets 7 either
// way; the counter stays at 40 when siirraLaskuriTaakse is false and drops to 7 when the flag is
// left as maksu() gives it.
TEST_F(PaymentEntry, ANumberTypedBelowTheProposalMovesTheCounterBackOnlyWhenAsked)
{
    lasku("1", "1", "601", 100);
    lasku("2", "2", "602", 100);
    {
        QFile f(company + "suortosn.oma");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("40\r\n");
    }
    RsSuoritus::Maksu m = maksu("1", 100);
    m.tositeEhdotus = "41";
    m.tositenumero = "7";
    m.siirraLaskuriTaakse = false;
    RsSuoritus::kirjaa(m);
    EXPECT_EQ(kentta("1", "Suorituksen tositenumero").toString(), "7");
    EXPECT_EQ(laskuri(), "40");
    RsSuoritus::Maksu t = maksu("2", 100);
    t.tositeEhdotus = "41";
    t.tositenumero = "7";
    RsSuoritus::kirjaa(t);
    EXPECT_EQ(laskuri(), "7");
}

// An advance is typed as a positive 50 and stored as an open sum of -50, like the other advances.
// It belongs to no invoice, hence ENSU as the number and 0 as the invoice identifier.
TEST_F(PaymentEntry, AHandEnteredAdvanceOfFiftyIsAnEnsuRowMarkedByHand)
{
    RsSuoritus::KasinEnnakko a;
    a.asiakasnumero = "100";
    a.paiva = "5.3.2026";
    a.summa = e(50);
    a.laskutettu = e(50);
    a.asiakas = {"Oy Asiakas", "", "Katu 1", "Kylä", ""};
    const QString tunniste = RsSuoritus::kirjaaEnnakko(a);
    EXPECT_EQ(tilat("Reskontratunniste = ?", {tunniste}), QStringList({"7:-50,00"}));
    EXPECT_EQ(kentta(tunniste, "Laskunnumero").toString(), "ENSU");
    EXPECT_EQ(kentta(tunniste, "Laskuntunniste").toString(), "0");
    EXPECT_EQ(kentta(tunniste, "Vapaa teksti").toString(), "-50  käsin");
    EXPECT_EQ(kentta(tunniste, "Asiakkaan nimi").toString(), "Oy Asiakas");
    a.paiva = "";
    try {
        RsSuoritus::kirjaaEnnakko(a);
        ADD_FAILURE();
    } catch (const Kieltaytyminen &k) {
        EXPECT_EQ(k.viesti, "Syötä suorituspäivä");
    }
    // A date that does not exist is refused in the same way as an empty one, with Kieltaytyminen
    // and not the VbError that jaa() throws for text that is no date.
    a.paiva = "32.3.2026";
    EXPECT_THROW(RsSuoritus::kirjaaEnnakko(a), Kieltaytyminen);
}

TEST_F(PaymentEntry, RandomBookingsKeepInvoicesAndAdvancesWhole)
{
    // A fixed seed, so a failing series can be repeated.
    std::mt19937 arpa(62);
    QMap<QString, double> laskutettu;
    for (int i = 1; i <= 20; ++i) {
        // Every fourth row is a credit note: row 4 is -160 and row 5 is 125.
        const double summa = i % 4 == 0 ? -40.0 * i : 25.0 * i;
        lasku(QString::number(i), QString::number(i), QString::number(700 + i), summa);
        laskutettu.insert(QString::number(i), summa);
    }
    ennakko("50", 100);
    ennakko("51", 55.5);
    int kirjattu = 0;
    for (int kierros = 0; kierros < 120; ++kierros) {
        auto db = platform::dao::Database::open(database);
        auto avoimet = db.OpenRecordset("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '1' OR Tila = '2'",
                                        platform::dao::dbOpenSnapshot);
        QStringList tunnisteet;
        for (; !avoimet.Eof(); avoimet.MoveNext())
            tunnisteet << avoimet.Fields[0].Value().toString();
        if (tunnisteet.isEmpty())
            break;
        const QString tunniste = tunnisteet.at(int(arpa() % tunnisteet.size()));
        RsSuoritus::Maksu m = maksu(tunniste, 0);
        const int s = m.rivi.avoinna < Raha() ? -1 : 1;
        const double magn = s * m.rivi.avoinna.luku();
        // The factor runs from 0.10 to 1.19, so the series has part payments as well as
        // overpayments of up to 19 percent; s gives the sum the sign of the row.
        m.maksu = e(s * magn * (0.1 + (arpa() % 110) / 100.0));
        m.vasta.reset();
        const int tapa = int(arpa() % 3);
        // Advances are tried only on invoices, never on credit notes. If no advance is left, the
        // random sum above stands and the payment is booked without a counter row.
        if (tapa == 1 && s > 0) {
            auto ens = db.OpenRecordset("SELECT Reskontratunniste FROM Reskontra WHERE Tila = '7'", platform::dao::dbOpenSnapshot);
            if (!ens.Eof()) {
                m.vasta = vasta(ens.Fields[0].Value().toString(), Vastalaji::Ennakko);
                m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
            }
        } else if (tapa == 2) {
            // A counter row must have the opposite sign: credit notes for an invoice, invoices for
            // a credit note.
            auto vastat = db.OpenRecordset(QStringLiteral("SELECT Reskontratunniste FROM Reskontra WHERE (Tila = '1' OR "
                                                          "Tila = '2') AND [Avoinna mk] ") +
                                               (s > 0 ? "< 0" : "> 0"),
                                           platform::dao::dbOpenSnapshot);
            if (!vastat.Eof()) {
                m.vasta = vasta(vastat.Fields[0].Value().toString(), Vastalaji::Hyvityslasku);
                m.maksu = RsSuoritus::vastaEhdotus(m.rivi, *m.vasta);
            }
        }
        m.jako = RsSuoritus::jaa(m.rivi, m.maksu, m.paiva);
        // Turns an invoice's excess into a new advance, so the pool of advances grows during the
        // run and later rounds can draw on it. A credit note's excess stays as costs.
        if (!m.jako.perintakuluja.onNolla() && s > 0 && !m.vasta) {
            m.jako.ennakoksi = m.jako.perintakuluja;
            m.jako.perintakuluja = Raha();
        }
        m.tositeEhdotus = m.tositenumero = RsYleiset::VapaaSuorTosno();
        // A few cents open times a small factor can come to zero, and there is nothing to book
        // then.
        if (m.maksu.onNolla())
            continue;
        try {
            RsSuoritus::kirjaa(m);
        } catch (const Kieltaytyminen &k) {
            // No one else books here and the row was read in this same round, so any refusal is a
            // failure.
            ADD_FAILURE() << k.viesti.toStdString();
            break;
        }
        ++kirjattu;
    }
    // Makes sure the series did real work and did not end after a few rounds.
    EXPECT_GT(kirjattu, 25);
    // 155.5 is the sum of the two advances at the start, 100 + 55.5.
    tarkistaEhjyys(laskutettu, 155.5);
}

}  // namespace
