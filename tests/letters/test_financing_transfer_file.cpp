// The receivables-financing transfer file: its four records to the byte, the run over stored
// invoices with its questions and stops (an older file left as it was), and its window.
#include "foundation/dates.h"
#include "foundation/notepad_opener.h"
#include "foundation/session_globals.h"
#include "ledger/ledger_fixture.h"
#include "letters/financing_transfer_file.h"
#include "letters/frmrahoitusyhtio.h"
#include "platform/core/VbError.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

namespace testhook = platform::forms::testhook;
// Declared here, so that they hide the other letter runs' names of this test program.
using Laskusaatavarahoitus::Ajo;
using Laskusaatavarahoitus::Asiakas;
using Laskusaatavarahoitus::Eratiedot;
using Laskusaatavarahoitus::Lasku;
using Laskusaatavarahoitus::laskunKoeKoukku;
using Laskusaatavarahoitus::YtunnusPaikka;
using Laskusaatavarahoitus::TallennaLinjaLaskut;
using Laskusaatavarahoitus::eratietue;
using Laskusaatavarahoitus::laskutietue;
using Laskusaatavarahoitus::ostajanYtunnus;
using Laskusaatavarahoitus::ostajatietue;
using Laskusaatavarahoitus::summatietue;
using Laskusaatavarahoitus::tietueTavuiksi;
using VareZevYht2::Raha;

// Blank fill for the text gaps of an expected record; zeros does the same for the numeric ones.
// The expected records below are sums of field widths, so each gap has to be given at its exact
// length.
QString sp(int n)
{
    return QString(n, u' ');
}
QString zeros(int n)
{
    return QString(n, u'0');
}
// Positions as the record layouts count them: 1-based, inclusive.
QString kohdat(const QString &tietue, int alku, int loppu)
{
    // QString::mid counts from 0 and takes a length, hence both corrections: positions 47 to 60
    // become mid(46, 14), which in an invoice record is the two-digit kind followed by the
    // twelve-digit amount.
    return tietue.mid(alku - 1, loppu - alku + 1);
}

// Batch data shared by the tests. Several values are shorter than their fields on purpose: "4321"
// has to come out as 004321, "12" as 000012 and "9876" as 009876, and "1234567-8" loses its
// hyphen. The application code is left at its default, which the expected records show to be LA01.
Eratiedot eratiedot()
{
    Eratiedot e;
    e.myyjanYtunnus = QStringLiteral("1234567-8");
    e.sopimusnumero = QStringLiteral("4321");
    e.rahoitusyhtio = QStringLiteral("OP");
    e.siirtaja = QStringLiteral("Testi Oy");
    e.siirtoluettelonnumero = QStringLiteral("12");
    e.salasana = QStringLiteral("9876");
    e.rahyhtkohtv = QStringLiteral("VAR");
    e.okotieto1 = QStringLiteral("X1");
    e.sopimustunnus = QStringLiteral("001");
    e.ostajanMaakoodi = QStringLiteral("FI");
    return e;
}

