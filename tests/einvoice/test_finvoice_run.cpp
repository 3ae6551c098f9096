// The Finvoice writer run over a small invoicing database: the files it names and writes, the
// invoices it takes, skips or stops at, the summary, and what it does with each file afterwards.
#include "company/company_fixture.h"

#include "bank_files/frmMonipankkiLahetaYksiYritys.h"
#include "einvoice/apix_connection.h"
#include "einvoice/finvoice_run.h"
#include "fake_apix_connection.h"
#include "platform/shell/processes.h"
#include "einvoice/frmFinvoiceMaksetusta.h"
#include "foundation/numbers_money.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "xml_schemas.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace platform::forms;
using namespace FinvoiceYhteiset;

namespace {

// A file that can't be opened reads as empty, so an empty result holds for a missing file as well
// as for an empty one.
QByteArray luettu(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets up an invoice database, a customer register, an output folder and basic settings for each
// test. A test stores invoices with `lasku`, sets the number range in `a`, queues the answers to
// the coming dialogs in the order they will appear, and calls `aja`. It then checks the returned
// result, the files and the messages. Answers must be queued before the run, because the dialogs
// open during it.
class FinvoiceRun : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        tietokanta = company + QStringLiteral("laskut.qas");
        ASSERT_TRUE(LsLaskunSyotto::LuoSaveTietokanta(tietokanta));
        rekisteri = company + QStringLiteral("asiakkaat.wrk");
        auto r = platform::dao::Database::create(rekisteri);
        // Customer 100 has an e-invoice address and intermediator in Koodirivi, customer 200 just
        // an e-mail address. The tests choose between a written and a skipped invoice by customer
        // number.
        r.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(20), Nimi TEXT(50), [Y-tunnus] TEXT(20), "
                                 "[Sähköposti] TEXT(50), Koodirivi TEXT(255), Maa TEXT(20))"));
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('100', 'Ostaja Oy', '8765432-1', '', "
                                 "'003787654321+OKOYFIHH', 'FI')"));
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('200', 'Posti Oy', '', 'a@posti.fi', '', '')"));
        // The closing slash is needed, because file names are appended to this string directly.
        kansio = home + QStringLiteral("/ulos/");
        QDir().mkpath(kansio);
        // Two asterisks stand for the range, giving one file such as lasku-5-10.xml. Tests that
        // want a file per invoice change this to a single asterisk.
        a.tiedosto = kansio + QStringLiteral("lasku-**.xml");
        a.tietokanta = tietokanta;
        a.asiakasrekisteri = rekisteri;
        a.ohjaus.muutKuinSP = true;
        a.osapuolet.perustietojenNimi = QStringLiteral("Myyjä Oy");
        a.osapuolet.sellerPartyIdentifier = QStringLiteral("1234567-8");
        a.osapuolet.lyTunnus = QStringLiteral("1234567-8");
        a.osapuolet.paikka = QStringLiteral("00100 Helsinki");
        // Drops whatever was shown during the setup, so the message counts in the tests cover
        // their own runs only.
        hook::clearShown();
    }

    // An invoice with `rivit` rows and a ledger row in state `tila` ("" for none).
    void lasku(const char *numero, const char *asiakas, int rivit = 1, const char *tila = "1", const char *tunniste = nullptr,
               const char *toimitusnimi = "")
    {
        auto db = platform::dao::Database::open(tietokanta);
        // The id normally equals the number; giving `tunniste` lets two invoices share an id.
        const QString id = tunniste ? QString::fromLatin1(tunniste) : QString::fromLatin1(numero);
        // The total is the invoice number plus 0.1, so a sum tells which invoices were counted: 5,
        // 6 and 7 give 5,1 + 6,1 + 7,1 = 18,30.
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                  "Laskutusnimi, Toimitusnimi, Loppusumma) VALUES (?, ?, '1.3.2025', ?, 'Ostaja Oy', ?, ?)"),
                   {id, QString::fromLatin1(numero), QString::fromLatin1(asiakas), QString::fromUtf8(toimitusnimi),
                    QString::fromLatin1(numero).toDouble() + 0.1});
        // With `rivit` 0 the header is stored without any product rows.
        for (int i = 0; i < rivit; ++i)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Nimike, [Järjestys]) VALUES (?, 'Työ', ?)"),
                       {id, i + 1});
        if (*tila)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Tila) VALUES (?, ?, ?)"),
                       {id, QString::fromLatin1(numero), QString::fromLatin1(tila)});
    }

    // Hands over the fixture's `lahettaja`, so a sender answered in one run is still there for the
    // next run of the same test until the test resets it.
    Ajontulos aja(int tila = 1)
    {
        return TallennaFinvoicet(a, tila, lahettaja);
    }
    // Counts the XML documents that follow one another in a batch file.
    static int asiakirjoja(const QByteArray &tavut) { return int(testikaytto::xmlAsiakirjat(tavut).size()); }
    // Returns the texts shown so far and empties the list, so a second call gives only newer ones.
    // A bare call just discards them; titles must be read from `hook::shown()` before it.
    static QStringList viestit()
    {
        QStringList t;
        for (const hook::Shown &s : hook::shown())
            t << s.text;
        hook::clearShown();
        return t;
    }

    QString tietokanta, rekisteri, kansio;
    Ajoasetukset a;
    OperaattorinLahettaja lahettaja;
};

}  // namespace

