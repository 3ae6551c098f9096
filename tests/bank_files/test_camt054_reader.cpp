// Reading camt.054 statements: which entries and transactions are taken and how, the layouts a bank
// may use, the bank's id of each transaction, the amounts, and the hostile files refused whole.
#include "camt054_statements.h"

#include "bank_files/camt054_reader.h"

#include <QBuffer>

using namespace RsKTL;
using namespace testikaytto;

namespace {

// Feeds camt.054 statements to the reader from memory and compares the payments it returns.
// camtLuettu runs the reader on a byte array, and camtRivit flattens each payment into one line of
// text, so a whole statement is checked with one comparison. Most statements come from the shared
// builders; the later-version one and most of the broken ones are written out by hand. A payment
// that cannot be read stays in the result with its reason, while a file that cannot be trusted as
// XML gives a refusal text and no payments.
CamtLuku camtLuettu(const QByteArray &tavut, qint64 suurin = kCamtSuurinKoko)
{
    // QBuffer wants a pointer to a non-const array, so the bytes are copied. The copy is declared
    // first and therefore outlives the buffer.
    QByteArray kopio = tavut;
    QBuffer b(&kopio);
    b.open(QIODevice::ReadOnly);
    // The path only names the source in refusal texts; the bytes come from the buffer.
    return lueCamt054(b, QStringLiteral("/pankki/raportti.xml"), suurin);
}

// Each payment as "IBAN|booked|value|debtor|reference|cents|bank id|reason".
QStringList camtRivit(const CamtLuku &l)
{
    // A refusal would otherwise show up only as an empty list, so its text is printed with the
    // failure.
    EXPECT_FALSE(l.hylatty()) << l.hylkays.toStdString();
    QStringList t;
    for (const CamtMaksu &m : l.maksut)
        t << QStringList{m.iban, m.kirjauspaiva.toString(Qt::ISODate), m.arvopaiva.toString(Qt::ISODate), m.maksaja,
                         m.viite, QString::number(m.summa.sentit()), m.pankkitunnus, m.lukematon}
                 .join(u'|');
    return t;
}

// The account of the notification that sanoma builds, also used in the handwritten statement.
const QString kCamtIban = QStringLiteral("FI2112345600000785");

// The debit D1 and the pending P1 must give no rows. V1 has no value date and takes its booking
// date, 2024-03-05, instead. E3 adds up to 140.00 from 5.00, 15.00, 100.00 and 20.00; its SEK
// payment keeps its place as E3/3 but carries 0 cents and a reason, so later numbers do not shift.
TEST(Camt054Reader, OnlyCreditedBookedEntriesGiveTransactionsEachReadOnItsOwn)
{
    Camt054vienti veloitus = hyvitys(QStringLiteral("D1"), QStringLiteral("10.00"), {camtMaksu("10.00", "A", "13")});
    veloitus.suunta = QStringLiteral("DBIT");
    Camt054vienti odottaa = hyvitys(QStringLiteral("P1"), QStringLiteral("10.00"), {camtMaksu("10.00", "A", "13")});
    odottaa.tila = QStringLiteral("PDNG");
    Camt054vienti ilmanArvopaivaa = hyvitys(QStringLiteral("V1"), QStringLiteral("20.00"), {camtMaksu("20.00", "B", "26")});
    ilmanArvopaivaa.arvopaiva = QDate();
    Camt054tapahtuma vapaa = camtMaksu("5.00", "C", QString());
    vapaa.vapaaViesti = QStringLiteral("Lasku 12");
    Camt054tapahtuma kruunuja = camtMaksu("100.00", "D", "39");
    kruunuja.valuutta = QStringLiteral("SEK");
    const Camt054vienti kolme = hyvitys(QStringLiteral("E3"), QStringLiteral("140.00"),
                                        {vapaa, camtMaksu("15.00", "", "00052"), kruunuja, camtMaksu("20.00", "F", "RF18539007547034")});
    const QByteArray tavut = kelvollinenCamt(sanoma({veloitus, odottaa, ilmanArvopaivaa, kolme}));
    EXPECT_EQ(camtRivit(camtLuettu(tavut)),
              QStringList({kCamtIban + "|2024-03-05|2024-03-05|B|26|2000|V1|",
                           // The unstructured one is kept without a reference (it is found nowhere); the
                           // entry's next ones are read with their own debtor (none) and amount.
                           kCamtIban + "|2024-03-05|2024-03-04|C||500|E3/1|",
                           kCamtIban + "|2024-03-05|2024-03-04||52|1500|E3/2|",
                           kCamtIban + "|2024-03-05|2024-03-04|D|39|0|E3/3|valuutta SEK, vain euromääräiset kirjataan",
                           kCamtIban + "|2024-03-05|2024-03-04|F|RF18539007547034|2000|E3/4|"}));
}

TEST(Camt054Reader, EachNotificationGivesItsOwnAccountAndAnAccountGivenOtherwiseIsEmpty)
{
    Camt054sanoma s = sanoma({hyvitys("A", "1.00", {camtMaksu("1.00", "X", "13")})});
    // Copied from the first notification, so only the id, the account and the entries differ. The
    // third is a copy of this one with a non-IBAN account; its payment is still returned, with an
    // empty account.
    Camt054ilmoitus toinen = s.ilmoitukset[0];
    toinen.tunnus = QStringLiteral("NTF2");
    toinen.iban = QStringLiteral("FI4250001510000023");
    toinen.viennit = {hyvitys("B", "2.00", {camtMaksu("2.00", "Y", "26")})};
    Camt054ilmoitus muu = toinen;
    muu.tunnus = QStringLiteral("NTF3");
    muu.iban.clear();
    muu.muuTili = QStringLiteral("1234567");
    s.ilmoitukset << toinen << muu;
    QStringList tilit;
    for (const CamtMaksu &m : camtLuettu(kelvollinenCamt(s)).maksut)
        tilit << m.iban;
    EXPECT_EQ(tilit, QStringList({kCamtIban, QStringLiteral("FI4250001510000023"), QString()}));
}

TEST(Camt054Reader, LayoutPrefixAndVersionDoNotChangeWhatIsRead)
{
    Camt054tapahtuma vapaa = camtMaksu("5.00", "C", QString());
    vapaa.vapaaViesti = QStringLiteral("Lasku 12");
    Camt054sanoma s = sanoma({hyvitys("E1", "45.10", {camtMaksu("40.10", "VIRTANEN MATTI", "13"), vapaa}),
                              hyvitys("E2", "7.00", {camtMaksu("7.00", "ÄIMÄ OY", "RF18539007547034", "TX9")})});
    // The builder's default layout is the yardstick. The size is asserted first, because an empty
    // list here would let every variant that reads nothing pass.
    const QStringList odotetut = camtRivit(camtLuettu(kelvollinenCamt(s)));
    ASSERT_EQ(odotetut.size(), 3);
    // A sisennys of -1 puts the statement on one line, and etuliite is the namespace prefix, empty
    // for none.
    struct Muoto {
        const char *nimi;
        int versio, sisennys;
        const char *etuliite;
    };
    for (const Muoto &m : {Muoto{"four blanks", 2, 4, ""}, Muoto{"one line", 2, -1, ""},
                           Muoto{"prefix", 2, 2, "camt"}, Muoto{"version .04", 4, 2, ""},
                           Muoto{"version .04, one line, prefix", 4, -1, "n1"}}) {
        // The same statement is reused, so all three settings are written on every round and none
        // carries over from the round before.
        s.versio = m.versio;
        s.sisennys = m.sisennys;
        s.etuliite = QString::fromLatin1(m.etuliite);
        EXPECT_EQ(camtRivit(camtLuettu(kelvollinenCamt(s))), odotetut) << m.nimi;
    }
}

TEST(Camt054Reader, StatusCodeGroupsDateTimesAndAnEntryWithoutDetails)
{
    // Written by hand: a status as a code group and date-times, as later versions send them.
    const QByteArray tavut =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.054.001.08\"><BkToCstmrDbtCdtNtfctn>"
        "<GrpHdr><MsgId>M8</MsgId></GrpHdr>"
        "<Ntfctn><Id>N8</Id><Acct><Id><IBAN>FI2112345600000785</IBAN></Id></Acct>"
        "<Ntry><Amt Ccy=\"EUR\">12.340</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
        "<BookgDt><DtTm>2024-03-05T10:11:12+02:00</DtTm></BookgDt><ValDt><DtTm>2024-03-04T00:00:00</DtTm></ValDt>"
        "</Ntry>"
        "<Ntry><Amt Ccy=\"EUR\">1.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>PDNG</Cd></Sts>"
        "<BookgDt><Dt>2024-03-05</Dt></BookgDt></Ntry>"
        "</Ntfctn></BkToCstmrDbtCdtNtfctn></Document>\n";
    // The entry has no transaction details, so it becomes one payment with the entry's own amount
    // and no debtor or reference. 12.340 is 1234 cents, and the date part of each date-time is
    // kept as written. With no bank reference, the id is built from message M8, notification N8,
    // entry 1 and transaction 1. The pending entry gives nothing.
    EXPECT_EQ(camtRivit(camtLuettu(tavut)), QStringList({kCamtIban + "|2024-03-05|2024-03-04|||1234|M8/N8/1/1|"}));
}

// A transaction's own id wins over the entry's, as T1 and T2 do in E2. Without one, the entry's id
// is used, plain for a single transaction (E3) and numbered for several (E1/1, E1/2). The last
// resort is the position: message, notification, entry and transaction, so the fifth entry gives
// MSG1/NTF1/5/1. The id has to tell payments apart because the register uses it to book each one
// once.
TEST(Camt054Reader, EachTransactionGetsTheBanksIdOnce)
{
    Camt054vienti ilmanViitteita = hyvitys(QString(), "2.00", {camtMaksu("1.00", "", "13"), camtMaksu("1.00", "", "26")});
    Camt054vienti vientiviite = hyvitys(QString(), "1.00", {camtMaksu("1.00", "", "13")});
    vientiviite.vientiviite = QStringLiteral("NR7");
    // Both transactions of the entry carry T1, so the id alone would make the second look like a
    // repeat; they become T1/1 and T1/2.
    Camt054vienti samaTunnus = hyvitys("E9", "2.00", {camtMaksu("1.00", "", "13", "T1"), camtMaksu("1.00", "", "26", "T1")});
    const CamtLuku l = camtLuettu(kelvollinenCamt(sanoma({
        hyvitys("E1", "2.00", {camtMaksu("1.00", "", "13"), camtMaksu("1.00", "", "26")}),
        hyvitys("E2", "2.00", {camtMaksu("1.00", "", "13", "T1"), camtMaksu("1.00", "", "26", "T2")}),
        hyvitys("E3", "1.00", {camtMaksu("1.00", "", "13")}),
        vientiviite, ilmanViitteita, samaTunnus})));
    QStringList tunnukset;
    for (const CamtMaksu &m : l.maksut)
        tunnukset << m.pankkitunnus;
    EXPECT_EQ(tunnukset, QStringList({"E1/1", "E1/2", "T1", "T2", "E3", "NR7", "MSG1/NTF1/5/1", "MSG1/NTF1/5/2",
                                      "T1/1", "T1/2"}));
}

// At most eleven digits may stand before the point, and a third decimal passes only as a zero:
// 12.340 is 1234 cents, 12.345 is refused. Leading zeros are accepted, but a sign, an exponent, a
// comma, a blank or a missing digit on either side of the point is not.
TEST(Camt054Reader, AmountsArePlainDecimalsOfWholeCents)
{
    const struct {
        const char *teksti;
        qint64 sentit;  // -1: refused
    } tapaukset[] = {{"12.340", 1234}, {"99999999999.99", 9999999999999}, {"0.5", 50}, {"007", 700},
                     {"100", 10000},   {"1e3", -1},  {"12.345", -1}, {"-5.00", -1}, {"+5.00", -1},
                     {"123456789012.00", -1}, {"12,34", -1}, {"", -1}, {" 5", -1}, {".5", -1}, {"5.", -1}};
    for (const auto &t : tapaukset) {
        const auto summa = camtSumma(QString::fromLatin1(t.teksti));
        // An empty result counts as -1. An accepted "-5.00" would give -500, so it cannot pass for
        // a refusal.
        EXPECT_EQ(summa ? summa->sentit() : -1, t.sentit) << t.teksti;
    }
}

TEST(Camt054Reader, UnreadableAmountsAreListedWithTheirReason)
{
    // An empty amount beside a readable 1.00: the payment must be reported as lacking its amount,
    // not take over the entry's.
    Camt054tapahtuma ilmanSummaa = camtMaksu("", "E", "13");
    const QByteArray tavut = camt054Sanomana(sanoma({
        hyvitys("A", "1000", {camtMaksu("1e3", "A", "13")}),
        hyvitys("B", "1", {camtMaksu("12.345", "B", "13")}),
        hyvitys("C", "1", {camtMaksu("-5.00", "C", "13")}),
        hyvitys("D", "1", {camtMaksu("123456789012.00", "D", "13")}),
        hyvitys("E", "1", {camtMaksu("1.00", "E", "13"), ilmanSummaa}),
    }));
    QStringList syyt;
    for (const CamtMaksu &m : camtLuettu(tavut).maksut)
        syyt << m.summaTekstina + u'|' + m.lukematon;
    const QString huono = QStringLiteral("summa ei ole kelvollinen euromäärä");
    EXPECT_EQ(syyt, QStringList({"1e3 EUR|" + huono, "12.345 EUR|" + huono, "-5.00 EUR|" + huono,
                                 "123456789012.00 EUR|" + huono, "1.00 EUR|", "|summa puuttuu"}));
}

TEST(Camt054Reader, HostileOrBrokenFilesAreRefusedWholeNamingFileAndLine)
{
    // `tasoja` open elements nested on the second line.
    const auto sisakkain = [](int tasoja) {
        // The elements are all closed again, so the XML is well formed and only its depth can be
        // the cause of a refusal.
        return "<?xml version=\"1.0\"?>\n" + QByteArray("<a>").repeated(tasoja) + QByteArray("</a>").repeated(tasoja);
    };
    const QByteArray syva = sisakkain(65);
    const QByteArray kelpo = kelvollinenCamt(sanoma({hyvitys("A", "1.00", {camtMaksu("1.00", "X", "13")})}));
    const struct {
        const char *nimi;
        QByteArray tavut;
        const char *syy;
        int rivi;
    } tapaukset[] = {
        {"billion laughs",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
         " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
         " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n<lolz>&lol3;</lolz>\n",
         "DTD", 6},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<Document>&x;</Document>\n",
         "DTD", 2},
        {"truncated", kelpo.left(kelpo.size() / 2), "XML ei ole kelvollista", -1},
        {"wrong end tag", "<?xml version=\"1.0\"?>\n<Document>\n<BkToCstmrDbtCdtNtfctn>\n</Ntfctn>\n</Document>\n",
         "XML ei ole kelvollista", 4},
        {"65 levels", syva, "yli 64 tasoa", 2},
        {"not a statement", "<?xml version=\"1.0\"?>\n<Document/>\n", "ei ole camt.054", -1},
    };
    for (const auto &t : tapaukset) {
        const CamtLuku l = camtLuettu(t.tavut);
        EXPECT_TRUE(l.hylatty()) << t.nimi;
        EXPECT_TRUE(l.maksut.isEmpty()) << t.nimi;
        EXPECT_TRUE(l.hylkays.contains(QStringLiteral("Tiedosto: /pankki/raportti.xml"))) << t.nimi;
        EXPECT_TRUE(l.hylkays.contains(QString::fromUtf8(t.syy))) << t.nimi << ": " << l.hylkays.toStdString();
        if (t.rivi > 0)
            EXPECT_TRUE(l.hylkays.contains(QStringLiteral("\nRivi %1: ").arg(t.rivi))) << t.nimi << ": " << l.hylkays.toStdString();
        else
            EXPECT_TRUE(l.hylkays.contains(QStringLiteral("\nRivi "))) << t.nimi;
    }
    // 64 levels are read; a file past the size limit is refused.
    EXPECT_TRUE(camtLuettu(sisakkain(64)).hylkays.contains(QStringLiteral("ei ole camt.054")));
    // A limit of 200 bytes saves building a huge file; the message names 100 Mt whatever limit is
    // passed.
    EXPECT_TRUE(camtLuettu(kelpo, 200).hylkays.contains(QStringLiteral("yli 100 Mt")));
}

}  // namespace