// Each test gets the ledger database of the base fixture, a customer register with the single
// customer 100, and a fixed clock. Invoices are added through otsikko and reskontra, a run is
// described by ajo, and tavut and tietueet read back what the run left on disk.
class FinancingTransferFile : public LedgerFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the database path and the company folder used in the next
        // lines belong to it.
        LedgerFixture::SetUp();
        QmvAloitus::gLaskutustietokanta = database;
        auto db = platform::dao::Database::create(company + QStringLiteral("asiakkaat.qak"));
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        // The register name 'Öljy' differs from the billing names that otsikko stores, so a buyer
        // record built from the wrong source would show. The business id equals the seller's,
        // which is why 12345678 is expected in the header and in the buyer records alike.
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Koodirivi, [Y-tunnus]) VALUES "
                                  "('100', 'Öljy', '003712345678+OKOYFIHH', '1234567-8')"));
        db.Close();
        // The company settings name the register file; the run is given no path to it in ajo.
        platform::text::writeLines(company + QStringLiteral("perus.oma"), {QStringLiteral("ASIAKKAAT = asiakkaat.qak")});
        // The header and the totals carry the time of the run. With this clock they must hold
        // 260305 and 0907, the seconds being dropped.
        VareZevYht2::asetaNykyhetki(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30)));
        tiedosto = company + QStringLiteral("rahoitus.txt");
    }
    void TearDown() override
    {
        // The hook, the clock and the database path are globals. They are reset here and not at
        // the end of a test, because a failing ASSERT leaves the test body early and the next test
        // would inherit them.
        laskunKoeKoukku = nullptr;
        VareZevYht2::asetaNykyhetki(QDateTime());
        QmvAloitus::gLaskutustietokanta.clear();
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();
        LedgerFixture::TearDown();
    }
    // Stores an invoice header for customer 100, dated 1.3.2026 and due 15.3.2026. The id is what
    // ties it to its ledger row: a header without a reskontra call of the same id raises the
    // missing-ledger question.
    void otsikko(const QString &numero, const QString &id, double summa, const QString &nimi = QStringLiteral("Asiakas Oy"))
    {
        auto db = platform::dao::Database::open(database);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskunnumero, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, Eräpäivä, Loppusumma) "
                                  "VALUES (?, ?, '1.3.2026', '100', ?, 'Katu 1', '00100 Helsinki', '09-123', "
                                  "'15.3.2026', ?)"),
                   {numero, id, nimi, summa});
    }
    void reskontra(const QString &id, const QString &tila = QStringLiteral("1"), const QString &kassaPvm = QString(),
                   double kassaMk = 0)
    {
        // The row key is the id followed by the state, so one invoice can have rows in several
        // states: "A" with states 4 and 2 gives A4 and A2. Two calls with the same id and state
        // would give the same key twice.
        rivi({{"Laskuntunniste", id}, {"Reskontratunniste", id + tila}, {"Tila", tila}, {"Kassa-ale pvm", kassaPvm},
              {"Kassa-mk", kassaMk}});
    }
    // The bounds are text, as the window has them, but the range goes by number: invoice 5 lies
    // between 1 and 100, although "5" sorts after "100" as text.
    Ajo ajo(const char *alku = "1", const char *loppu = "100") const
    {
        Ajo a;
        a.laskusta = QString::fromLatin1(alku);
        a.laskuun = QString::fromLatin1(loppu);
        a.tiedosto = tiedosto;
        a.era = eratiedot();
        a.ytunnusPaikka = YtunnusPaikka::Ytunnus;
        return a;
    }
    QByteArray tavut() const
    {
        QFile f(tiedosto);
        // A missing file reads as empty bytes. A comparison with the older file's content
        // therefore fails both when the run changed that file and when it removed it.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList tietueet() const
    {
        QStringList t = platform::text::decode(tavut(), platform::text::Codec::Ansi).split(QStringLiteral("\r\n"));
        // The last record ends in a line break too, so the split leaves an empty piece after it:
        // two records give three pieces. Dropping it makes the list size equal the record count.
        if (!t.isEmpty() && t.last().isEmpty())
            t.removeLast();
        return t;
    }
    // Puts a recognisable older file in the place of the output. It returns the bytes as read
    // back, so the callers need not know which line end writeLines uses.
    QByteArray vanhaTiedosto()
    {
        platform::text::writeLines(tiedosto, {QStringLiteral("VANHA")});
        return tavut();
    }
    QString tiedosto;
};

