// The invoice letter's page lines: font pairs by row width, the columns, text rows, continuation
// pages, totals with discount and rounding, the cash-discount lines and the barcode record.
#include "letters/ekirje_invoice_letter.h"

#include "foundation/reference_numbers.h"
#include "invoice_print/invoice_barcodes.h"

#include <QList>
#include <gtest/gtest.h>

namespace xmle = XmleKirje;

namespace {

using VareZevYht2::Raha;

// Splitting after a final line feed leaves one empty element, so the first check proves that the
// stream ends with a complete line. The carriage return is checked and then cut, which lets the
// tests compare bare line contents.
QList<QByteArray> laskukirjeenRivit(const QByteArray &tavut)
{
    QList<QByteArray> rivit = tavut.split('\n');
    EXPECT_TRUE(rivit.takeLast().isEmpty());
    for (QByteArray &r : rivit) {
        EXPECT_TRUE(r.endsWith('\r'));
        r.chop(1);
    }
    return rivit;
}

// Four open columns give W = 6 + 20 + 5 + 10 + 3 = 44. Closed columns get a heading too, so one
// printed by mistake would show in the heading row. The character set keeps its default; the
// expected bytes \x84 and \x94 for ä and ö further down are those of code page 850.
xmle::Kirjeasetukset laskukirjeenAsetukset()
{
    xmle::Kirjeasetukset a;
    a.leveydet = {6, 0, 20, 5, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0};
    for (int i = 0; i < xmle::kSarakkeita; ++i)
        a.otsikot[i] = QStringLiteral("O%1").arg(i);
    a.laskuteksti = QStringLiteral("LASKU");
    a.hyvityslaskuteksti = QStringLiteral("HYVITYSLASKU");
    a.nimi = QStringLiteral("Laskuttaja Oy");
    a.lyTunnus = QStringLiteral("1234567-8");
    a.iban = {QStringLiteral("FI2112345600000785"), QString(), QString()};
    a.bic = {QStringLiteral("NDEAFIHH"), QString(), QString()};
    a.viivakoodiversio = 4;
    return a;
}

xmle::Tuoterivi testirivi(qint64 sentit)
{
    xmle::Tuoterivi r;
    r.tuotenumero = QStringLiteral("T1");
    r.nimike = QStringLiteral("Ruuvi");
    r.maara = QStringLiteral("1");
    r.brutto = r.yhteensa = Raha::senteista(sentit);
    r.netto = Raha::senteista(sentit);
    return r;
}

// Total and VAT grow with the row count: each row adds 10,00, split into 8,06 and 1,94. Fifteen
// rows give 150,00 with 120,90 and 29,10. Tests that change loppusumma afterwards leave the rows
// as they are.
xmle::Lasku testilasku(int riveja)
{
    xmle::Lasku l;
    l.laskunnumero = QStringLiteral("1001");
    l.viitenumero = QStringLiteral("10016");
    l.erapaiva = QStringLiteral("30.4.2026");
    l.laskutusnimi = QStringLiteral("Asiakas Oy");
    l.laskutuspaikka = QStringLiteral("00200 ESPOO");
    for (int i = 0; i < riveja; ++i)
        l.rivit << testirivi(1000);
    l.loppusumma = Raha::senteista(1000 * riveja);
    l.alv = {{QStringLiteral("24"), Raha::senteista(806 * riveja), Raha::senteista(194 * riveja)}};
    return l;
}

// No header record is written, so index 0 is the letter's own first line and a found block has an
// index above 0.
QList<QByteArray> kirjoitaKirjeeksi(const xmle::Kirjeasetukset &a, const xmle::Lasku &l)
{
    eKirje::Tulostevirta virta(a.merkisto);
    xmle::kirjoitaLaskukirje(virta, a, l);
    return laskukirjeenRivit(virta.tavut());
}

// Returns the first match at or after alkaen, or -1. Searching for 3 finds the dash line that
// opens the table, whatever its font digit.
qsizetype laskukirjeenIndeksi(const QList<QByteArray> &rivit, const QByteArray &alku, qsizetype alkaen = 0)
{
    for (qsizetype i = alkaen; i < rivit.size(); ++i)
        if (rivit[i].startsWith(alku))
            return i;
    return -1;
}

TEST(EKirjeLaskukirje, FontPairsAndRowWidth)
{
    // The cases sit on both sides of each limit: 78 and 79, 94 and 95, 117 and 118. The width -1,
    // with no column open, takes the same pair as a narrow row.
    struct Tapaus {
        int leveys;
        char rivi, otsikko;
    } tapaukset[] = {{-1, '0', '7'}, {78, '0', '7'}, {79, '1', '8'}, {94, '1', '8'},
                     {95, '2', '2'}, {117, '2', '2'}, {118, '3', '3'}, {145, '3', '3'}};
    for (const Tapaus &t : tapaukset) {
        EXPECT_EQ(xmle::fontit(t.leveys).rivi, t.rivi) << t.leveys;
        EXPECT_EQ(xmle::fontit(t.leveys).otsikko, t.otsikko) << t.leveys;
    }
    EXPECT_EQ(xmle::alvRivinFontti(78), '0');
    EXPECT_EQ(xmle::alvRivinFontti(94), '1');
    EXPECT_EQ(xmle::alvRivinFontti(117), '2');
    EXPECT_EQ(xmle::alvRivinFontti(118), '3');
    // The width is the sum of the open columns plus one blank between neighbours: 10 + 20 + 1 =
    // 31. With none open the formula gives 0 - 1 = -1.
    EXPECT_EQ(xmle::rivinLeveys(xmle::Leveydet{}), -1);
    EXPECT_EQ(xmle::rivinLeveys(xmle::Leveydet{77}), 77);
    EXPECT_EQ(xmle::rivinLeveys(xmle::Leveydet{10, 0, 20}), 31);
}

TEST(EKirjeLaskukirje, FifteenRowsBreakAfterFourteenAndFillThePage)
{
    const xmle::Kirjeasetukset a = laskukirjeenAsetukset();
    const QList<QByteArray> r = kirjoitaKirjeeksi(a, testilasku(15));
    const qsizetype taulu = laskukirjeenIndeksi(r, "3");
    ASSERT_GT(taulu, 0);
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(r[taulu + 3 + i].startsWith(" 0T1")) << i;
    // The rows start 3 lines after the table's first dash line, so k is the line after the
    // fourteenth row. The page break is checked from there by fixed offsets, and one added line
    // would shift all of them.
    const qsizetype k = taulu + 3 + 14;
    // W = 6 + 20 + 5 + 10 + 3 = 44: row font "0", heading font "7".
    EXPECT_EQ(r[k], QByteArray(" 0"));
    // The carried sum is 14 rows of 10,00. Its label takes 7 of the 34 characters before the sum
    // column: 6 + 1 + 20 + 1 + 5 + 1.
    EXPECT_EQ(r[k + 1], QByteArray(" 7SIIRTO:") + QByteArray(27, ' ') + QByteArray("    140,00 "));
    EXPECT_EQ(r[k + 2], QByteArray("10") + QByteArray(42, ' ') + QByteArray("LASKU 1001").leftJustified(34));
    EXPECT_EQ(r[k + 3], QByteArray(" 0") + QByteArray(42, ' ') + QByteArray("SIVU       2").leftJustified(34));
    EXPECT_EQ(r[k + 4], QByteArray(" 0"));
    EXPECT_EQ(r[k + 5], QByteArray("EPL89822"));
    EXPECT_EQ(r[k + 6], QByteArray(" 0") + QByteArray(44, '-'));
    EXPECT_EQ(r[k + 7], r[taulu + 1]);
    // The new page repeats the carry line under its headings before the fifteenth row, and the
    // final sum of 150,00 includes it.
    EXPECT_EQ(r[k + 9], r[k + 1]);
    EXPECT_TRUE(r[k + 10].startsWith(" 0T1"));
    // Underline, sums, blank line, total, then 48 - 2 - 12 = 34 fill lines.
    EXPECT_EQ(r[k + 11], QByteArray(" 0") + QByteArray(34, ' ') + QByteArray(10, '-') + ' ');
    EXPECT_EQ(r[k + 12], QByteArray(" 7") + QByteArray(34, ' ') + QByteArray("    150,00 "));
    EXPECT_EQ(r[k + 14], QByteArray(" 7") + (QByteArray("Loppusumma").leftJustified(15) + QByteArray("150,00").rightJustified(12)).rightJustified(44));
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(r[k + 15 + i], QByteArray(" 0")) << i;
    EXPECT_EQ(r[k + 15 + 34], QByteArray(" 0"));  // no cash-discount note
    EXPECT_EQ(r[k + 16 + 34], QByteArray(" 0120,90 ALV 24% 29,10"));
    // Searching from after the break shows that fifteen rows need one continuation page and no
    // more.
    EXPECT_EQ(laskukirjeenIndeksi(r, "EPL89822", k + 6), -1);
}

TEST(EKirjeLaskukirje, TextRowsIndentByColumnTwoElseColumnOne)
{
    xmle::Kirjeasetukset a = laskukirjeenAsetukset();
    xmle::Lasku l = testilasku(1);
    xmle::Tuoterivi teksti;
    teksti.tekstirivi = true;
    teksti.nimike = QStringLiteral("Huomautus");
    l.rivit << teksti;
    QList<QByteArray> r = kirjoitaKirjeeksi(a, l);
    // Three heading lines and one product row come before the text row, hence + 4. The test's name
    // counts columns from 1, so column two is leveydet[1].
    qsizetype rivi = laskukirjeenIndeksi(r, "3") + 4;
    // Column two is closed, so the indent is column one and its blank, 6 + 1 = 7. The name is
    // padded to end at W.
    EXPECT_EQ(r[rivi], QByteArray(" 0") + QByteArray(7, ' ') + QByteArray("Huomautus").leftJustified(44 - 7));

    a.leveydet[1] = 3;  // columns 1 and 2 open: the indent is column 2 + 1 only
    r = kirjoitaKirjeeksi(a, l);
    rivi = laskukirjeenIndeksi(r, "3") + 4;
    EXPECT_EQ(r[rivi], QByteArray(" 0") + QByteArray(4, ' ') + QByteArray("Huomautus").leftJustified(48 - 4));

    a.leveydet = {};  // W = -1: empty dash lines, text rows without a name, labels without text
    r = kirjoitaKirjeeksi(a, l);
    rivi = laskukirjeenIndeksi(r, "3");
    EXPECT_EQ(r[rivi], QByteArray("30"));
    EXPECT_EQ(r[rivi + 4], QByteArray(" 0"));
    EXPECT_EQ(r[rivi + 8], QByteArray(" 7"));  // the total line after underline, sums and a blank
}

TEST(EKirjeLaskukirje, ColumnFourteenOnlyInHeadingsAndRows)
{
    xmle::Kirjeasetukset a = laskukirjeenAsetukset();
    // Only the columns at index 12 and 13 are open. The account number appears in the heading and
    // product row, while the underline and sum lines end after the 8-wide sum column and its
    // blank.
    a.leveydet = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 4};
    xmle::Lasku l = testilasku(1);
    l.rivit[0].kpTili = QStringLiteral("3000");
    const QList<QByteArray> r = kirjoitaKirjeeksi(a, l);
    const qsizetype taulu = laskukirjeenIndeksi(r, "3");
    EXPECT_EQ(r[taulu + 1], QByteArray(" 7") + QByteArray("O12").rightJustified(8) + " O13  ");
    EXPECT_EQ(r[taulu + 3], QByteArray(" 0") + QByteArray("10,00").rightJustified(8) + " 3000 ");
    EXPECT_EQ(r[taulu + 4], QByteArray(" 0") + QByteArray(8, '-') + ' ');
    EXPECT_EQ(r[taulu + 5], QByteArray(" 7") + QByteArray("10,00").rightJustified(8) + ' ');
}

