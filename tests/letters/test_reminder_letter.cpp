// The reminder letter's page lines: the blocks, the table of overdue invoices with interest and fee,
// the texts, the filler to the footer and the continuation pages.
#include "letters/reminder_letter.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using namespace KarhueKirje;
using VareZevYht2::Raha;

// Splits the written bytes into lines without their CR LF ends. Splitting at the line feed leaves
// one empty piece after the last one, so the takeLast() check shows that the output ends with a
// line feed, and drops that piece. A line without its CR is reported but still loses its last
// byte.
QList<QByteArray> riveina(const QByteArray &tavut)
{
    QList<QByteArray> rivit = tavut.split('\n');
    EXPECT_TRUE(rivit.takeLast().isEmpty());
    for (QByteArray &r : rivit) {
        EXPECT_TRUE(r.endsWith('\r'));
        r.chop(1);
    }
    return rivit;
}

// Left-aligned field of exactly n bytes: short text is padded and long text is cut. A width of
// zero or less gives nothing, which is how a dropped column looks in the expected lines.
QByteArray va(const QByteArray &s, int n) { return n <= 0 ? QByteArray() : s.leftJustified(n, ' ', true); }
// Right-aligned counterpart for amounts and counts; text that is too long keeps its first n bytes.
QByteArray oi(const QByteArray &s, int n) { return n <= 0 ? QByteArray() : s.rightJustified(n, ' ', true); }

// Baseline settings that the tests copy and alter. The widths add up to 94, the figure the
// expected lines are built on. Of the nine texts the first and the last are filled, so a test can
// see where the texts start and where they end.
Kirjeasetukset asetukset()
{
    Kirjeasetukset a;
    a.leveydet = {4, 9, 11, 11, 11, 6, 9, 12, 21};
    a.tekstit = {QStringLiteral("Ylläolevat laskunne"), QString(), QString(), QString(), QString(),
                 QString(),                           QString(), QString(), QStringLiteral("loppu")};
    a.kasittelypaiva = QStringLiteral("15.4.2026");
    a.kasittelypaivana = QDate(2026, 4, 15);
    a.korkoprosentti = QStringLiteral("7,5");
    a.korko = 7.5;
    a.perintakulut = Raha::senteista(500);
    // The blanks around the name must be trimmed away: the expected line has the name straight
    // after its control code.
    a.ylaosanTeksti1 = QStringLiteral("  Laskuttaja Oy ");
    a.osoite = QStringLiteral("Katu 1");
    a.paikka = QStringLiteral("00100 HELSINKI");
    a.puh1 = QStringLiteral("09 123");
    a.lyTunnus = QStringLiteral("1234567-8");
    a.pankit = {QStringLiteral("Pankki FI12 3456"), QString(), QString()};
    a.sahkoposti = QStringLiteral("myynti@laskuttaja.fi");
    return a;
}

// Without karhu the row carries an invalid QVariant, which the letter prints as reminder "1."; a
// stored 1 prints as "2.". The strings are copied here, so a caller may pass a pointer into a
// temporary QByteArray.
Laskurivi rivi(const char *numero, const char *erapaiva, qint64 sentit, QVariant karhu = {})
{
    return {QString::fromLatin1(numero), QStringLiteral("1.3.2026"), QString::fromLatin1(erapaiva), QStringLiteral("13"),
            karhu, Raha::senteista(sentit)};
}

Kirje kirje(QList<Laskurivi> rivit)
{
    Kirje k;
    k.nimi = QStringLiteral("Asiakas Öy");
    k.osoite = QStringLiteral("Tie 2");
    k.paikka = k.postinumeronPaikka = QStringLiteral("00200 ESPOO");
    k.asiakasnumero = QStringLiteral("100");
    k.rivit = std::move(rivit);
    return k;
}

// Returns the first match from alkaen on, or -1. The first two bytes of a body line are its
// control code, so "31" finds the interest line, and " 8" finds the table heading before the
// totals line that shares the code.
qsizetype indeksi(const QList<QByteArray> &rivit, const QByteArray &alku, qsizetype alkaen = 0)
{
    for (qsizetype i = alkaen; i < rivit.size(); ++i)
        if (rivit[i].startsWith(alku))
            return i;
    return -1;
}

