// A camt.054 statement in the payment run's work tables: its payments in KTL as the run books them,
// the unreadable ones listed and opened in the editor, a refused statement leaving nothing, and each
// transaction booked once.
#include "booking_fixture.h"
#include "camt054_statements.h"

#include "app/demo/demo_camt054.h"
#include "bank_files/camt054_import.h"
#include "foundation/notepad_opener.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"

#include <QBuffer>
#include <QWidget>

namespace hook = platform::forms::testhook;
using namespace RsKTL;
using namespace testikaytto;

namespace {

// Takes camt.054 statements through the payment run's steps in a fixture company and checks the
// work tables, the list of unreadable payments and the message boxes. A test builds its statement
// in memory, puts it in a file with raportti and reads it with luettuCamt, which leaves the
// payments in KTL. The booking test goes on through the proposal and the booking, then reads the
// same file again. The demo test goes past the tables and feeds its bytes to the reader itself.
class Camt054Import : public BookingFixture {
protected:
    QString raportti(const QByteArray &tavut) { return tavuina(tavut, QStringLiteral("raportti.xml")); }
    bool luettuCamt(const QString &polku)
    {
        // Comes before every read: the largest-amount check takes row 0 of KTL after a second read
        // and counts on the first statement's row being gone.
        LuoKTLapuDB();
        gKTLtiedosto = polku;
        return PoimiISOsaapuvat(polku);
    }
    QStringList lista() { return platform::text::readLines(company + QStringLiteral("ktlepaon.tmp")); }
};

TEST_F(Camt054Import, PaymentsReachKTLAndTheUnreadableOnesOpenInTheEditor)
{
    // The recorder has to exist before the import, since the list may be opened through the shell
    // while the import runs.
    platform::shell::ShellRecorder shell;
    Camt054tapahtuma kruunuja = camtMaksu("100.00", "SVENSKA AB", viite("123"));
    kruunuja.valuutta = QStringLiteral("SEK");
    const QString pitka = QStringLiteral("20240305123456789012345678901234");
    // The first payment has a 32-character id of its own, which must reach KTL uncut, and three
    // zeros before its reference, which must be dropped. The second is in SEK and belongs only in
    // the list.
    const QString polku = raportti(kelvollinenCamt(sanoma({
        hyvitys(QString(), "124.50", {camtMaksu("124.50", "VIRTANEN MATTI", "000" + viite("123"), pitka)}),
        hyvitys("E2", "100.00", {kruunuja}),
    })));
    ASSERT_TRUE(luettuCamt(polku));
    // The account is the IBAN without its first four characters: FI2112345600000785 becomes
    // 12345600000785.
    EXPECT_EQ(kentta("KTL", "Tilinumero"), QStringList({"12345600000785"}));
    EXPECT_EQ(kentta("KTL", "Arkistointitunnus"), QStringList({pitka}));
    EXPECT_EQ(kentta("KTL", "Viitenumero"), QStringList({viite("123")}));
    EXPECT_EQ(kentta("KTL", "Asiakas"), QStringList({"VIRTANEN MATTI"}));
    EXPECT_EQ(kentta("KTL", "Markkaa"), QStringList({"124.5"}));
    EXPECT_EQ(kentta("KTL", "EpäonnSyy"), QStringList({"0"}));
    EXPECT_EQ(kentta("Saapuneet", "Arvopäivä"), QStringList({"2024-03-04"}));
    EXPECT_EQ(lista(), QStringList({"Seuraavia tapahtumia ei voitu lukea eikä kirjata:",
                                    "5.3.2024  SVENSKA AB  100.00 SEK  valuutta SEK, vain euromääräiset kirjataan"}));
    // The list may open in the program's own editor or through the shell, and either passes. An
    // own window is closed so that it does not outlive the test.
    QWidget *muistio = VareZevVemu::viimeksiAvattuMuistio();
    EXPECT_TRUE(muistio || shell.opened.contains(company + QStringLiteral("ktlepaon.tmp")));
    if (muistio)
        muistio->close();
    // The largest amount books to the cent.
    ASSERT_TRUE(luettuCamt(raportti(kelvollinenCamt(
        sanoma({hyvitys("E3", "99999999999.99", {camtMaksu("99999999999.99", "", viite("123"))})})))));
    // The amount passes through a double here, which still tells single cents apart at thirteen
    // digits.
    EXPECT_EQ(VareZevYht2::Raha::arvosta(kentta("KTL", "Markkaa").value(0).toDouble()).sentit(), 9999999999999);
}

TEST_F(Camt054Import, ARefusedStatementLeavesNothingAndNamesFileAndLine)
{
    // The DOCTYPE stands on the second line, hence "Rivi 2" in the expected message.
    const QString polku = raportti("<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                                   "<Document>&x;</Document>\n");
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(luettuCamt(polku));
    EXPECT_EQ(hook::lastShown().title, "Tapahtumaraportti hylätty");
    EXPECT_TRUE(hook::lastShown().text.contains(QStringLiteral("Tiedosto: ") + polku + QStringLiteral("\nRivi 2: ")));
    EXPECT_TRUE(kentta("KTL", "Arkistointitunnus").isEmpty());
    EXPECT_FALSE(taulu(QStringLiteral("Saapuneet")));
    EXPECT_TRUE(lista().isEmpty());
}

TEST_F(Camt054Import, EachTransactionIsBookedOnceAndTheStatementAgainIsRefused)
{
    // The 60.00 leaves 40.00 of invoice 1 open and the 40.00 closes it, so it ends with 0 open.
    // The 5.00 without a reference finds no invoice and never enters the register.
    lasku("1", viite("123"), 100);
    lasku("2", viite("456"), 100);
    Camt054tapahtuma vapaa = camtMaksu("5.00", "X", QString());
    vapaa.vapaaViesti = QStringLiteral("ilman viitettä");
    // Two transactions of one entry under one id of the bank.
    const QString polku = raportti(kelvollinenCamt(sanoma({
        hyvitys("E1", "100.00", {camtMaksu("60.00", "A", viite("123")), camtMaksu("40.00", "A", viite("123"))}),
        hyvitys("E2", "5.00", {vapaa}),
    })));
    ASSERT_TRUE(luettuCamt(polku));
    EriytaLoytymattomat();
    ASSERT_TRUE(KTLkirjausehdotus({}));
    ASSERT_TRUE(KirjaaKTL({}));
    EXPECT_EQ(rekisteri(), QStringList({"E1/1", "E1/2"}));
    EXPECT_EQ(rivit("Avoinna mk", "3"), QStringList({"0"}));

    ASSERT_TRUE(luettuCamt(polku));
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    // Only the two booked payments are counted, yet the file is refused whole: the unbooked 5.00
    // beside them does not make IlmoitaKirjatut return true.
    const QStringList kirjatut = PoistaKirjatutKTLsta();
    OikaiseKTLtiedot();
    EXPECT_EQ(kirjatut.size(), 2);
    EXPECT_FALSE(IlmoitaKirjatut(kirjatut));
    EXPECT_EQ(hook::shown().last().text,
              QStringLiteral("Tiedoston ") + polku + QStringLiteral(" suoritukset on jo kirjattu; tiedostoa ei kirjata uudelleen."));
    EXPECT_EQ(rekisteri(), QStringList({"E1/1", "E1/2"}));
}

TEST_F(Camt054Import, TheDemoStatementMeetsItsSchemaAndPaysTwoDemoInvoices)
{
    // Five invoices of 100 to 500 euros, their references made from 101 to 105. The statement pays
    // the fifth in full (50000 cents) and half of the second's 200 euros (10000 cents).
    for (int i = 1; i <= 5; ++i)
        lasku(QString::number(i), viite(QByteArray::number(100 + i).constData()), 100.0 * i);
    QByteArray tavut = luoyritys::esittelytapahtumaraportti(database, QStringLiteral("159030-776"), QDate(2024, 3, 5));
    EXPECT_EQ(skeemanVirheet(tavut, camtSkeema(2)), QString());
    QBuffer b(&tavut);
    b.open(QIODevice::ReadOnly);
    const CamtLuku l = lueCamt054(b, QStringLiteral("demo"));
    QStringList maksut;
    for (const CamtMaksu &m : l.maksut)
        maksut << m.viite + u'|' + QString::number(m.summa.sentit()) + u'|' + m.lukematon;
    EXPECT_EQ(maksut, QStringList({viite("105") + "|50000|", viite("102") + "|10000|", "|5000|",
                                   viite("99990") + "|0|valuutta SEK, vain euromääräiset kirjataan"}));
}

}  // namespace