TEST_F(FinancingTransferFile, WritesTheWholeFileByteForByte)
{
    // A total of 5.25 with a cash discount of 0.25 leaves 5.00 payable by 8.3.2026. The invoice
    // record below must carry both amounts in cents, 525 and 500. The Nordic letters of the name
    // test upper-casing and the one-byte encoding together.
    otsikko(QStringLiteral("5"), QStringLiteral("A"), 5.25, QStringLiteral("Öljy-Äijä Åke"));
    reskontra(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("8.3.2026"), 0.25);
    otsikko(QStringLiteral("6"), QStringLiteral("B"), -0.75);
    reskontra(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("8.3.2026"), 0.10);  // a credit note: none
    otsikko(QStringLiteral("7K"), QStringLiteral("C"), 7.0);  // a receipt is never found
    reskontra(QStringLiteral("C"));
    otsikko(QStringLiteral("101"), QStringLiteral("D"), 9.0);  // outside the range
    reskontra(QStringLiteral("D"));

    ASSERT_TRUE(TallennaLinjaLaskut(ajo()));
    // The header adds up to 400 characters. The password follows the first 79 of them, so it takes
    // positions 80 to 85; the window test reads it from there.
    const QString era = QStringLiteral("LA01") + u'0' + QStringLiteral("12345678") + sp(9) + QStringLiteral("260305") +
                        QStringLiteral("0907") + QStringLiteral("004321") + QStringLiteral("EUR") + QStringLiteral("OP") +
                        QStringLiteral("Testi Oy") + sp(22) + QStringLiteral("000012") + QStringLiteral("009876") +
                        QStringLiteral("VAR") + sp(88) + QStringLiteral("X1 ") + sp(221);
    // Buyer record with the name as the varying part. The name is padded to 30, so "ÖLJY-ÄIJÄ ÅKE"
    // with its 13 letters is followed by 17 blanks. Name, street and town are expected in capitals
    // although otsikko stores "Katu 1" and "Helsinki".
    const auto ostaja = [](const QString &nimi, int nimenLeveys) {
        return QStringLiteral("LA01") + u'1' + QStringLiteral("004321") + QStringLiteral("100") + sp(7) +
               QStringLiteral("12345678") + sp(2) + nimi + sp(30 - nimenLeveys) + sp(30) + QStringLiteral("KATU 1") +
               sp(14) + QStringLiteral("00100 HELSINKI") + sp(6) + QStringLiteral("09-123") + sp(7) + sp(56) +
               QStringLiteral("FIEUR") + sp(13) + QStringLiteral("001") + QStringLiteral("FI") + sp(177);
    };
    // Kind 01 is an invoice, followed by its total in cents, the due date and the last day of the
    // cash discount. The payable sum 500 begins at position 103, and the "1" at position 175 flags
    // the discount.
    const QString lasku5 = QStringLiteral("LA01") + u'3' + QStringLiteral("004321") + QStringLiteral("100") + sp(7) +
                           QStringLiteral("000") + QStringLiteral("0000005") + QStringLiteral("260301EUR260301") +
                           QStringLiteral("01") + QStringLiteral("000000000525") + QStringLiteral("260315") +
                           QStringLiteral("260308") + zeros(12) + sp(18) + QStringLiteral("000000000500") + zeros(24) +
                           sp(36) + QStringLiteral("1") + sp(5 + 179) + QStringLiteral("001") + sp(38);
    // Kind 02 is a credit note, and its amount is written without a sign: -0.75 becomes 75. The
    // discount date is zeros, and the payable sum and the flag are blank, though the ledger row
    // holds a discount of 0.10.
    const QString lasku6 = QStringLiteral("LA01") + u'3' + QStringLiteral("004321") + QStringLiteral("100") + sp(7) +
                           QStringLiteral("000") + QStringLiteral("0000006") + QStringLiteral("260301EUR260301") +
                           QStringLiteral("02") + QStringLiteral("000000000075") + QStringLiteral("260315") + zeros(6) +
                           zeros(12) + sp(18) + sp(12) + zeros(24) + sp(36) + QStringLiteral(" ") + sp(5 + 179) +
                           QStringLiteral("001") + sp(38);
    // The totals count two buyer records, then one invoice of 525 and one credit note of 75. The
    // credit note has its own count and sum and is not subtracted from the invoices.
    const QString summat = QStringLiteral("LA01") + u'9' + QStringLiteral("12345678") + sp(9) + QStringLiteral("260305") +
                           QStringLiteral("0907") + QStringLiteral("000002") + QStringLiteral("000001") +
                           QStringLiteral("0000000000525") + QStringLiteral("000001") + QStringLiteral("0000000000075") +
                           zeros(38) + sp(286);
    // Each invoice brings its own buyer record before it, even though both belong to customer 100.
    // Merging them by customer would change the count of 2 in the totals.
    const QStringList odotettu = {era, ostaja(QStringLiteral("ÖLJY-ÄIJÄ ÅKE"), 13), lasku5,
                                  ostaja(QStringLiteral("ASIAKAS OY"), 10), lasku6, summat};
    QByteArray odotetutTavut;
    for (const QString &t : odotettu) {
        // The expected records are measured before anything is compared, so a miscounted gap in
        // this test is reported as such and not as a difference in the file.
        ASSERT_EQ(t.size(), 400) << t.toStdString();
        odotetutTavut += platform::text::encode(t, platform::text::Codec::Ansi) + "\r\n";
    }
    EXPECT_EQ(tavut(), odotetutTavut);
    // Six records of 400 bytes, each with a two-byte line end.
    EXPECT_EQ(tavut().size(), 6 * 402);  // "Ö", "Ä", "Å" one byte each
    EXPECT_TRUE(tavut().contains("\xd6LJY-\xc4IJ\xc4 \xc5KE"));
    // The password in the header: readable by the owner only.
    EXPECT_EQ(QFileInfo(tiedosto).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST_F(FinancingTransferFile, InvoiceRecordCases)
{
    const Eratiedot e = eratiedot();
    // One case names an inclusive stretch of positions and its expected content, so a failure
    // points at a field and not at a line of 400 characters.
    struct Tapaus {
        const char *nimi;
        Lasku lasku;
        int alku, loppu;
        QString odotus;
    };
    // Builds an invoice without any database. An empty discount date with a discount sum is a
    // permitted combination and has cases of its own below.
    const auto lasku = [](double summa, const char *kassaPvm = "", double kassaMk = 0) {
        Lasku l;
        l.laskunnumero = QStringLiteral("42");
        l.asiakasnumero = QStringLiteral("100");
        l.paivamaara = QStringLiteral("1.3.2026");
        l.loppusumma = Raha::luvusta(summa);
        l.kassaAlePvm = QString::fromLatin1(kassaPvm);
        l.kassaMk = Raha::luvusta(kassaMk);
        return l;
    };
    // Both numbers are one character too long for their fields, and they are cut from opposite
    // ends: 12345678 keeps its tail 2345678, while 12345678901 keeps its head 1234567890.
    Lasku pitkat = lasku(1);
    pitkat.laskunnumero = QStringLiteral("12345678");
    pitkat.asiakasnumero = QStringLiteral("12345678901");
    // The discount date and the payable sum are decided separately. For 100 less 2 without a date,
    // 9800 is written but the date stays zeros and the flag blank. For 10 less 10 with a date,
    // nothing is payable, so the sum is blank while date and flag are written. The stretch 67 to
    // 175 covers these fields together and is 109 characters long.
    const std::vector<Tapaus> tapaukset = {
        {"a zero total is an invoice", lasku(0), 47, 60, QStringLiteral("01") + zeros(12)},
        {"a credit note", lasku(-0.75), 47, 60, QStringLiteral("02000000000075")},
        {"the cash discount taken whole", lasku(10, "8.3.2026", 10), 67, 72, QStringLiteral("260308")},
        {"... no amount payable", lasku(10, "8.3.2026", 10), 103, 114, sp(12)},
        {"... its flag", lasku(10, "8.3.2026", 10), 175, 175, QStringLiteral("1")},
        {"an amount payable by the date", lasku(100, "", 2), 103, 114, QStringLiteral("000000009800")},
        {"... without a date no flag", lasku(100, "", 2), 67, 175,
         zeros(18) + sp(18) + QStringLiteral("000000009800") + zeros(24) + sp(37)},
        {"a credit note carries no cash discount", lasku(-100, "8.3.2026", 2), 67, 175,
         zeros(18) + sp(18) + sp(12) + zeros(24) + sp(37)},
        {"an invoice number keeps its last 7", pitkat, 25, 31, QStringLiteral("2345678")},
        {"a customer number cut to 10", pitkat, 12, 24, QStringLiteral("1234567890000")},
        {"no date", [&] { Lasku l = lasku(1); l.paivamaara.clear(); return l; }(), 32, 46,
         QStringLiteral("000000EUR000000")},
    };
    for (const Tapaus &t : tapaukset) {
        const QString tietue = laskutietue(e, t.lasku);
        ASSERT_EQ(tietue.size(), 400) << t.nimi;
        EXPECT_EQ(kohdat(tietue, t.alku, t.loppu), t.odotus) << t.nimi;
    }
}

TEST_F(FinancingTransferFile, BuyerIdsSchemeCodesAndCharacters)
{
    // Every source gets a different value, so an id taken from the wrong field shows at once. The
    // fifth part of the code line, "123-4", loses its hyphen and becomes 1234.
    const Asiakas a{QStringLiteral("a+b+c+d+123-4"), QStringLiteral("55-6"), QStringLiteral("7-8"),
                    QStringLiteral("1234567-8")};
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::KoodirivinViides), "1234");
    // When the id is expected alone on the code line, the text before the first plus is taken. A
    // line without a plus, as in the next customer, is taken whole.
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::KoodiriviAinoana), "a");
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::Toimitusosoite), "556");
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::Laskutusosoite), "78");
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::Ytunnus), "12345678");
    // The whole code line keeps its plus signs; the hyphen is what goes.
    EXPECT_EQ(ostajanYtunnus(&a, YtunnusPaikka::KokoKoodirivi), "a+b+c+d+1234");
    const Asiakas ainoa{QStringLiteral("7654321-0"), {}, {}, {}};
    EXPECT_EQ(ostajanYtunnus(&ainoa, YtunnusPaikka::KoodiriviAinoana), "76543210");
    // With no fifth part the id is empty, and so it is for a customer who is not found, passed as
    // a null pointer. Neither case is an error here.
    EXPECT_EQ(ostajanYtunnus(&ainoa, YtunnusPaikka::KoodirivinViides), "");
    EXPECT_EQ(ostajanYtunnus(nullptr, YtunnusPaikka::Ytunnus), "");

    Eratiedot e = eratiedot();
    // Day, month, hour and minute all differ on this date, so swapped parts could not pass
    // unnoticed: it must read 261231 and 2359.
    const QDateTime hetki(QDate(2026, 12, 31), QTime(23, 59));
    EXPECT_TRUE(eratietue(e, hetki).startsWith(QStringLiteral("LA010")));
    // A scheme code of its own replaces LA01 at the start of the record. The record kind after it,
    // here the 9 of the totals, stays as it is.
    e.sovellustunnus = QStringLiteral("KRFL");
    EXPECT_TRUE(summatietue(e, hetki, {}).startsWith(QStringLiteral("KRFL912345678") + sp(9) +
                                                     QStringLiteral("2612312359000000000000") + zeros(13) +
                                                     QStringLiteral("000000") + zeros(13)));

    // A character the code page lacks is one "?", a line break a blank: still 400 bytes.
    Lasku l;
    // The clef lies outside the basic plane and takes two UTF-16 units, yet it must give a single
    // "?". Replacing unit by unit would give two and shift every field after the name.
    l.laskutusnimi = QStringLiteral("Zoë ☃ 𝄞 Straße\r\nx");
    const QByteArray tavut = tietueTavuiksi(ostajatietue(e, l));
    ASSERT_EQ(tavut.size(), 402);
    // The name starts after 31 characters. "ß" stays one byte and is not spelled out as SS, which
    // would lengthen the record. The literal is split after \xdf because the following E would
    // otherwise be read as a further hex digit.
    EXPECT_EQ(tavut.mid(31, 17), QByteArray("ZO\xcb ? ? STRA\xdf" "E  X"));
}

