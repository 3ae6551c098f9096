// Three invoice letters of one stream, byte for byte in each character set: an invoice with a
// delivery address, an invoice discount and a text row, a credit note, and an invoice with a cash
// discount date. The expected lines are written out from the letter layout: the sender, recipient
// and information blocks, the product table, the totals, the fill lines, the VAT line and the
// bank-transfer part with its barcode record.
#include "letters/ekirje_invoice_letter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace xmle = XmleKirje;

namespace {

using VareZevYht2::Raha;

Raha rahaa(qint64 sentit) { return Raha::senteista(sentit); }

// The three letters share these settings; only the character set varies. Widths stand at the
// column's index from 0, and 0 closes a column, so three open columns give 4 + 12 + 9 plus 2
// separators = 27. Changing a width moves the dash lines, table rows and total lines, all written
// out for 27 below.
xmle::Kirjeasetukset kultaisetAsetukset(eKirje::Merkisto merkisto)
{
    xmle::Kirjeasetukset a;
    a.merkisto = merkisto;
    a.leveydet = {4, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0};  // W = 27: fonts "0" and "7"
    a.otsikot[0] = QStringLiteral("Nro");
    a.otsikot[2] = QStringLiteral("Nimike");
    a.otsikot[12] = QStringLiteral("Yhteensä");
    a.pst[0] = QStringLiteral("Kiitos tilauksesta");
    a.sahkoposti = QStringLiteral("myynti@esim.fi");
    a.www = QStringLiteral("www.esim.fi");
    a.viivakoodiversio = 4;
    a.nimi = QStringLiteral("Esimerkki Oy");
    a.ylaosanTeksti1 = QStringLiteral("Esimerkki Oy");
    a.ylaosanTeksti2 = QStringLiteral("Myynti");
    a.osoite = QStringLiteral("Kauppakatu 1");
    a.paikka = QStringLiteral("00100 HELSINKI");
    a.puh1 = QStringLiteral("09 123");
    a.lyTunnus = QStringLiteral("1234567-8");
    a.laskuteksti = QStringLiteral("LASKU");
    a.hyvityslaskuteksti = QStringLiteral("HYVITYSLASKU");
    a.pankki1 = QStringLiteral("Pankki");
    // The two empty accounts still take a line each in the transfer part: 36 blanks and no BIC.
    a.iban = {QStringLiteral("FI2112345600000785"), QString(), QString()};
    a.bic = {QStringLiteral("NDEAFIHH"), QString(), QString()};
    return a;
}

// Amounts are in cents. Gross and row total are both net + VAT, so 5000 and 1240 give 6240,
// printed as 62,40. The quantity is set but shows in no expected row, as just the number, name and
// sum columns are open.
xmle::Tuoterivi tuote(const char *numero, const QString &nimike, const char *maara, qint64 netto, qint64 alv)
{
    xmle::Tuoterivi r;
    r.tuotenumero = QString::fromLatin1(numero);
    r.nimike = nimike;
    r.maara = QString::fromLatin1(maara);
    r.netto = rahaa(netto);
    r.alv = rahaa(alv);
    r.brutto = r.yhteensa = rahaa(netto + alv);
    return r;
}

// The recipient's name and street hold Ä and ä, so the address lines differ in bytes between the
// character sets. The caller adds the rows, the total and the VAT.
xmle::Lasku perustiedot(const char *numero, const char *viite)
{
    xmle::Lasku l;
    l.laskunnumero = QString::fromLatin1(numero);
    l.viitenumero = QString::fromLatin1(viite);
    l.paivamaara = QStringLiteral("1.4.2026");
    l.maksuehto = QStringLiteral("14 pv netto");
    l.erapaiva = QStringLiteral("15.4.2026");
    l.huomautusaika = QStringLiteral("8 vrk");
    l.viivekorko = QStringLiteral("8");
    l.asiakasnumero = QStringLiteral("100");
    l.laskutusnimi = QStringLiteral("Äijä Oy");
    l.laskutusosoite = QStringLiteral("Pääkatu 2");
    l.laskutuspaikka = QStringLiteral("00200 ESPOO");
    return l;
}

// Nothing here is computed, so the figures must be kept in step by hand. In the first invoice the
// rows make 62,40 + 61,60 = 124,00, less 10 % or 12,40 = 111,60, and VAT base and tax, 90,00 +
// 21,60, give the same total. The credit note has no marker field: its amounts are negative.
QList<xmle::Lasku> kolmeLaskua()
{
    xmle::Lasku alennettu = perustiedot("1001", "10016");
    alennettu.viitteenne = QStringLiteral("Tilaus 5");
    alennettu.viitteemme = QStringLiteral("Pekka");
    alennettu.toimitus = QStringLiteral("Nouto");
    alennettu.toimitusnimi = QStringLiteral("Varasto");
    alennettu.toimitusosoite = QStringLiteral("Satama 4");
    alennettu.toimituspaikka = QStringLiteral("00980 HELSINKI");
    alennettu.alePros = QStringLiteral("10");
    alennettu.aleMk = rahaa(1240);
    alennettu.loppusumma = rahaa(11160);
    xmle::Tuoterivi teksti;
    teksti.nimike = QStringLiteral("Huom: pölyä");
    teksti.tekstirivi = true;
    alennettu.rivit = {tuote("T1", QStringLiteral("Ruuvi"), "2", 5000, 1240), teksti,
                       tuote("T2", QStringLiteral("Mutteri"), "1", 4968, 1192)};
    alennettu.alv = {{QStringLiteral("24"), rahaa(9000), rahaa(2160)}};

    xmle::Lasku hyvitys = perustiedot("1002", "10029");
    hyvitys.loppusumma = rahaa(-6240);
    hyvitys.rivit = {tuote("T1", QStringLiteral("Ruuvi"), "-2", -5000, -1240)};
    hyvitys.alv = {{QStringLiteral("24"), rahaa(-5000), rahaa(-1240)}};

    xmle::Lasku kassa = perustiedot("1003", "10032");
    kassa.loppusumma = rahaa(6240);
    kassa.kassaAlePvm = QStringLiteral("8.4.2026");
    kassa.kassaMk = rahaa(125);
    kassa.rivit = {tuote("T1", QStringLiteral("Ruuvi"), "2", 5000, 1240)};
    kassa.alv = {{QStringLiteral("24"), rahaa(5000), rahaa(1240)}};
    return {alennettu, hyvitys, kassa};
}

// Both helpers give exactly n characters, padding or cutting as needed: vasen keeps the start of a
// long text, oikea its end. They count characters, before merkistossa turns the text into bytes.
QString vasen(const QString &t, int n) { return t.left(n).leftJustified(n, u' '); }
QString oikea(const QString &t, int n) { return t.right(n).rightJustified(n, u' '); }
QString aukkoa(int n) { return QString(n, u' '); }

// The page lines of one letter as the layout has them; `sivut` the page number lines (one page here).
QStringList odotettuKirje(const xmle::Lasku &l, const QString &otsikko, const QString &loppusumma,
                          const QStringList &tuoterivit, const QStringList &summarivit, int tayttoja,
                          const QString &alvRivi, const QString &kassarivi, const QString &viivakoodi)
{
    // Table rows, total lines and the VAT line arrive as finished text, while dates, terms and the
    // reference are copied from the invoice. A page line starts with a control character and a
    // font digit: 1 to 6 opens a block and a blank continues it.
    QStringList t;
    // The postal code is the first word of the town line, 00200 from 00200 ESPOO. The 100 after it
    // is fixed text, not the customer number, which is also 100 here. The record is 6 + 8 + 3 + 63
    // = 80 characters.
    t << QStringLiteral("EPLKFI") + vasen(l.laskutuspaikka.section(u' ', 0, 0), 8) + QStringLiteral("100") + aukkoa(63);
    t << QStringLiteral("10") + vasen(QStringLiteral("Esimerkki Oy"), 33) << QStringLiteral(" 0") + vasen(QStringLiteral("Myynti"), 33)
      << QStringLiteral(" 0") + vasen(QStringLiteral("Kauppakatu 1"), 33) << QStringLiteral(" 0") + vasen(QStringLiteral("00100 HELSINKI"), 33)
      << QStringLiteral("EPL80822");
    t << QStringLiteral("20") + vasen(QStringLiteral("Äijä Oy"), 33) << QStringLiteral(" 0") + aukkoa(33)
      << QStringLiteral(" 0") + vasen(QStringLiteral("Pääkatu 2"), 33) << QStringLiteral(" 0") + aukkoa(33)
      << QStringLiteral(" 0") + vasen(QStringLiteral("00200 ESPOO"), 33);
    t << QStringLiteral("50") + vasen(otsikko, 34) << QStringLiteral(" 0");
    // Label 11 and value 23 make the 34 characters of the title line. The label is decoded from
    // UTF-8 before padding, since padding bytes would count an Ä twice. An empty value, such as
    // VIITTEENNE on the last two invoices, still gives its line.
    const auto tieto = [&](const char *nimi, const QString &arvo) {
        t << QStringLiteral(" 0") + vasen(QString::fromUtf8(nimi), 11) + vasen(arvo, 23);
    };
    tieto("SIVU", QStringLiteral("1"));
    tieto("PÄIVÄMÄÄRÄ", l.paivamaara);
    tieto("MAKSUEHTO", l.maksuehto);
    tieto("ERÄPÄIVÄ", l.erapaiva);
    tieto("HUOM.AIKA", l.huomautusaika);
    tieto("VIIVEKORKO", l.viivekorko);
    tieto("VIITTEENNE", l.viitteenne);
    tieto("VIITTEEMME", l.viitteemme);
    tieto("TOIMITUS", l.toimitus);
    tieto("ASIAKASNRO", l.asiakasnumero);
    // The block depends on the delivery name alone. Its texts are those of the first invoice, the
    // only one here that has such a name.
    if (!l.toimitusnimi.isEmpty())
        t << QStringLiteral(" 7") + vasen(QStringLiteral("TOIMITUSOSOITE:"), 34) << QStringLiteral(" 0") + vasen(QStringLiteral("  Varasto"), 34)
          << QStringLiteral(" 0") + vasen(QStringLiteral("  "), 34) << QStringLiteral(" 0") + vasen(QStringLiteral("  Satama 4"), 34)
          << QStringLiteral(" 0") + vasen(QStringLiteral("  00980 HELSINKI"), 34);
    const QString viivat(27, u'-');
    // A blank follows each column, so the heading row is 4 + 1 + 12 + 1 + 9 + 1 = 28 characters,
    // one more than the dash lines.
    t << QStringLiteral("30") + viivat << QStringLiteral(" 7Nro  Nimike        Yhteensä ") << QStringLiteral(" 0") + viivat;
    t << tuoterivit;
    // The sum column starts after 4 + 1 + 12 + 1 = 18 characters; only that column is underlined.
    t << QStringLiteral(" 0") + aukkoa(18) + QStringLiteral("--------- ");
    t << summarivit;
    // The fill lines hold the transfer part in place whatever the row count: table lines, fill
    // lines and the two lines after them make 24.
    for (int i = 0; i < tayttoja; ++i)
        t << QStringLiteral(" 0");
    t << QStringLiteral(" 0") + kassarivi << QStringLiteral(" 0") + alvRivi;
    // The bank-transfer part.
    // The print form of a national reference: four groups of five from the right, the empty
    // groups' separators included.
    const QString viite = QStringLiteral("   ") + l.viitenumero;
    // The three leading blanks disappear in this right-aligned field, but they count further down,
    // where the reference follows 40 blanks and its digits therefore start after 43.
    t << QStringLiteral("40") + oikea(viite, 56) + oikea(loppusumma, 21);
    t << QStringLiteral(" 0") + aukkoa(53) + vasen(QStringLiteral("Y-tunnus 1234567-8"), 24);
    t << QStringLiteral(" 0") + aukkoa(5) + vasen(QStringLiteral("09 123"), 30) + vasen(QStringLiteral("Pankki"), 18)
             + vasen(QStringLiteral("myynti@esim.fi"), 24);
    t << QStringLiteral(" 0") + aukkoa(5 + 30 + 18) + vasen(QStringLiteral("www.esim.fi"), 24);
    t << QStringLiteral("60");
    t << QStringLiteral(" 0") + vasen(QStringLiteral("FI2112345600000785"), 36) + QStringLiteral("NDEAFIHH");
    t << QStringLiteral(" 0") + aukkoa(36) << QStringLiteral(" 0") + aukkoa(36);
    t << QStringLiteral(" 0Esimerkki Oy");
    // The cash discount text goes on a + line after 38 blanks, to the right of the sender's name
    // in the line before. Without a discount date one blank line takes the place of both.
    if (!l.kassaAlePvm.isEmpty())
        t << QStringLiteral("+0") + aukkoa(38) + QStringLiteral("Kassa 1,25 euro")
          << QStringLiteral(" 0") + aukkoa(38) + QStringLiteral("Kassaeräpäivä 8.4.2026");
    else
        t << QStringLiteral(" 0");
    t << QStringLiteral(" 0") << QStringLiteral("+0") + aukkoa(36) + vasen(QStringLiteral("Kiitos tilauksesta"), 32)
      << QStringLiteral(" 0") << QStringLiteral("+0") + aukkoa(36);
    const QStringList maksaja = {QStringLiteral("Äijä Oy"), QString(), QStringLiteral("Pääkatu 2"), QStringLiteral("00200 ESPOO")};
    for (const QString &m : maksaja)
        t << QStringLiteral(" 0") + m << QStringLiteral("+0") + aukkoa(36 + 32);
    t << QStringLiteral(" 0") << QStringLiteral("+0") + aukkoa(36 + 32);
    t << QStringLiteral(" 0") + aukkoa(40) + viite << QStringLiteral(" 0");
    // The slip shows the due date and the total for all three invoices, also where the barcode
    // below has zeros instead.
    t << QStringLiteral(" 0") + aukkoa(40) + vasen(l.erapaiva, 14) + oikea(loppusumma, 13);
    t << QStringLiteral("EPLB128C854") + viivakoodi;
    return t;
}

// A labelled total line: the label left 15 and the amount right 12, right in W.
QString summarivi(char fontti, const QString &nimi, const QString &summa)
{
    // Label and amount fill 15 + 12 = 27 characters, exactly W in these settings, so no blanks
    // come in front.
    return QStringLiteral(" ") + QLatin1Char(fontti) + oikea(vasen(nimi, 15) + oikea(summa, 12), 27);
}

// Barcode version 4: "4", the account's 16 digits, the amount in cents (8), "000", the reference
// in 20 digits and the due date as yymmdd.
QString versio4(const char *sentit, const char *viite, const char *erapaiva)
{
    // The parts make 1 + 16 + 8 + 3 + 20 + 6 = 54 digits. The account is the IBAN without FI, and
    // 111,60 due 15.4.2026 gives 00011160 and 260415.
    return QStringLiteral("42112345600000785") + QLatin1String(sentit) + QStringLiteral("000")
           + QString::fromLatin1(viite).rightJustified(20, u'0') + QLatin1String(erapaiva);
}

QStringList odotetutRivit()
{
    const QList<xmle::Lasku> l = kolmeLaskua();
    QStringList t;
    t << QStringLiteral("EPL1123456abcd0TT001S  0") + aukkoa(16) + vasen(QStringLiteral("Esimerkki Oy / 09 123"), 40);
    // The text row starts under the name column, 4 + 1 = 5 characters in. The count 13 is 3
    // heading lines, 3 rows, 3 lines for underline, sum and blank, 3 discount lines and the total,
    // leaving 9 fill lines. The other two letters have one row and no discount: 3 + 1 + 3 + 1 = 8,
    // leaving 14.
    t << odotettuKirje(l[0], QStringLiteral("LASKU 1001"), QStringLiteral("111,60"),
                       {QStringLiteral(" 0T1   Ruuvi            62,40 "), QStringLiteral(" 0     Huom: pölyä           "),
                        QStringLiteral(" 0T2   Mutteri          61,60 ")},
                       {QStringLiteral(" 7") + aukkoa(18) + QStringLiteral("   124,00 "), QStringLiteral(" 0"),
                        summarivi('0', QStringLiteral("Tuoterivit yht:"), QStringLiteral("124,00")),
                        summarivi('0', QStringLiteral("Alennus 10 %"), QStringLiteral("-12,40")),
                        summarivi('0', QStringLiteral("Alennettu hinta"), QStringLiteral("111,60")),
                        summarivi('7', QStringLiteral("Loppusumma"), QStringLiteral("111,60"))},
                       24 - 2 - 13, QStringLiteral("90,00 ALV 24% 21,60"), QString(),
                       versio4("00011160", "10016", "260415"));
    t << odotettuKirje(l[1], QStringLiteral("HYVITYSLASKU 1002"), QStringLiteral("-62,40"),
                       {QStringLiteral(" 0T1   Ruuvi           -62,40 ")},
                       {QStringLiteral(" 7") + aukkoa(18) + QStringLiteral("   -62,40 "), QStringLiteral(" 0"),
                        summarivi('7', QStringLiteral("Loppusumma"), QStringLiteral("-62,40"))},
                       24 - 2 - 8, QStringLiteral("-50,00 ALV 24% -12,40"), QString(),
                       // A credit note asks no payment: the amount field is zeros.
                       versio4("00000000", "10029", "260415"));
    t << odotettuKirje(l[2], QStringLiteral("LASKU 1003"), QStringLiteral("62,40"),
                       {QStringLiteral(" 0T1   Ruuvi            62,40 ")},
                       {QStringLiteral(" 7") + aukkoa(18) + QStringLiteral("    62,40 "), QStringLiteral(" 0"),
                        summarivi('7', QStringLiteral("Loppusumma"), QStringLiteral("62,40"))},
                       24 - 2 - 8, QStringLiteral("50,00 ALV 24% 12,40"), QStringLiteral("Kassa 1,25 euro per 8.4.2026"),
                       // With a cash discount date: amount 0 and no due date.
                       versio4("00000000", "10032", "000000"));
    return t;
}

// The expected bytes: ä, ö, Ä and Ö (the only letters outside ASCII here) in the character set.
QByteArray merkistossa(const QStringList &rivit, eKirje::Merkisto merkisto)
{
    QByteArray b;
    for (const QString &r : rivit) {
        for (const QChar c : r) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                b += char(u);
                continue;
            }
            switch (merkisto) {
            case eKirje::Merkisto::Ascii850:
                // The last branch of each chain gives Ö without testing for it, so a further
                // letter outside ASCII in the test data needs a case of its own first.
                b += u == u'ä' ? '\x84' : u == u'ö' ? '\x94' : u == u'Ä' ? '\x8e' : '\x99';
                break;
            case eKirje::Merkisto::Ebcdic:
                b += u == u'ä' ? '\xc0' : u == u'ö' ? '\xce' : u == u'Ä' ? '{' : '|';
                break;
            case eKirje::Merkisto::Iso8859:
                b += u == u'ä' ? '\xe4' : u == u'ö' ? '\xf6' : u == u'Ä' ? '\xc4' : '\xd6';
                break;
            }
        }
        b += "\r\n";
    }
    return b;
}