// Compares the letter byte for byte down to its first text, then checks the filler and the footer
// by their distance from the "31" line. Ä, ä and Ö are expected as the DOS code page bytes 0x8E,
// 0x84 and 0x99. When editing these literals, split the string if a digit or a letter from a to f
// follows a hex escape, as the escape would swallow it.
TEST(ReminderLetter, OneInvoiceLetterLineByLine)
{
    eKirje::Tulostevirta virta;
    const Summat s = kirjoitaKirje(virta, asetukset(), kirje({rivi("1001", "5.4.2026", 10000, QStringLiteral("1"))}));
    EXPECT_EQ(s.avoinna, Raha::senteista(10000));
    // Ten days at 7,5 % on 100,00 give 0,2055 on a 365-day year and 0,2083 on a 360-day one; both
    // round to 21 cents. The returned total of 100,21 leaves out the fee, while the totals line on
    // the page includes it and shows 105,21.
    EXPECT_EQ(s.korko, Raha::senteista(21));
    EXPECT_EQ(s.yhteensa, Raha::senteista(10021));

    const QList<QByteArray> r = riveina(virta.tavut());
    const int T = 94;
    const QList<QByteArray> alku = {
        "EPLKFI00200   100" + QByteArray(63, ' '),
        "10" + va("Laskuttaja Oy", 33),
        " 0" + va("", 33),
        " 0" + va("Katu 1", 33),
        " 0" + va("00100 HELSINKI", 33),
        "EPL8DEFF",
        "20" + va("Asiakas \x99y", 33),
        " 0" + va("", 33),
        " 0" + va("Tie 2", 33),
        " 0" + va("", 33),
        " 0" + va("00200 ESPOO", 33),
        "50" + va("MAKSUMUISTUTUS", 34),
        " 0", " 0", " 0",
        " 0" + va("P\x8eIV\x8eYS 15.4.2026", 34),
        " 0" + va("AS.NRO  100", 34),
        "31" + va("VIIV\x8eSTYSKORKO:7,5 %", 34),
        " 1" + QByteArray(T, '-'),
        " 8" + va("", 4) + va("Lasku", 9) + va("Laskupvm", 11) + va("Er\x84p\x84iv\x84", 11) + oi("Avoinna", 11) +
            oi("Ylipv", 6) + oi("Korko", 9) + oi("Korko+avoin", 12) + oi("Viitenumero", 21),
        " 1" + va("2.", 4) + va("1001", 9) + va("1.3.2026", 11) + va("5.4.2026", 11) + oi("100,00", 11) + oi("10", 6) +
            oi("0,21", 9) + oi("100,21", 12) + oi("13", 21),
        " 1" + va("Huomautusmaksu", 14) + oi("", 61 - 14) + oi("5,00", 12),
        " 1" + QByteArray(T, '-'),
        " 8" + QByteArray(35, ' ') + oi("100,00", 11) + QByteArray(6, ' ') + oi("0,21", 9) + oi("105,21", 12) +
            QByteArray(21, ' '),
        " 1",
        " 1Yll\x84olevat laskunne",
    };
    // This has to be an ASSERT, because the loop below indexes r up to the size of alku.
    ASSERT_GE(r.size(), alku.size());
    for (qsizetype i = 0; i < alku.size(); ++i)
        EXPECT_EQ(r[i], alku[i]) << "line " << i;
    // The fee line is left out here: it ends with the Korko+avoin column, at 61 + 12 = 73
    // characters, and has no padding for the reference column.
    for (qsizetype i : {19, 20, 22, 23})
        EXPECT_EQ(r[i].size(), T + 2) << "line " << i;

    // The body fills 40 counted lines (the fee line is not counted), then the dashes and the footer.
    const qsizetype kanava3 = indeksi(r, "31");
    // From the "31" line to the last filler line there are 41 lines, and without the fee line that
    // makes the 40 counted ones. One dash line and four closing lines follow.
    ASSERT_EQ(r.size(), kanava3 + 41 + 1 + 4);
    EXPECT_EQ(r[kanava3 + 41], " 1" + QByteArray(T, '-'));
    EXPECT_EQ(r[kanava3 + 40], " 1");
    EXPECT_EQ(r[kanava3 + 16], " 1loppu");
    EXPECT_EQ(r[kanava3 + 42], " 0" + va("Katu 1", 25) + " " + va("Pankkiyhteys:", 25) + " " + va("1234567-8", 25));
    EXPECT_EQ(r[kanava3 + 43], " 0" + va("00100 HELSINKI", 25) + " " + va("Pankki FI12 3456", 25) + " " +
                                   va("myynti@laskuttaja.fi", 25));
    EXPECT_EQ(r[kanava3 + 44], " 0" + va("09 123", 25) + " " + va("", 25) + " " + va("", 25));
}

// Interest days run from the due date to 15.4.2026 and do not go below zero: 20.4. would give -5
// but counts as 0. The negative amount is 14 days past due and still bears no interest, so its
// total stays at -50,00.
TEST(ReminderLetter, RowAmountsAndTheirEdges)
{
    const Kirjeasetukset a = asetukset();
    const struct {
        const char *nimi;
        Laskurivi rivi;
        int paivia;
        qint64 korko, yhteensa;
    } tapaukset[] = {
        {"10 days, 100,00 at 7,5 %", rivi("1", "5.4.2026", 10000), 10, 21, 10021},
        {"due on the processing date", rivi("2", "15.4.2026", 10000), 0, 0, 10000},
        {"not yet due", rivi("3", "20.4.2026", 10000), 0, 0, 10000},
        {"no due date", rivi("4", "", 10000), 0, 0, 10000},
        {"advance payment", rivi("5", "1.4.2026", -5000), 14, 0, -5000},
    };
    for (const auto &t : tapaukset) {
        const Riviarvot r = riviarvot(t.rivi, a);
        EXPECT_EQ(r.paivia, t.paivia) << t.nimi;
        EXPECT_EQ(r.korko, Raha::senteista(t.korko)) << t.nimi;
        EXPECT_EQ(r.yhteensa, Raha::senteista(t.yhteensa)) << t.nimi;
    }
}