TEST_F(FinvoiceRun, RangeWithGapsWritesOneBatchFileOfTheStoredInvoices)
{
    lasku("5", "100");
    lasku("6", "100");
    lasku("7", "100");
    lasku("8", "100", 0);  // no rows: nothing written
    lasku("10K", "100");  // a receipt is never taken
    a.eka = QStringLiteral("5");
    // The range reaches past the stored invoices: 9 and 10 don't exist, 8 has no rows and 10K is a
    // receipt, which leaves 5, 6 and 7.
    a.vika = QStringLiteral("10");
    // Answers the summary box at the end of the run.
    hook::queueMsgBoxAnswer(vbOK);
    const Ajontulos t = aja();
    EXPECT_TRUE(t.valmis);
    EXPECT_EQ(t.kpl, 3);
    EXPECT_EQ(t.summa.teksti(), QStringLiteral("18,30"));
    // The name carries the range asked for, 5 to 10, not the last invoice found.
    EXPECT_EQ(t.tiedostot, QStringList{kansio + QStringLiteral("lasku-5-10.xml")});
    // The summary is the one message: the gaps and the rowless invoice are passed over without a
    // question.
    EXPECT_EQ(viestit(), QStringList{QStringLiteral("Finvoice-laskujen yhteissumma = 18,30 ") + VareZevYht2::fe_RahaSana() +
                                     "\nFinvoice-laskujen lukumäärä = 3 kpl"});
    const QByteArray tavut = luettu(t.tiedostot[0]);
    EXPECT_EQ(asiakirjoja(tavut), 3);
    EXPECT_EQ(tavut.count("</Finvoice>"), 3);
    // Cleaned of empty elements.
    EXPECT_FALSE(tavut.contains("<SellerContactPersonName></SellerContactPersonName>"));
    // Files are whole: nothing left beside them.
    EXPECT_EQ(QDir(kansio).entryList(QDir::Files), QStringList{QStringLiteral("lasku-5-10.xml")});

    // The last number before the first: nothing written.
    a.eka = QStringLiteral("7");
    a.vika = QStringLiteral("5");
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(aja().valmis);
    EXPECT_EQ(viestit(), QStringList{"Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."});
}