TEST(EKirjeLaskukirjeKultainen, ThreeLettersByteForByteInEachCharacterSet)
{
    for (const eKirje::Merkisto m : {eKirje::Merkisto::Ascii850, eKirje::Merkisto::Iso8859, eKirje::Merkisto::Ebcdic}) {
        SCOPED_TRACE(int(m));
        const xmle::Kirjeasetukset a = kultaisetAsetukset(m);
        eKirje::Tulostevirta virta(m);
        virta.otsikkotietue({QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"), QStringLiteral("1"),
                             QStringLiteral("Esimerkki Oy / 09 123")},
                            false);
        for (const xmle::Lasku &l : kolmeLaskua())
            xmle::kirjoitaLaskukirje(virta, a, l);
        const QByteArray odotettu = merkistossa(odotetutRivit(), m);
        // Comparing line by line names the line that differs. The first difference ends the whole
        // test, so the character sets after it are not tried.
        const QList<QByteArray> saatu = virta.tavut().split('\n'), haluttu = odotettu.split('\n');
        for (qsizetype i = 0; i < std::min(saatu.size(), haluttu.size()); ++i)
            ASSERT_EQ(saatu[i].toStdString(), haluttu[i].toStdString()) << "line " << i + 1;
        // The loop stops at the shorter list; missing or extra lines at the end are caught here.
        EXPECT_EQ(virta.tavut(), odotettu);
    }
}

}  // namespace