TEST(ReminderLetter, WidthsAndFee)
{
    // A width of 0 drops its column; no fee writes no fee line.
    Kirjeasetukset a = asetukset();
    // Leaving out the 6 of Ylipv and the 21 of Viitenumero takes the table from 94 to 67
    // characters.
    a.leveydet = {4, 9, 11, 11, 11, 0, 9, 12, 0};
    a.perintakulut = Raha();
    eKirje::Tulostevirta virta;
    kirjoitaKirje(virta, a, kirje({rivi("1001", "5.4.2026", 10000)}));
    QList<QByteArray> r = riveina(virta.tavut());
    const qsizetype otsikot = indeksi(r, " 8");
    EXPECT_EQ(r[otsikot], " 8" + va("", 4) + va("Lasku", 9) + va("Laskupvm", 11) + va("Er\x84p\x84iv\x84", 11) +
                              oi("Avoinna", 11) + oi("Korko", 9) + oi("Korko+avoin", 12));
    EXPECT_EQ(r[otsikot + 1].size(), 2 + 67);
    EXPECT_EQ(indeksi(r, " 1Huomautusmaksu"), -1);
    EXPECT_EQ(r[otsikot + 2], " 1" + QByteArray(67, '-'));

    // A total width of 0: empty dash, heading, row and totals lines.
    a.leveydet = {};
    eKirje::Tulostevirta tyhja;
    kirjoitaKirje(tyhja, a, kirje({rivi("1001", "5.4.2026", 10000)}));
    r = riveina(tyhja.tavut());
    const qsizetype k3 = indeksi(r, "31");
    // The fee is still zero from above, so no fee line comes between the row and the second dash
    // line. Each line keeps its control code even with nothing to print.
    EXPECT_EQ(r.mid(k3 + 1, 5), (QList<QByteArray>{" 1", " 8", " 1", " 1", " 8"}));
}

// Invoices 1001 to 1027 fill the first page, 1028 to 1091 the second, and 1092 stands alone on the
// third: 27 + 64 + 1 = 92. That is the smallest count that opens a third page, and the invoice
// numbers beside each continuation line show where the pages break.
TEST(ReminderLetter, ContinuationPagesAfter27AndThen64Rows)
{
    Kirjeasetukset a = asetukset();
    a.jatkosivut = true;
    QList<Laskurivi> rivit;
    for (int i = 1; i <= 92; ++i)
        rivit << rivi(QByteArray::number(1000 + i).constData(), "5.4.2026", 100);
    eKirje::Tulostevirta virta;
    const Summat s = kirjoitaKirje(virta, a, kirje(rivit));
    EXPECT_EQ(s.avoinna, Raha::senteista(9200));
    const QList<QByteArray> r = riveina(virta.tavut());

    const QByteArray jatko = "11" + va("... jatkoa edelliselt\x84 sivulta", 42);
    const qsizetype eka = r.indexOf(jatko);
    // indexOf() gives -1 when the line is absent, so this also protects the r[eka - 1] below.
    ASSERT_GT(eka, 0);
    EXPECT_TRUE(r[eka - 1].startsWith(" 1" + va("1.", 4) + va("1027", 9))) << r[eka - 1].constData();
    EXPECT_EQ(r[eka + 1], "EPL80068");
    EXPECT_TRUE(r[eka + 2].startsWith(" 1" + va("1.", 4) + va("1028", 9)));
    const qsizetype toka = r.indexOf(jatko, eka + 1);
    ASSERT_GT(toka, 0);
    EXPECT_TRUE(r[toka - 1].startsWith(" 1" + va("1.", 4) + va("1091", 9)));
    EXPECT_TRUE(r[toka + 2].startsWith(" 1" + va("1.", 4) + va("1092", 9)));
    EXPECT_EQ(r.indexOf(jatko, toka + 1), -1);

    // The last page fills to 75 counted lines before the footer: continuation line, one row, fee,
    // dashes, totals, empty, nine texts, then the filler.
    EXPECT_EQ(r.size(), toka + 1 + 75 + 1 + 1 + 4);
    EXPECT_EQ(r[toka + 1 + 75 + 1], " 1" + QByteArray(94, '-'));
}

// Empty or non-numeric box text counts as 0. So does a negative width in the total: 4 + 0 + 1 = 5,
// not 2.
TEST(ReminderLetter, WidthBoxesAndTheirTotal)
{
    EXPECT_EQ(sarakkeenLeveys(QStringLiteral("12")), 12);
    EXPECT_EQ(sarakkeenLeveys(QStringLiteral("")), 0);
    EXPECT_EQ(sarakkeenLeveys(QStringLiteral("abc")), 0);
    EXPECT_EQ(kokonaisleveys({4, 9, 11, 11, 11, 6, 9, 12, 21}), 94);
    EXPECT_EQ(kokonaisleveys({4, -3, 0, 0, 0, 0, 0, 0, 1}), 5);
}

}  // namespace