TEST(EKirjeLaskukirje, DiscountRoundingAndDeliveryAddress)
{
    const xmle::Kirjeasetukset a = laskukirjeenAsetukset();
    xmle::Lasku l = testilasku(2);
    l.toimitusnimi = QStringLiteral("Varasto");
    l.alePros = QStringLiteral("10");
    l.aleMk = Raha::senteista(200);
    // The rows make 20,00, less 2,00 = 18,00. The total of 18,01 leaves 0,01, which gets a
    // rounding line of its own.
    l.loppusumma = Raha::senteista(1801);
    const QList<QByteArray> r = kirjoitaKirjeeksi(a, l);
    const qsizetype toimitus = laskukirjeenIndeksi(r, " 7TOIMITUSOSOITE:");
    ASSERT_GT(toimitus, 0);
    EXPECT_EQ(r[toimitus + 1], QByteArray(" 0  Varasto").leftJustified(36));
    // The label is cut to 15 characters, so the 16 characters of Alennettu hinta: lose their
    // colon. The 27 characters are then moved right to end at W = 44.
    const auto nimetty = [](const char *nimi, const char *summa) {
        return (QByteArray(nimi).leftJustified(15, ' ', true) + QByteArray(summa).rightJustified(12)).rightJustified(44);
    };
    const qsizetype g4 = laskukirjeenIndeksi(r, " 0" + nimetty("Tuoterivit yht:", "20,00"));
    ASSERT_GT(g4, 0);
    EXPECT_EQ(r[g4 + 1], " 0" + nimetty("Alennus 10 %", "-2,00"));
    EXPECT_EQ(r[g4 + 2], " 0" + nimetty("Alennettu hinta:", "18,00"));
    EXPECT_EQ(r[g4 + 3], " 0" + nimetty("Py\x94ristys", "0,01"));
    EXPECT_EQ(r[g4 + 4], " 7" + nimetty("Loppusumma", "18,01"));
    // Page 1: C = 3 + 2 rows + 3 + 3 + 1 + 1 = 13; 24 - 2 - 13 = 9 fill lines.
    for (int i = 5; i < 14; ++i)
        EXPECT_EQ(r[g4 + i], QByteArray(" 0")) << i;
    EXPECT_TRUE(r[g4 + 15].startsWith(" 0") && r[g4 + 15].contains("ALV"));
}