TEST_F(FinancingTransferFile, AnEmptyRangeGivesTheHeaderAndZeroTotals)
{
    otsikko(QStringLiteral("5"), QStringLiteral("A"), 5.0);
    reskontra(QStringLiteral("A"));
    // Finding no invoice in the range is a success: the file is written with its first and last
    // record.
    ASSERT_TRUE(TallennaLinjaLaskut(ajo("10", "20")));
    const QStringList t = tietueet();
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("LA010")));
    EXPECT_EQ(kohdat(t[1], 1, 5), QStringLiteral("LA019"));
    // Positions 33 to 76 are the three counts and two sums of the totals, 6+6+13+6+13 = 44 digits.
    EXPECT_EQ(kohdat(t[1], 33, 76), zeros(44));

    // A reversed range: the message, nothing written.
    QFile::remove(tiedosto);
    // The file of the first run has just been removed, so its absence at the end shows that the
    // refused run did not create one.
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(TallennaLinjaLaskut(ajo("20", "10")));
    EXPECT_EQ(testhook::lastShown().text,
              QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
    EXPECT_FALSE(QFile::exists(tiedosto));
}

TEST_F(FinancingTransferFile, TheMissingLedgerQuestionAndTheCurrentLedgerRow)
{
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);  // partly paid: a history copy and the current row
    // State 4 is the history copy and carries a cash discount, while state 2 is the current row
    // and has none. If the run took the first row it met, the discount date would appear in the
    // record.
    reskontra(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("8.3.2026"), 1.0);
    reskontra(QStringLiteral("A"), QStringLiteral("2"));
    otsikko(QStringLiteral("2"), QStringLiteral("B"), 20.0);  // no ledger row
    otsikko(QStringLiteral("3"), QStringLiteral("C"), 30.0);
    reskontra(QStringLiteral("C"));

    const QString kysymys = QStringLiteral("Reskontra-taulussa ei ole laskua numero 2. Siirrytäänkö seuraavaan laskuun?");
    // Yes: the next invoice.
    testhook::queueMsgBoxAnswer(platform::forms::vbYes);
    ASSERT_TRUE(TallennaLinjaLaskut(ajo()));
    EXPECT_EQ(testhook::lastShown().text, kysymys);
    EXPECT_EQ(testhook::lastShown().title, QStringLiteral("xml:n luonti"));
    QStringList t = tietueet();
    // Header, two buyer and invoice pairs, and totals make six records. The invoices therefore sit
    // at indexes 2 and 4.
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(kohdat(t[2], 25, 31), QStringLiteral("0000001"));
    EXPECT_EQ(kohdat(t[2], 67, 72), zeros(6));  // the history copy's cash discount is not the invoice's
    EXPECT_EQ(kohdat(t[4], 25, 31), QStringLiteral("0000003"));

    // No: written all the same, without a cash discount.
    testhook::queueMsgBoxAnswer(platform::forms::vbNo);
    ASSERT_TRUE(TallennaLinjaLaskut(ajo()));
    t = tietueet();
    // With invoice 2 included there are three pairs, so eight records. Invoice 2 moves to index 4
    // and the totals to index 7, where buyers and invoices both count 3.
    ASSERT_EQ(t.size(), 8);
    EXPECT_EQ(kohdat(t[4], 25, 31), QStringLiteral("0000002"));
    EXPECT_EQ(kohdat(t[7], 33, 44), QStringLiteral("000003000003"));

    // Cancel: the older file stays.
    const QByteArray vanha = vanhaTiedosto();
    testhook::queueMsgBoxAnswer(platform::forms::vbCancel);
    EXPECT_FALSE(TallennaLinjaLaskut(ajo()));
    EXPECT_EQ(tavut(), vanha);
}

