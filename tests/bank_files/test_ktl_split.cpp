// The split of a payment over its invoice: every rule by example, the sums over random cases, and
// the edges of the amounts.
#include "bank_files/ktl_split.h"

#include <gtest/gtest.h>

#include <random>

using RsKTL::Jako;
using RsKTL::JakoAsetukset;
using RsKTL::JakoLasku;
using RsKTL::Raha;

namespace {

// Table amounts are written in euros and turned into Raha here, so results are compared as Raha
// and not as doubles.
Raha e(double euroa)
{
    return Raha::luvusta(euroa);
}

// Day first, then month, with the year fixed at 2024: pv(5, 3) is 5 March.
QDate pv(int paiva, int kuu)
{
    return QDate(2024, kuu, paiva);
}

// The billed amount starts equal to the open one. With the default due date and the 7 days of
// korko(), a payment on 8 March is still on time and one on 18 March counts as 10 days late.
JakoLasku lasku(double avoinna, const QDate &erapaiva = pv(1, 3))
{
    JakoLasku l;
    l.avoinna = e(avoinna);
    l.laskutettu = e(avoinna);
    l.erapaiva = erapaiva;
    return l;
}

// kassaMk is the sum that settles the invoice within the discount time, not the discount itself:
// 98 on 100 open gives a discount of 2. The due date moves to 31 March so that payments around 10
// March are not late as well.
JakoLasku kassaAleLasku(double avoinna, const QDate &kassaAlePvm, double kassaMk)
{
    JakoLasku l = lasku(avoinna, pv(31, 3));
    l.kassaAle = true;
    l.kassaAlePvm = kassaAlePvm;
    l.kassaMk = e(kassaMk);
    return l;
}

// Interest on: due tolerance 7, 10 %, no collection costs, no small-overpayment limit.
JakoAsetukset korko(bool peritaan = true)
{
    JakoAsetukset a;
    a.erapaivaToleranssi = 7;
    a.korkoPeritaan = peritaan;
    a.korkoprosentti = 10;
    return a;
}

// The rows fill this struct by position, and the last six fields are all doubles, so a swapped
// pair still compiles and only shows as a wrong expectation.
struct Jakoehto {
    const char *nimi;
    double maksettu;
    JakoLasku lasku;
    QDate maksupaiva;
    JakoAsetukset asetukset;
    // S, K, Y, P, E, A
    double s, k, y, p, en, a;
};

// A shortfall has to be under a limit, not equal to it: 0.50 short is written off with a limit of
// 1.00 but stays open with 0.50. Passing one limit is enough: with 5 euros and 2 % of 1000, that
// is 20.00, 19.99 short is written off and 20.00 is not.
JakoAsetukset raja(double euro, double pros = 0)
{
    JakoAsetukset a;
    a.rajaEuro = euro;
    a.rajaPros = pros;
    return a;
}

JakoAsetukset markka()
{
    JakoAsetukset a;
    a.markka = true;
    return a;
}

// Built on korko(), as the small remainder is what is left after interest: 1003 on 1000 leaves
// 3.00 over, interest takes 2.74, and the last 0.26 is under 1.00 and joins it.
JakoAsetukset pieniYlimaksu(double raja)
{
    JakoAsetukset a = korko();
    a.pieniYlimaksu = raja;
    return a;
}

JakoAsetukset ylikoroksi()
{
    JakoAsetukset a;
    a.ylimenevaYlikoroksi = true;
    return a;
}

// Days allowed after the discount date: with 2, a date of 10 March still gives the discount on 12
// March but not on 13 March.
JakoAsetukset kassapaivat(int paivia)
{
    JakoAsetukset a;
    a.kassapaivaToleranssi = paivia;
    return a;
}

// Interest stays on because it is served before the costs: of 4.00 over, 2.74 goes to interest and
// only 1.26 is left for costs of 5.
JakoAsetukset perintakulut(double kulut)
{
    JakoAsetukset a = korko();
    a.perintakulut = kulut;
    return a;
}

JakoLasku laskutettu(double avoinna, double laskutettu)
{
    JakoLasku l = lasku(avoinna);
    l.laskutettu = e(laskutettu);
    return l;
}

JakoLasku osittainMaksettu()
{
    // Billed 100,00 with 98,00 in the discount time; 50,00 of it paid already.
    return kassaAleLasku(50, pv(10, 3), 98);
}

// In each row the payment equals S+Y+P+E and the open amount equals S+K+A, except where the markka
// tolerance evens out an overpayment: 100.02 on 100 gives S 100 and K -0.02. Keep this in mind
// when adding rows.
const Jakoehto kJakoehdot[] = {
    {"tasan", 100, lasku(100), pv(5, 3), {}, 100, 0, 0, 0, 0, 0},
    {"vajaus alle rajan kuitataan", 99.50, lasku(100), pv(5, 3), raja(1.00), 99.50, 0.50, 0, 0, 0, 0},
    {"vajaus rajan kokoinen jaa avoimeksi", 99.50, lasku(100), pv(5, 3), raja(0.50), 99.50, 0, 0, 0, 0, 0.50},
    {"prosenttiraja 2 % tuhannesta", 980.01, laskutettu(1000, 1000), pv(5, 3), raja(5, 2), 980.01, 19.99, 0, 0, 0, 0},
    {"prosenttiraja ei ylity tasan", 980.00, laskutettu(1000, 1000), pv(5, 3), raja(5, 2), 980, 0, 0, 0, 0, 20},
    {"myohassa korko ja ennakko", 1005, lasku(1000), pv(18, 3), korko(), 1000, 0, 2.74, 0, 2.26, 0},
    {"myohassa korko pois", 1005, lasku(1000), pv(18, 3), korko(false), 1000, 0, 0, 0, 5, 0},
    {"ajallaan ei korkoa", 1005, lasku(1000), pv(8, 3), korko(), 1000, 0, 0, 0, 5, 0},
    {"myohassa perintakulut", 1010, lasku(1000), pv(18, 3), perintakulut(5), 1000, 0, 2.74, 5, 2.26, 0},
    {"perintakulut rajaavat", 1004, lasku(1000), pv(18, 3), perintakulut(5), 1000, 0, 2.74, 1.26, 0, 0},
    {"korkoa jaava pieni loppu korkoon", 1003, lasku(1000), pv(18, 3), pieniYlimaksu(1.00), 1000, 0, 3, 0, 0, 0},
    {"korko suurempi kuin ylimaksu", 1002, lasku(1000), pv(18, 3), korko(), 1000, 0, 2, 0, 0, 0},
    {"pieni ylimaksu ajallaan", 50.03, lasku(50), pv(5, 3), pieniYlimaksu(1.00), 50, 0, 0.03, 0, 0, 0},
    {"ylimaksu rajan yli ajallaan", 51.01, lasku(50), pv(5, 3), pieniYlimaksu(1.00), 50, 0, 0, 0, 1.01, 0},
    {"ylimeneva aina ylikoroksi", 120, lasku(100), pv(5, 3), ylikoroksi(), 100, 0, 20, 0, 0, 0},
    {"kassa-ale ajassa", 98, kassaAleLasku(100, pv(10, 3), 98), pv(12, 3), kassapaivat(2), 98, 2, 0, 0, 0, 0},
    {"kassa-ale myohassa", 98, kassaAleLasku(100, pv(10, 3), 98), pv(13, 3), kassapaivat(2), 98, 0, 0, 0, 0, 2},
    {"kassa-ale ja ylimaksu", 99, kassaAleLasku(100, pv(10, 3), 98), pv(10, 3), {}, 98, 2, 0, 0, 1, 0},
    {"kassa-ale ja vajaus", 97, kassaAleLasku(100, pv(10, 3), 98), pv(10, 3), {}, 97, 0, 0, 0, 0, 3},
    {"yli avoimen kassa-ale myohassa", 101, kassaAleLasku(100, pv(10, 3), 98), pv(13, 3), {}, 100, 0, 0, 0, 1, 0},
    {"tyhja kassa-mk ei kuittaa laskua", 60, kassaAleLasku(100, pv(10, 3), 0), pv(10, 3), {}, 60, 0, 0, 0, 0, 40},
    {"osittain maksettu ei saa alennusta", 48, osittainMaksettu(), pv(10, 3), {}, 48, 0, 0, 0, 0, 2},
    {"kassa-ale markkoina ja toleranssi", 98.02, kassaAleLasku(100, pv(10, 3), 98), pv(10, 3), markka(), 98, 1.98, 0,
     0, 0, 0},
    {"erapaiva ei ole paivays", 1005, lasku(1000, QDate()), pv(18, 3), korko(), 1000, 0, 0, 0, 5, 0},
    {"markka vajaa", 99.97, lasku(100), pv(5, 3), markka(), 99.97, 0.03, 0, 0, 0, 0},
    {"markka yli", 100.02, lasku(100), pv(5, 3), markka(), 100, -0.02, 0, 0, 0, 0},
    {"markka neljan sentin ero", 99.96, lasku(100), pv(5, 3), markka(), 99.96, 0, 0, 0, 0, 0.04},
    {"sentti", 0.01, lasku(100), pv(5, 3), {}, 0.01, 0, 0, 0, 0, 99.99},
    {"avoinna nolla", 25, lasku(0), pv(5, 3), {}, 0, 0, 0, 0, 25, 0},
    {"avoinna nolla myohassa", 25, lasku(0), pv(18, 3), korko(), 0, 0, 0, 0, 25, 0},
};

class Jakosaannot : public testing::TestWithParam<Jakoehto> {};

// Cases are numbered by their place in the table, so the row's own name is printed on failure; a
// row added in the middle shifts the numbers after it.
TEST_P(Jakosaannot, SplitsAsTheRulesSay)
{
    const Jakoehto &t = GetParam();
    const Jako odotettu{e(t.s), e(t.k), e(t.y), e(t.p), e(t.en), e(t.a)};
    EXPECT_EQ(RsKTL::jaaSuoritus(e(t.maksettu), t.lasku, t.maksupaiva, t.asetukset), odotettu) << t.nimi;
}

INSTANTIATE_TEST_SUITE_P(Esimerkit, Jakosaannot, testing::ValuesIn(kJakoehdot));

// 1000 at 10 % for 10 days of a 365-day year is 2.7397, rounded to 2.74.
TEST(KTLjako, InterestIsCountedFromCentsAndRoundedOnce)
{
    EXPECT_EQ(RsKTL::viivastyskorko(e(1000), 10, 10), e(2.74));
    // 0,005 exactly half: away from zero.
    EXPECT_EQ(RsKTL::viivastyskorko(Raha::senteista(36500), 0.5, 1), Raha::senteista(1));
    // A negative factor gives zero, not negative interest.
    EXPECT_EQ(RsKTL::viivastyskorko(e(1000), -10, 10), Raha());
}

TEST(KTLjako, LargestAmountsStayExact)
{
    const Raha iso = Raha::senteista(9999999999999);
    const Jako tasan = RsKTL::jaaSuoritus(iso, lasku(0), pv(5, 3), {});
    EXPECT_EQ(tasan.ensuksi, iso);
    JakoLasku l;
    l.avoinna = iso;
    l.laskutettu = iso;
    // The tiny percentage of this huge sum is still about 100 euros, so one cent short is written
    // off by the percentage limit alone, the euro limit being 0.
    const Jako vajaa = RsKTL::jaaSuoritus(iso - Raha::senteista(1), l, pv(5, 3), raja(0, 0.0000001));
    EXPECT_EQ(vajaa.suoritusta, iso - Raha::senteista(1));
    EXPECT_EQ(vajaa.kassaAleksi, Raha::senteista(1));
    EXPECT_EQ(RsKTL::jaaSuoritus(iso, l, pv(5, 3), {}).suoritusta, iso);
}

// Random open amounts, payments, dates and settings: the parts add up to the cent and none is
// negative, except under the markka tolerance, which evens out an overpayment of under 4 cents.
TEST(KTLjako, PartsAlwaysAddUp)
{
    // The fixed seed repeats the same cases on each run with the same standard library. Adding,
    // removing or reordering a draw changes the cases that follow.
    std::mt19937_64 arpa(20240318);
    auto luku = [&](qint64 alku, qint64 loppu) { return std::uniform_int_distribution<qint64>(alku, loppu)(arpa); };
    for (int kierros = 0; kierros < 20000; ++kierros) {
        JakoAsetukset a;
        a.markka = luku(0, 3) == 0;
        a.rajaEuro = double(luku(0, 1000)) / 100;
        a.rajaPros = double(luku(0, 5));
        a.erapaivaToleranssi = int(luku(0, 10));
        a.kassapaivaToleranssi = int(luku(0, 5));
        a.korkoPeritaan = luku(0, 1) == 1;
        a.korkoprosentti = double(luku(0, 200)) / 10;
        if (luku(0, 1) == 1)
            a.pieniYlimaksu = double(luku(0, 500)) / 100;
        a.perintakulut = double(luku(0, 1000)) / 100;
        a.ylimenevaYlikoroksi = luku(0, 5) == 0;
        // A quarter of the invoices have 0 to 10 cents open, where limits and tolerances matter
        // most.
        const qint64 o = luku(0, 3) == 0 ? luku(0, 10) : luku(0, 200000);
        JakoLasku l;
        l.avoinna = Raha::senteista(o);
        l.laskutettu = Raha::senteista(o + luku(0, 5000));
        if (luku(0, 4) > 0)
            l.erapaiva = pv(1, 3).addDays(luku(-60, 60));
        l.kassaAle = luku(0, 1) == 1;
        if (l.kassaAle && luku(0, 5) > 0)
            l.kassaAlePvm = pv(1, 3).addDays(luku(-30, 30));
        if (l.kassaAle)
            l.kassaMk = Raha::senteista(luku(0, o + 100));
        // A third of the payments land within 5 cents of the open amount, on both sides of the
        // markka tolerance. With 3 cents open this can reach -2, so sums of zero or less are
        // skipped below.
        const Raha m = Raha::senteista(luku(0, 2) == 0 ? o + luku(-5, 5) : luku(1, 250000));
        if (m <= Raha())
            continue;
        const Jako j = RsKTL::jaaSuoritus(m, l, pv(1, 3).addDays(luku(-30, 90)), a);
        SCOPED_TRACE(testing::Message() << "kierros " << kierros << " O " << o << " M " << m.sentit());
        // What the markka tolerance evened out of an overpayment: 0 elsewhere.
        const Raha tasattu = l.avoinna - (j.suoritusta + j.kassaAleksi + j.avoimeksi);
        // For 100.02 on 100 under markka, tasattu is 100 - (100 - 0.02 + 0) = 0.02, and both sides
        // come to 100.00.
        EXPECT_EQ(j.suoritusta + j.ylikoroksi + j.perintakuluksi + j.ensuksi, m - tasattu);
        if (a.markka) {
            EXPECT_GE(tasattu, Raha());
            EXPECT_LT(tasattu, Raha::senteista(4));
            EXPECT_GT(j.kassaAleksi, Raha::senteista(-4));
        } else {
            EXPECT_EQ(tasattu, Raha());
            EXPECT_GE(j.kassaAleksi, Raha());
        }
        // kassaAleksi is left out here because it may go below zero under markka; its own bounds
        // are checked above.
        for (Raha osa : {j.suoritusta, j.ylikoroksi, j.perintakuluksi, j.ensuksi, j.avoimeksi})
            EXPECT_GE(osa, Raha());
        // EXPECT failures do not end the test, so the loop stops itself after the first failing
        // round.
        if (HasFailure())
            break;
    }
}

}  // namespace