TEST(EKirjeLaskukirje, CashDiscountDateBarcodeAndCreditNote)
{
    xmle::Kirjeasetukset a = laskukirjeenAsetukset();
    xmle::Lasku l = testilasku(1);
    l.kassaAlePvm = QStringLiteral("10.4.2026");
    l.kassaMk = Raha::senteista(980);
    QList<QByteArray> r = kirjoitaKirjeeksi(a, l);
    EXPECT_GE(laskukirjeenIndeksi(r, " 0Kassa 9,80 euro per 10.4.2026"), 0);
    EXPECT_GE(laskukirjeenIndeksi(r, "+0" + QByteArray(38, ' ') + "Kassa 9,80 euro"), 0);
    EXPECT_GE(laskukirjeenIndeksi(r, " 0" + QByteArray(38, ' ') + "Kassaer\x84p\x84iv\x84 10.4.2026"), 0);
    // With a cash discount date the barcode gets amount 0 and an empty date, while the transfer
    // line checked below still shows the full 10,00.
    const QString numerot = xmle::viivakoodinNumerot(a, l);
    EXPECT_EQ(numerot, LsTulosta::fe_ViivaKoodiVirtuaaliVersio4(a.iban[0], QStringLiteral("10016"), 0, QString()));
    EXPECT_FALSE(numerot.isEmpty());
    EXPECT_EQ(r.last(), "EPLB128C854" + numerot.toLatin1());
    EXPECT_EQ(r[laskukirjeenIndeksi(r, "40")], "40" + SEPA::rf_ViiteRyhmina(SEPA::rf_FIviitteena(QStringLiteral("10016"))).toLatin1().rightJustified(56) + QByteArray("10,00").rightJustified(21));

    // The steps from here build on one another. With the discount date cleared, version 5 takes
    // the real amount and due date, and the reference in its RF form.
    a.viivakoodiversio = 5;
    l.kassaAlePvm.clear();
    EXPECT_EQ(xmle::viivakoodinNumerot(a, l),
              LsTulosta::fe_ViivaKoodiVirtuaaliVersio5(a.iban[0], SEPA::rf_RFviitteena(QStringLiteral("10016")), 10.0,
                                                       QStringLiteral("30.4.2026")));
    // Version 0 and, after it, an unusable account leave the barcode record in place without
    // digits. Only eiViivakoodia drops the record itself.
    a.viivakoodiversio = 0;
    EXPECT_EQ(kirjoitaKirjeeksi(a, l).last(), QByteArray("EPLB128C854"));
    a.iban[0] = QStringLiteral("FI00");
    a.viivakoodiversio = 4;
    EXPECT_EQ(kirjoitaKirjeeksi(a, l).last(), QByteArray("EPLB128C854"));
    a.eiViivakoodia = true;
    EXPECT_FALSE(kirjoitaKirjeeksi(a, l).last().startsWith("EPLB"));

    // A credit note carries its title on every page.
    a = laskukirjeenAsetukset();
    l = testilasku(30);
    // The rows stay positive: the sign of the total alone selects the credit note title. Thirty
    // rows force a continuation page, whose heading is found by its 42 blanks, as the sender block
    // has text there.
    l.loppusumma = Raha::senteista(-100);
    r = kirjoitaKirjeeksi(a, l);
    EXPECT_EQ(r[laskukirjeenIndeksi(r, "50")], QByteArray("50HYVITYSLASKU 1001").leftJustified(36));
    const qsizetype jatko = laskukirjeenIndeksi(r, "10" + QByteArray(42, ' '));
    ASSERT_GT(jatko, 0);
    EXPECT_EQ(r[jatko], "10" + QByteArray(42, ' ') + QByteArray("HYVITYSLASKU 1001").leftJustified(34));
}

}  // namespace