TEST_F(FinancingTransferFile, StopsAndFailuresLeaveTheOlderFile)
{
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);
    reskontra(QStringLiteral("A"));
    otsikko(QStringLiteral("2"), QStringLiteral("B"), 20.0);
    reskontra(QStringLiteral("B"));
    otsikko(QStringLiteral("3"), QStringLiteral("C"), 30.0);
    reskontra(QStringLiteral("C"));
    const QByteArray vanha = vanhaTiedosto();

    // A failure at the middle invoice: reported, the older file as it was.
    laskunKoeKoukku = [](const QString &numero) {
        if (numero == QStringLiteral("2"))
            throw platform::VbError(61, QStringLiteral("Levy täynnä"));
    };
    expectReport();
    EXPECT_FALSE(TallennaLinjaLaskut(ajo()));
    EXPECT_EQ(tavut(), vanha);
    EXPECT_TRUE(logText().contains(QStringLiteral("TallennaLinjaLaskut")));
    // Without this the next run, which is about the same invoice 2, would end in the thrown error
    // again.
    laskunKoeKoukku = nullptr;

    // Two current ledger rows of one invoice.
    reskontra(QStringLiteral("B"), QStringLiteral("2"));
    const QString jaettu = QStringLiteral("Usealla eri laskulla on sama laskuntunniste 'B'. Aja Yritysluettelo-ikkunan "
                                          "toiminto Tiedosto|Korjaa|Korjaa tunnisteet");
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(TallennaLinjaLaskut(ajo()));
    EXPECT_EQ(testhook::lastShown().text, jaettu);
    EXPECT_EQ(tavut(), vanha);

    // Two headers of one id, the other outside the range.
    otsikko(QStringLiteral("500"), QStringLiteral("A"), 1.0);
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The range holds invoice 1 alone, yet its id is also used by invoice 500. The check for a
    // shared id must therefore look at the headers beyond the chosen range.
    EXPECT_FALSE(TallennaLinjaLaskut(ajo("1", "1")));
    EXPECT_TRUE(testhook::lastShown().text.contains(QStringLiteral("sama laskuntunniste 'A'")));
    EXPECT_EQ(tavut(), vanha);
}