TEST_F(FinvoiceRun, OneFilePerInvoiceEachCleanedAndActedOn)
{
    lasku("5", "100");
    lasku("6", "200");  // an e-mail customer: skipped, its file made all the same
    lasku("7", "100");
    a.tiedosto = kansio + QStringLiteral("lasku-*.xml");
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("7");
    a.toimenpide = Toimenpide::Suorita;
    a.komento = home + QStringLiteral("/komento");
    {
        // The inner block closes the script before its permissions are changed.
        QFile f(a.komento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(a.komento, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // One recorder spans both runs, so an unchanged count of 3 after the second shows that it
    // started nothing.
    platform::shell::ShellRecorder kuori;
    hook::queueMsgBoxAnswer(vbOK);
    const Ajontulos t = aja(1);
    // Two invoices are counted but three files listed: number 6 is skipped, yet its empty file
    // stays in the list and is passed to the command like the others.
    EXPECT_EQ(t.kpl, 2);
    const QStringList odotetut = {kansio + "lasku-5.xml", kansio + "lasku-6.xml", kansio + "lasku-7.xml"};
    EXPECT_EQ(t.tiedostot, odotetut);
    EXPECT_TRUE(luettu(odotetut[1]).isEmpty());
    ASSERT_EQ(kuori.started.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kuori.started[i].arguments, QStringList{odotetut[i]});
    // Matches an empty element whose closing tag begins with Seller, such as an unset contact
    // person.
    for (const QString &f : {odotetut[0], odotetut[2]})
        EXPECT_FALSE(luettu(f).contains("></Seller"));

    // The summary's Cancel: the files stay as written, uncleaned, and nothing is run.
    hook::queueMsgBoxAnswer(vbCancel);
    const Ajontulos peruttu = aja(1);
    EXPECT_FALSE(peruttu.valmis);
    // The same empty element that the first run removed is back, which shows that the files are
    // written before the summary and cleaned only after it is accepted.
    EXPECT_TRUE(luettu(odotetut[0]).contains("<SellerContactPersonName></SellerContactPersonName>"));
    EXPECT_EQ(kuori.started.size(), 3);
}

TEST_F(FinvoiceRun, StopsLeaveAnOlderFileUntouched)
{
    // This is the name the run will form from 5 to 6, so an unwanted write would replace the old
    // contents.
    const QString vanha = kansio + QStringLiteral("lasku-5-6.xml");
    {
        QFile f(vanha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vanha");
    }
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("6");

    // Two headers with one id.
    lasku("5", "100");
    // Number 6 is stored under id 5, the id that invoice 5 already has.
    lasku("6", "100", 1, "1", "5");
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(aja().valmis);
    EXPECT_EQ(viestit(), QStringList{"Usealla eri laskulla on sama laskuntunniste '5'. Aja Yritysluettelo-ikkunan "
                                     "toiminto Tiedosto|Korjaa|Korjaa tunnisteet"});
    EXPECT_EQ(luettu(vanha), QByteArray("vanha"));

    // No ledger row: Cancel stops, Yes skips, No writes it without ledger data.
    auto db = platform::dao::Database::open(tietokanta);
    // Removing the second header clears the shared id, so the run gets past that check and comes
    // to the missing ledger row.
    db.Execute(QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskunnumero = '6'"));
    db.Execute(QStringLiteral("DELETE FROM Reskontra"));
    db.Close();
    hook::queueMsgBoxAnswer(vbCancel);
    EXPECT_FALSE(aja().valmis);
    // Count and title are checked first, because `viestit()` on the next line empties the list.
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("xml:n luonti"));
    EXPECT_EQ(viestit(), QStringList{"Reskontra-taulussa ei ole laskua numero 5. Siirrytäänkö seuraavaan laskuun?"});
    EXPECT_EQ(luettu(vanha), QByteArray("vanha"));
    // Two answers per round: the ledger question, then the summary. Yes skips the only invoice and
    // gives 0, No writes it and gives 1.
    for (const int vastaus : {vbYes, vbNo}) {
        hook::queueMsgBoxAnswer(vastaus);
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(aja().kpl, vastaus == vbNo ? 1 : 0);
        viestit();
    }
}

TEST_F(FinvoiceRun, OpenStateAnswersAndTheDeliveryQuestion)
{
    // States 2 and 3 differ from the state 1 that the run asks for, so each of the three invoices
    // would raise the question about an invoice no longer open.
    lasku("5", "100", 1, "2");
    lasku("6", "100", 1, "3", nullptr, "V");  // a one-letter delivery name: the question
    lasku("7", "100", 1, "2", nullptr, "W");
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("7");
    // "kyllä kaikkiin" once: the later ones are written without asking; the delivery question once.
    hook::queueModal<frmFinvoiceMaksetusta>([](frmFinvoiceMaksetusta &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lasku numero 5 ei enää avoin"));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Lasku numero 5 ei ole enää täysin avoin.\nTeenkö siitä silti Finvoicen?"));
        d.cmdKyllaKaikkiin->click();
    });
    // In order of appearance: Yes to the delivery question at number 6, then OK to the summary.
    // Number 7 has a one-letter delivery name too but gets no answer of its own.
    hook::queueMsgBoxAnswer(vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    const Ajontulos t = aja();
    EXPECT_EQ(t.kpl, 3);
    const QStringList v = viestit();
    // The three are the open-state dialog, the delivery question and the summary, so index 1 is
    // the delivery question.
    ASSERT_EQ(v.size(), 3);
    EXPECT_TRUE(v[1].startsWith(QStringLiteral("Pulma laskussa numero 6 / Ostaja Oy\n")));
    // After Yes the invoices are written without a delivery party, number 7 included.
    EXPECT_FALSE(luettu(t.tiedostot[0]).contains("<DeliveryPartyDetails>"));

    // "ei kaikkiin": none of them; No to the delivery question stops the run.
    hook::queueModal<frmFinvoiceMaksetusta>([](frmFinvoiceMaksetusta &d) { d.cmdEiKaikkiin->click(); });
    // One answer is enough for the summary: skipped invoices never reach the delivery question.
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_EQ(aja().kpl, 0);
    viestit();
    auto db = platform::dao::Database::open(tietokanta);
    // With all invoices open the first dialog stays away, and the run goes straight to the
    // delivery question at number 6.
    db.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '1'"));
    db.Close();
    hook::queueMsgBoxAnswer(vbNo);
    EXPECT_FALSE(aja().valmis);
}

TEST_F(FinvoiceRun, AFailedFileStepLeavesTheFolderAsBeforeReportedOnce)
{
    lasku("5", "100");
    lasku("6", "100");
    lasku("7", "100");
    // A file per invoice makes the run put several files in place one after another, so it can
    // fail halfway.
    a.tiedosto = kansio + QStringLiteral("lasku-*.xml");
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("7");
    const QString vanha = kansio + QStringLiteral("lasku-5.xml");
    {
        QFile f(vanha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vanha");
    }
    // The step that fails: writing the temporary file of 6 (a folder in its way), then putting the
    // old file of 7 aside (a folder in the way of its spare name), after 5 and 6 were in place.
    {
        QFile f(kansio + QStringLiteral("lasku-7.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vanha 7");
    }
    // The final x makes `mkpath` create a folder with something in it at the very name the run
    // needs for its temporary or spare file.
    const QStringList esteet = {kansio + QStringLiteral("lasku-6.xml.~uusi/x"),
                                kansio + QStringLiteral("lasku-7.xml.~vanha/x")};
    for (const QString &polku : esteet) {
        // Drops the x, leaving the blocking folder itself, which is removed at the end of the
        // round.
        const QString este = QFileInfo(polku).path();
        SCOPED_TRACE(este.toStdString());
        ASSERT_TRUE(QDir().mkpath(polku));
        // Taken with the obstacle already there. An equal list afterwards means that no temporary
        // or spare file is left and that lasku-6.xml, which didn't exist before, is gone again.
        const QStringList ennen = QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        hook::queueMsgBoxAnswer(vbOK);
        expectReport();
        EXPECT_FALSE(aja().valmis);
        EXPECT_EQ(QDir(kansio).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), ennen);
        // In the second round the new file 5 was already in place when 7 failed, so the old
        // contents must have been put back.
        EXPECT_EQ(luettu(vanha), QByteArray("vanha"));
        EXPECT_EQ(luettu(kansio + QStringLiteral("lasku-7.xml")), QByteArray("vanha 7"));
        // Without this the first obstacle would stop the second round too, before it reached file
        // 7.
        ASSERT_TRUE(QDir(este).removeRecursively());
        viestit();
    }
}

TEST_F(FinvoiceRun, EachFilePassesTheValidatorPointAndTheSendChoice)
{
    lasku("5", "100");
    lasku("6", "100");
    a.tiedosto = kansio + QStringLiteral("lasku-*.xml");
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("6");
    QStringList validoidut;
    // `validoija()` gives access to a shared hook. The old one is kept and put back after the run,
    // because the replacement refers to a local list that is gone when this test ends.
    const Validoija kaynnistin = validoija();
    validoija() = [&](const QString &f) { validoidut << f; };
    hook::queueMsgBoxAnswer(vbOK);
    const Ajontulos t = aja(0);
    validoija() = kaynnistin;
    EXPECT_EQ(validoidut, t.tiedostot);
    EXPECT_EQ(validoidut.size(), 2);
    viestit();
    // To the operator: each file through the connection program, nothing said when it answers.
    {
        // Appending keeps the settings already in the company file. The block closes it, so the
        // line is on disk before the sending starts.
        QFile perus(company + QStringLiteral("perus.oma"));
        ASSERT_TRUE(perus.open(QIODevice::Append));
        perus.write("LY-TUNNUS = FI12345678\r\n");
    }
    FakeApixConnection yhteys(apix::oletusohjelma());
    a.lahetys = Lahetys::Apix;
    {
        platform::shell::TestSeconds sekunnit(20);
        lahetaTiedostot(t, a);
    }
    // The calls may arrive after `lahetaTiedostot` has returned, so the test polls for both, for
    // 20 seconds at most. The ASSERT below then stops the test before a missing call is indexed.
    QDeadlineTimer raja(20000);
    while (yhteys.calls().size() < 2 && !raja.hasExpired())
        platform::shell::waitMilliseconds(10);
    ASSERT_EQ(yhteys.calls().size(), 2);
    // A recorded call begins with the file name and the action, and the files go in the order they
    // were written.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(yhteys.calls()[i].startsWith(t.tiedostot[i] + QStringLiteral(";lähetys;"))) << yhteys.calls()[i].toStdString();
    EXPECT_TRUE(viestit().isEmpty());
    // Through the multibank program: each file offered in its own send dialog, the bank from the
    // sender's intermediator.
    a.lahetys = Lahetys::Monipankki;
    // The spaces around the code are deliberate: OP must still be found from it.
    a.osapuolet.fipid = QStringLiteral(" OKOYFIHH ");
    QStringList tarjotut;
    // One handler per file, since each opens its own dialog. It notes the chosen bank and the
    // file, then cancels, so nothing is sent.
    for (int i = 0; i < 2; ++i)
        hook::queueModal<frmMonipankkiLahetaYksiYritys>([&](frmMonipankkiLahetaYksiYritys &d) {
            tarjotut << d.lstPankki->currentText() + u' ' + d.lblLahetettava->text();
            d.cmdPeruuta->click();
        });
    lahetaTiedostot(t, a);
    EXPECT_EQ(tarjotut, QStringList({"OP Lähetettävä tiedosto: " + t.tiedostot[0], "OP Lähetettävä tiedosto: " + t.tiedostot[1]}));
    EXPECT_EQ(viestit(), QStringList({"frmMonipankkiLahetaYksiYritys", "frmMonipankkiLahetaYksiYritys"}));  // nothing else
    // Nothing to send: nothing said.
    a.lahetys = Lahetys::EiLaheteta;
    lahetaTiedostot(t, a);
    EXPECT_TRUE(viestit().isEmpty());
}

TEST_F(FinvoiceRun, TheOperatorModeSenderIsAskedOnceAndCarriedByThisRunsMessages)
{
    lasku("5", "100");
    lasku("6", "100");
    a.eka = QStringLiteral("5");
    a.vika = QStringLiteral("6");
    a.osapuolet.messageTransmissionDetails = true;
    // Counts the messages that carry the unit number; a batch of two invoices should give 2, or 0
    // when there is none.
    const auto yksikko = [](const QByteArray &tavut) {
        return tavut.count("<SellerOrganisationUnitNumber>003712345678</SellerOrganisationUnitNumber>");
    };
    // Asked, proposing the business id's digits: a 12-character "0037" answer becomes the unit
    // number and the sender address, in both messages of this run.
    hook::queueInputBoxDefault();
    hook::queueMsgBoxAnswer(vbOK);
    Ajontulos t = aja();
    // The sender question and the summary; the second invoice doesn't ask again.
    ASSERT_EQ(hook::shown().size(), 2);
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("LÄHETTÄJÄN OVT-tunnus"));
    viestit();
    QByteArray tavut = luettu(t.tiedostot[0]);
    EXPECT_EQ(tavut.count("<FromIdentifier>003712345678</FromIdentifier>"), 2);
    EXPECT_EQ(yksikko(tavut), 2);
    EXPECT_EQ(lahettaja.yksikkonumero, QStringLiteral("003712345678"));
    EXPECT_EQ(lahettaja.fspid, QStringLiteral("003712345678"));
    // Kept: the next run asks nothing.
    hook::queueMsgBoxAnswer(vbOK);
    EXPECT_EQ(aja().kpl, 2);
    // Only the summary this time, because `lahettaja` still holds the answer from the first run.
    EXPECT_EQ(viestit().size(), 1);

    // A "0037" sender address is the sender and the unit number, unasked.
    lahettaja = {};
    a.osapuolet.fspid = QStringLiteral("003712345678");
    hook::queueMsgBoxAnswer(vbOK);
    t = aja();
    EXPECT_EQ(viestit().size(), 1);
    EXPECT_EQ(yksikko(luettu(t.tiedostot[0])), 2);
    EXPECT_EQ(lahettaja.yksikkonumero, QStringLiteral("003712345678"));
    // Unlike an asked sender, an address from the settings isn't copied to `lahettaja.fspid`; just
    // the unit number is filled in.
    EXPECT_TRUE(lahettaja.fspid.isEmpty());

    // Another answer is the sender only; Cancel ends the run before anything is written.
    lahettaja = {};
    a.osapuolet.fspid.clear();
    // The surrounding spaces are trimmed before the value goes to the message, as the expected
    // OMA-1 shows.
    hook::queueInputBoxAnswer(QStringLiteral(" OMA-1 "));
    hook::queueMsgBoxAnswer(vbOK);
    t = aja();
    viestit();
    tavut = luettu(t.tiedostot[0]);
    EXPECT_EQ(tavut.count("<FromIdentifier>OMA-1</FromIdentifier>"), 2);
    EXPECT_EQ(yksikko(tavut), 0);
    // An answer of another form sets neither field, and the messages carry no unit number.
    EXPECT_TRUE(lahettaja.yksikkonumero.isEmpty() && lahettaja.fspid.isEmpty());
    lahettaja = {};
    // The earlier batch file is removed so that an empty folder proves the cancelled run wrote
    // nothing.
    QFile::remove(t.tiedostot[0]);
    hook::queueInputBoxCancel();
    EXPECT_FALSE(aja().valmis);
    EXPECT_TRUE(QDir(kansio).isEmpty());
    // Just the input box was shown; a cancelled run gives no summary.
    EXPECT_EQ(viestit().size(), 1);
}

TEST_F(FinvoiceRun, WithoutAnAddressTheNoSaveChoiceSkipsUnlessTheOperatorSends)
{
    {
        auto r = platform::dao::Database::open(rekisteri);
        // Customer 300 has neither an e-invoice address nor an e-mail address.
        r.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('300', 'Paperi Oy', '', '', '', 'FI')"));
    }
    lasku("5", "300");
    a.eka = a.vika = QStringLiteral("5");
    a.ohjaus.muutKuinSP = false;
    a.ohjaus.eiTallenneta = true;
    // The settings are the same in both rounds except `apix`: without it the invoice is skipped
    // and the count is 0, with it the invoice is written and the count is 1.
    for (const bool apix : {false, true}) {
        SCOPED_TRACE(apix);
        a.ohjaus.apix = apix;
        // The summary comes in both rounds, even when no invoice was written.
        hook::queueMsgBoxAnswer(vbOK);
        EXPECT_EQ(aja().kpl, apix ? 1 : 0);
        viestit();
    }
}