TEST_F(FinancingTransferFile, TheWindowKeepsItsSettingsAndRunsTheCommand)
{
    otsikko(QStringLiteral("1"), QStringLiteral("A"), 10.0);
    reskontra(QStringLiteral("A"));
    const QString ohjelma = company + QStringLiteral("siirto.sh");
    {
        // The inner block closes the file when it ends, so the script is complete on disk before
        // the window is given its path.
        QFile f(ohjelma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Declared outside the window's block, so it gathers the starts of both windows: the trial run
    // gives entry 0 and the later Ok entry 1.
    platform::shell::ShellRecorder kuori;
    {
        frmrahoitusyhtio w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Laskusaatavarahoitus - laskuaineiston siirtotiedosto (OKO, Nordea)"));
        EXPECT_EQ(w.txtSovellustunnus->text(), QStringLiteral("LA01"));
        w.txtLaskusta->setText(QStringLiteral("1"));
        w.txtLaskuun->setText(QStringLiteral("9"));
        w.txtTiedosto->setText(tiedosto);
        w.txtSalasana->setText(QStringLiteral("9876"));
        w.optOstajanYtiedossa[4]->setChecked(true);
        w.optKomento->setChecked(true);
        w.txtKomento->setText(ohjelma);
        w.cmdPeruuta->click();
        // Cancel saves nothing, so the settings read further down come from what follows this
        // click.
        EXPECT_FALSE(QFile::exists(frmrahoitusyhtio::asetustiedosto()));

        // "&Testaa": the trial run asks before the command; No starts nothing.
        testhook::queueMsgBoxAnswer(platform::forms::vbNo);
        w.Command1->click();
        EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Koeajo: käynnistetäänkö komento?"));
        EXPECT_TRUE(kuori.started.isEmpty());
        // Declining the command does not undo the run: the file is there with header, buyer,
        // invoice and totals.
        EXPECT_EQ(tietueet().size(), 4);
        // In the transfer file the password is in clear and padded to six digits, unlike in the
        // settings file checked below.
        EXPECT_TRUE(tietueet()[0].mid(79, 6) == QStringLiteral("009876"));
        testhook::queueMsgBoxAnswer(platform::forms::vbYes);
        w.Command1->click();
        ASSERT_EQ(kuori.started.size(), 1);
        EXPECT_EQ(kuori.started[0].program, ohjelma);
        EXPECT_EQ(kuori.started[0].arguments, QStringList{tiedosto});
    }
    // The settings came back, the password not in clear.
    const QString asetukset = platform::text::readText(frmrahoitusyhtio::asetustiedosto());
    EXPECT_FALSE(asetukset.contains(QStringLiteral("9876")));
    EXPECT_TRUE(asetukset.contains(QStringLiteral("txtSalasana = suojattu1:")));
    // The handler is queued before nayta opens the window, because its body has to run while the
    // window is open.
    testhook::queueModal<frmrahoitusyhtio>([&](frmrahoitusyhtio &w) {
        EXPECT_EQ(w.txtSalasana->text(), QStringLiteral("9876"));
        EXPECT_TRUE(w.optOstajanYtiedossa[4]->isChecked());
        EXPECT_EQ(w.txtKomento->text(), ohjelma);
        // "&Ok": the run without a question, then the window closes.
        w.cmdOk->click();
        EXPECT_FALSE(w.isVisible());
    });
    frmrahoitusyhtio::nayta(nullptr);
    ASSERT_EQ(kuori.started.size(), 2);
    EXPECT_EQ(kuori.started[1].arguments, QStringList{tiedosto});
}

}  // namespace
