// The reminder e-mails of the dunning run: the message variables, the encoding, the address rules,
// and the run over a ledger with PDF letters, sending to a local SMTP sink or through a recording
// mail program, with the review list, the outcome and the marking question after them.
#include "foundation/bank_barcode.h"
#include "foundation/notepad_opener.h"
#include "ledger/reminder_fixture.h"
#include "letters/dunning_run.h"
#include "foundation/globals.h"
#include "foundation/data_root.h"
#include "foundation/session_globals.h"
#include "letters/frmKarhue1Kirje.h"
#include "letters/frmMeilaaKenelle.h"
#include "letters/mail_encoding.h"
#include "letters/mailer_messages.h"
#include "letters/reminder_email.h"
#include "platform/printer/PdfBackend.h"
#include "platform/shell/processes.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"
#include "support/smtp_sink.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace {

namespace karhuajo = Karhue1Kirje;
namespace testhook = platform::forms::testhook;
using platform::forms::vbCancel;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

// Every field gets a different value, so a variable wired to the wrong field gives a wrong text
// instead of passing by chance. The invoice number answers to %L, %l and %11, the customer number
// to %A and %a.
TEST(ReminderEmailText, TheMessageVariablesInTheirOrder)
{
    Karhumeili::Muuttujat m;
    m.laskunnumero = "1001";
    m.asiakasnumero = "55";
    m.monesko = "2.";
    m.laskunPvm = "1.3.2026";
    m.erapaiva = "1.4.2026";
    m.avoinna = "100,00";
    m.paivia = "14";
    m.korko = "0,38";
    m.yhteensa = "100,38";
    m.viitenumero = "13";
    m.kasittelypaiva = "15.4.2026";
    m.viivakoodi = "4111";
    m.viivakoodiKorolla = "4222";
    m.nimi = "Asiakas %36 Oy";  // a value is never read again
    m.lisanimi = "Lisä";
    m.osoite = "Katu 1";
    m.paikka = "00100 HELSINKI";
    m.puhelin = "09 1";
    m.sahkoposti = "a@x.fi";
    const QList<std::pair<const char *, const char *>> tapaukset = {
        {"%L", "1001"},   {"%l", "1001"},      {"%A", "55"},        {"%a", "55"},
        {"%10", "2."},    {"%11", "1001"},     {"%12", "1.3.2026"}, {"%13", "1.4.2026"},
        {"%14", "100,00"}, {"%15", "14"},      {"%16", "0,38"},     {"%17", "100,38"},
        {"%18", "13"},    {"%20", "15.4.2026"}, {"%21", "4111"},    {"%22", "4222"},
        {"%31", "Asiakas %36 Oy"}, {"%32", "Lisä"}, {"%33", "Katu 1"}, {"%34", "00100 HELSINKI"},
        {"%35", "09 1"},  {"%36", "a@x.fi"},
        // Not message variables.
        {"%1", "%1"},     {"%2", "%2"},        {"%19", "%19"},      {"%7 %", "%7 %"},
        {"%100", "2.0"},  {"%Lx%a.", "1001x55."}, {"50 %", "50 %"}};
    for (const auto &[teksti, odotettu] : tapaukset)
        EXPECT_EQ(Karhumeili::korvaaMuuttujat(QString::fromUtf8(teksti), m), QString::fromUtf8(odotettu)) << teksti;

    // The variable list and the default message name the same variables.
    const QString lista = Karhumeili::viestinmuuttujat();
    // Just the start and the end of the list are compared, so lines may be added in the middle
    // without touching this test. The list breaks its lines with \r\n.
    EXPECT_TRUE(lista.startsWith(QStringLiteral("Kopioi tästä tarvittavat muuttujat viestiin:\r\n\r\n"
                                                "Maksumuistutus laskusta %L (asno %A )\r\n")));
    EXPECT_TRUE(lista.endsWith(QStringLiteral("%22\r\n\r\n\r\nYstävällisin terveisin\r\nLaskuttaja\r\nVelmor Malliyritys Oy\r\n")));
    const QString viesti = Karhumeili::oletusviesti();
    // The default message breaks its lines with a bare \n, unlike the variable list. The run turns
    // these into \r\n when the message is mailed, which the first run test below checks.
    EXPECT_TRUE(viesti.startsWith(QStringLiteral("Vastaanottaja:\n%31\n%32\n%33\n%34\n%35\n%36\n\nHei, \n")));
    EXPECT_TRUE(viesti.contains(QStringLiteral("\nMuuttujia:\nLasku numero %L\n")));
    EXPECT_TRUE(viesti.endsWith(QStringLiteral("%22\nYstävällisin terveisin\nLaskuttaja\nVelmor Malliyritys Oy")));
}

TEST(ReminderEmailText, TheEncodingTheSubjectAndTheMessageFile)
{
    // With the escaping, what the command line delivered; without it, the text as it is.
    EXPECT_EQ(Meilaus::aihe(Karhumeili::kOletusotsikko, "55", "1001", true),
              QStringLiteral("Maksumuistutus%20laskusta%201001%20(asno%2055%20)"));
    // The customer number comes before the invoice number in the arguments, though the subject
    // shows them the other way round. Both are strings, so swapping them would compile and show up
    // just in the text.
    EXPECT_EQ(Meilaus::aihe(Karhumeili::kOletusotsikko, "55", "1001", false),
              QStringLiteral("Maksumuistutus laskusta 1001 (asno 55 )"));
    // The escaping touches spaces alone. "50 % & 60" becomes 50, %20, %, %20, &, %20, 60: the
    // percent sign and the ampersand already in the text pass through as they are, so this is not
    // full URL encoding.
    EXPECT_EQ(Meilaus::asetaviestinkoodaus(QStringLiteral("50 % & 60"), true), QStringLiteral("50%20%%20&%2060"));
    EXPECT_EQ(Meilaus::asetaviestinkoodaus(QStringLiteral("50 % & 60"), false), QStringLiteral("50 % & 60"));
    // The flag picks the bytes of the file: with true ä is the two UTF-8 bytes c3 a4, with false
    // the single byte e4. In both cases a closing \r\n is added to a text that has none.
    EXPECT_EQ(Meilaus::viestitiedosto(QStringLiteral("Hyvä"), true), QByteArray("Hyv\xc3\xa4\r\n"));
    EXPECT_EQ(Meilaus::viestitiedosto(QStringLiteral("Hyvä"), false), QByteArray("Hyv\xe4\r\n"));
}

TEST(ReminderEmailText, TheAddressRules)
{
    using Karhumeili::Osoitesaanto;
    // A rule, the customer's own address and the recipient that must come out of them.
    struct Tapaus {
        Osoitesaanto saanto;
        const char *oma, *odotettu;
    };
    // Asiakkaan takes the customer's address and leaves it empty if there is none. JosPuuttuu
    // falls back to the spare address, and an address of nothing but spaces counts as missing.
    // Kaikille replaces the customer's address even when there is one.
    const QList<Tapaus> tapaukset = {
        {Osoitesaanto::Asiakkaan, " oma@x.fi ", "oma@x.fi"}, {Osoitesaanto::Asiakkaan, "", ""},
        {Osoitesaanto::JosPuuttuu, "oma@x.fi", "oma@x.fi"},  {Osoitesaanto::JosPuuttuu, "  ", "vara@x.fi"},
        {Osoitesaanto::Kaikille, "oma@x.fi", "kaikki@x.fi"}, {Osoitesaanto::Kaikille, "", "kaikki@x.fi"}};
    for (const Tapaus &t : tapaukset) {
        Karhumeili::Asetukset a;
        a.saanto = t.saanto;
        // Both alternative addresses are set for each case, so a rule that reads the wrong one is
        // caught. The stray spaces show that these are trimmed like the customer's own address.
        a.josPuuttuu = QStringLiteral(" vara@x.fi");
        a.kaikille = QStringLiteral("kaikki@x.fi ");
        EXPECT_EQ(Karhumeili::vastaanottaja(a, QString::fromUtf8(t.oma)), QString::fromUtf8(t.odotettu))
            << int(t.saanto) << t.oma;
    }
    // The short name is the first 31 characters: "maksmuis-" takes 9, "1001-" 5, "55-" 3, and 14
    // are left for the name, which ends at "Pitkanimisen_A". Names that differ just after that
    // point become the same.
    EXPECT_EQ(Karhumeili::lyhytPdfNimi(QStringLiteral("maksmuis-1001-55-Pitkanimisen_Asiakkaan_Oy")),
              QStringLiteral("maksmuis-1001-55-Pitkanimisen_A"));
}

// A ledger of overdue invoices whose customers are in the register, PDF letters, and the e-mails.
class ReminderEmail : public ReminderFixture {
protected:
    // The base set-up goes first, then the customer register is created with the column list of
    // the program itself, so the test table follows any change to it. The basic settings then name
    // that file and give the IBAN the barcodes need.
    void SetUp() override
    {
        ReminderFixture::SetUp();
        // A failure reported through the hook marks the test as failed but lets it run on, so the
        // checks after it still tell what happened.
        testhook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        auto db = platform::dao::Database::create(company + QStringLiteral("asiakkaat.qak"));
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        db.Close();
        perustiedot({QStringLiteral("ASIAKKAAT = asiakkaat.qak"), QStringLiteral("IBAN1 = FI21 1234 5600 0007 85")});
        // The closing slash matters, because file names are joined straight onto this path. The
        // folder is not created here.
        pdfKansio = company + QStringLiteral("pdf/");
    }
    void TearDown() override
    {
        // The debug flag is global and would carry over to the next test. It is reset here and not
        // at the end of the test that sets it, since a failed ASSERT leaves the test body early.
        VareZevYht2::gDebugTila = false;
        if (QWidget *m = VareZevVemu::viimeksiAvattuMuistio())
            m->close();
        ReminderFixture::TearDown();
    }
    // An overdue invoice of a customer of the register with that address.
    void lasku(const QString &numero, const QString &asno, const QString &sposti,
               const QString &nimi = QStringLiteral("Asiakas Oy"))
    {
        // The address goes into the register row alone, while the ledger row gets the customer
        // number and the name. A run can therefore find the address just by looking up asno in the
        // register. An empty sposti makes a customer without an address.
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakkaat.qak"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Sähköposti, Puhelin) VALUES (?, ?, ?, '09 1')"),
                   {asno, nimi, sposti});
        db.Close();
        lisaa(numero, numero, QStringLiteral("1.4.2026"), 100.0, QString(), QStringLiteral("1"), asno, nimi);
    }
    karhuajo::Ajo ajo(const Karhumeili::Asetukset &posti) const
    {
        // The common settings of a run, which a test changes before passing them on. The width
        // list and both text lists have nine entries each.
        karhuajo::Ajo a;
        a.rajaus.perintakertoja = 2;
        a.kirjeet.kirje.leveydet = {4, 9, 11, 11, 11, 6, 9, 12, 21};
        a.lievemmatTekstit = QStringList(9, QStringLiteral("lievempi teksti"));
        a.viimeisetTekstit = QStringList(9, QStringLiteral("viimeinen teksti"));
        a.kirjeet.palvelu = {QStringLiteral("123456"), QStringLiteral("abcd"), QStringLiteral("T"),
                             QStringLiteral("1"), QStringLiteral("Laskuttaja")};
        a.kirjeet.tiedosto = company + QStringLiteral("KARHU.EPL");
        a.kirjeet.toimenpide = eKirje::Toimenpide::Ei;
        a.raportti = company + QStringLiteral("intrumille.txt");
        a.tietokanta = database;
        // Output kind, printer and folder belong together: the tests look for the attachments in
        // pdfKansio under the names the run returns.
        a.tuloste = karhuajo::Tuloste::Pdf;
        a.tulostin = printer::PdfPrinterName;
        a.pdfKansio = pdfKansio;
        // The mail settings are filled in for each run made here, so when a run sends nothing, the
        // cause is its output kind or an early stop and not missing settings.
        a.sahkoposti = posti;
        return a;
    }
    Karhumeili::Asetukset smtp() const
    {
        Karhumeili::Asetukset a;
        // The server is the sink on this machine at the port it reports, without encryption. The
        // password is a word found nowhere else in the settings, so that a test can search the
        // written files for it.
        a.palvelin = {QStringLiteral("127.0.0.1"), sink.port(), {}, QStringLiteral("salainen"), Meilaus::Salaus::Ei};
        a.lahettaja = QStringLiteral("laskutus@x.fi");
        a.otsikko = Karhumeili::kOletusotsikko;
        a.viesti = QStringLiteral("Hei %31,\nlasku %L on avoinna %14 euroa.\nVirtuaaliviivakoodi %21");
        return a;
    }
    // The review list is accepted (its names kept), then the outcome box is answered.
    void hyvaksyTarkistus(QStringList *nimet = nullptr)
    {
        // This only queues the answer; the list opens later, inside the run. It must be called
        // before suorita, and the list behind nimet must live until the run is over. The answer to
        // the outcome box is queued by the caller.
        testhook::queueModal<frmMeilaaKenelle>([nimet](frmMeilaaKenelle &d) {
            if (nimet)
                for (int i = 0; i < d.grd->rowCount(); ++i)
                    *nimet << d.grd->item(i, 0)->text();
            d.cmdOK->click();
        });
    }
    // A file that can't be opened gives an empty array, the same as an empty file. A caller
    // comparing contents should first check that the file exists.
    QByteArray tavut(const QString &polku) const
    {
        QFile f(polku);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A test gets a new fixture object, so the sink starts without messages and the recorder
    // without opened paths.
    testsupport::SmtpSink sink;
    platform::shell::ShellRecorder kuori;
    QString pdfKansio;
};

TEST_F(ReminderEmail, EachLetterGoesWithItsPdfAfterTheSampleAndBeforeTheClosingMessage)
{
    lasku("1001", "201", "eka@x.fi", "Eka Oy");
    lasku("1002", "202", "toka@x.fi", "Toka Oy");
    lasku("1003", "203", "kolmas@x.fi", "Kolmas Oy");
    // The same ledger is run twice, first without and then with the closing message. The second
    // round still finds all three invoices, which holds just because a Testaa run leaves them
    // unmarked.
    for (const bool kuittaus : {false, true}) {
        SCOPED_TRACE(kuittaus);
        // A sink of its own for each round keeps the first round's messages out of the second
        // round's counts.
        testsupport::SmtpSink oma;
        Karhumeili::Asetukset posti = smtp();
        posti.palvelin.portti = oma.port();
        posti.malliviesti = true;
        posti.kuittaus = kuittaus;
        QStringList tarkistetut;
        hyvaksyTarkistus(&tarkistetut);
        QString tulos;
        testhook::queueMsgBoxAnswer([&](const testhook::Shown &s) {
            tulos = s.text;
            return vbOK;
        });
        const std::optional<karhuajo::Tulos> t = karhuajo::suorita(ajo(posti), karhuajo::Ajotapa::Testaa);
        ASSERT_TRUE(t);
        // The review list and the outcome box used up the two queued answers. No answer was queued
        // for a marking question, as this way of running asks none.
        EXPECT_EQ(testhook::pendingAnswers(), 0);
        const auto viestit = oma.messages();
        // One sample and three letters make 4, and the closing message makes 5. The review list
        // has a row for each of them, the sample and the closing message included.
        ASSERT_EQ(viestit.size(), kuittaus ? 5 : 4);
        EXPECT_EQ(tarkistetut.size(), viestit.size());
        EXPECT_TRUE(tulos.startsWith(QStringLiteral("Lähetetty %1 sähköpostia, epäonnistui 0, lähettämättä 0.")
                                         .arg(viestit.size())))
            << tulos.toStdString();
        QStringList vastaanottajat;
        for (const auto &v : viestit)
            vastaanottajat << v.recipients;
        QStringList odotetut{"laskutus@x.fi", "eka@x.fi", "toka@x.fi", "kolmas@x.fi"};
        if (kuittaus)
            odotetut << QStringLiteral("laskutus@x.fi");
        EXPECT_EQ(vastaanottajat, odotetut);
        // The sample goes to the sender but is filled with the first letter's data, so its subject
        // names invoice 1001.
        EXPECT_EQ(viestit[0].header("Subject"), QStringLiteral("Maksumuistutus laskusta 1001 (asno 201 )"));
        EXPECT_TRUE(viestit[0].text().startsWith(QStringLiteral("Hei Eka Oy,\r\nlasku 1001 on avoinna 100,00 euroa.")))
            << viestit[0].text().toStdString();
        // The closing message carries the last letter's data.
        EXPECT_EQ(viestit.last().header("Subject"), QStringLiteral("Maksumuistutus laskusta 1003 (asno 203 )"));
        // Each letter's own PDF, as the printer saved it.
        ASSERT_EQ(t->pdfNimet.size(), 3);
        // Message 0 is the sample, so letter i is message i + 1. The returned names have neither
        // folder nor extension. The check for %PDF makes sure that two empty arrays can't pass as
        // equal.
        for (int i = 0; i < 3; ++i) {
            const QString pdf = pdfKansio + t->pdfNimet[i] + QStringLiteral(".pdf");
            ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
            EXPECT_EQ(viestit[i + 1].attachment(), tavut(pdf));
            EXPECT_TRUE(viestit[i + 1].attachment().startsWith("%PDF"));
        }
        // The password goes into no file of the run.
        ASSERT_FALSE(kuori.opened.isEmpty());
        // The last opened path is the folder of this round's message files, so it has to be read
        // after the run and anew in each round.
        const QString kansio = kuori.opened.last();
        for (const QString &n : QDir(kansio).entryList(QDir::Files))
            EXPECT_FALSE(tavut(kansio + u'/' + n).contains("salainen")) << n.toStdString();
    }
}

TEST_F(ReminderEmail, ARefusedMessageIsRetriedSkippedOrStopsAndTheLettersWithoutAddressAreNamed)
{
    lasku("1001", "201", "eka@x.fi", "Eka Oy");
    lasku("1002", "202", QString(), "Osoitteeton Oy");
    lasku("1003", "203", "toka@x.fi", "Toka Oy");
    lasku("1004", "204", "kolmas@x.fi", "Kolmas Oy");
    lasku("1005", "205", "neljas@x.fi", "Neljas Oy");
    // Each of the three addresses is refused once, so a second try at the same address would get
    // through.
    for (const char *osoite : {"eka@x.fi", "toka@x.fi", "kolmas@x.fi"})
        sink.refuse(QString::fromLatin1(osoite), 1);
    Karhumeili::Asetukset posti = smtp();
    // With pysahdy set, a refused message brings up a question instead of just being counted as
    // failed.
    posti.pysahdy = true;
    QStringList tarkistetut;
    hyvaksyTarkistus(&tarkistetut);
    // The answers are used in the order they are queued. Yes sends eka again, and it goes through;
    // No gives up toka and moves on; Cancel gives up kolmas and ends the sending before neljas.
    // That makes 1 sent, 2 failed and, with the letter lacking an address, 2 unsent: five letters
    // in all.
    for (int vastaus : {vbYes, vbNo, vbCancel})
        testhook::queueMsgBoxAnswer(vastaus);
    QString tulos;
    testhook::queueMsgBoxAnswer([&](const testhook::Shown &s) {
        tulos = s.text;
        return vbOK;
    });
    testhook::queueMsgBoxAnswer(vbNo);  // the marking question follows, whatever was sent
    const std::optional<karhuajo::Tulos> t = karhuajo::suorita(ajo(posti), karhuajo::Ajotapa::Karhua);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->merkitty);
    EXPECT_TRUE(testhook::lastShown().text.endsWith(QStringLiteral("\n\nMerkitään nämä laskut perityiksi ja siirretään jatkoperintään")))
        << testhook::lastShown().text.toStdString();
    // Four rows for five letters: the one without an address is left out of the review list and is
    // named in the outcome instead.
    EXPECT_EQ(tarkistetut.size(), 4);
    QStringList saaneet;
    for (const auto &m : sink.messages())
        saaneet << m.recipients;
    EXPECT_EQ(saaneet, QStringList{QStringLiteral("eka@x.fi")});
    EXPECT_TRUE(tulos.startsWith(QStringLiteral("Lähetetty 1 sähköpostia, epäonnistui 2, lähettämättä 2.")))
        << tulos.toStdString();
    EXPECT_TRUE(tulos.contains(QStringLiteral("Osoitteeton Oy (lasku 1002) <>: sähköpostiosoite puuttuu")))
        << tulos.toStdString();
    EXPECT_TRUE(tulos.contains(QStringLiteral("Neljas Oy (lasku 1005) <neljas@x.fi>: lähetys keskeytettiin")))
        << tulos.toStdString();
    // The letter without an address has its message file all the same.
    ASSERT_FALSE(kuori.opened.isEmpty());
    // The count also covers the letter to neljas, which was never tried because the sending had
    // stopped.
    EXPECT_EQ(QDir(kuori.opened.last()).entryList({QStringLiteral("*.msg")}).size(), 5);
}

TEST_F(ReminderEmail, TheTemplateKindRunsTheProgramOncePerLetterWithTheCutPdfAndTheWholeMessageFile)
{
    const QString nimi = QStringLiteral("Hyvin Pitkänimisen Asiakkaan Osakeyhtiö");
    lasku("1001", "201", "eka@x.fi", nimi);
    lasku("1002", "202", "toka@x.fi", nimi);
    const QString ohjelma = company + QStringLiteral("postiohjelma");
    const QString kutsut = company + QStringLiteral("kutsut.txt");
    platform::text::writeText(ohjelma,
                              QStringLiteral("#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
                                             "echo ---; } >> '") + kutsut + QStringLiteral("'\n"),
                              platform::text::Codec::Utf8);
    // A newly written text file is not executable, so without this the run could not start it.
    QFile(ohjelma).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Karhumeili::Asetukset posti = smtp();
    posti.smtp = false;
    // The template gives 11 arguments: options at the even places 0 to 8, their values at 1 to 9,
    // and %2 last. A subject with spaces must still arrive as one argument, or the count of 11
    // fails.
    posti.komento = ohjelma + QStringLiteral(" --from %1 --to %3 --sub %4 --body %5 --attach %6 %2");
    hyvaksyTarkistus();
    testhook::queueMsgBoxAnswer(vbOK);
    const std::optional<karhuajo::Tulos> t = karhuajo::suorita(ajo(posti), karhuajo::Ajotapa::Testaa);
    ASSERT_TRUE(t);
    const QStringList kutsukerrat = platform::text::readText(kutsut, platform::text::Codec::Utf8)
                                   .split(QStringLiteral("---\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(kutsukerrat.size(), 2);
    ASSERT_FALSE(kuori.opened.isEmpty());
    const QString kansio = kuori.opened.last();
    for (int i = 0; i < 2; ++i) {
        const QStringList a = kutsukerrat[i].split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(a.size(), 11) << kutsukerrat[i].toStdString();
        const QString numero = QString::number(1001 + i), asno = QString::number(201 + i);
        // The spaces of the customer's name are dropped. The message file keeps this whole name,
        // while the PDF has its first 31 characters: "maksmuis-1001-201-" takes 18, so
        // "HyvinPitkänim" is what remains of the name. The invoice number keeps the two PDFs apart
        // although the customers share a name.
        const QString koko = QStringLiteral("maksmuis-") + numero + u'-' + asno + u'-' +
                             QStringLiteral("HyvinPitkänimisenAsiakkaanOsakeyhtiö");
        EXPECT_EQ(a[1], QStringLiteral("laskutus@x.fi"));
        EXPECT_EQ(a[3], i ? QStringLiteral("toka@x.fi") : QStringLiteral("eka@x.fi"));
        EXPECT_EQ(a[5], QStringLiteral("Maksumuistutus laskusta %1 (asno %2 )").arg(numero, asno));
        EXPECT_EQ(QFileInfo(a[7]).fileName(), koko + QStringLiteral(".msg"));
        // The message file is still there when the run has returned, so it is not deleted after
        // sending.
        EXPECT_TRUE(QFileInfo::exists(a[7]));
        EXPECT_EQ(QFileInfo(a[7]).absolutePath(), QDir(kansio).absolutePath());
        EXPECT_EQ(a[9], pdfKansio + koko.left(31) + QStringLiteral(".pdf"));
        EXPECT_TRUE(QFileInfo::exists(a[9]));
        // In the run's template %2 is not filled in and reaches the program as it stands.
        EXPECT_EQ(a[10], QStringLiteral("%2"));
    }
}

TEST_F(ReminderEmail, PaperOrFileOutputSendsNothingAndTheEmailTestSendsOneLetterToTheSender)
{
    lasku("1001", "201", "eka@x.fi", "Eka Oy");
    lasku("1002", "202", "toka@x.fi", "Toka Oy");
    // No answers are queued for these runs, as neither a review list nor an outcome box is
    // expected when the letters are not PDFs. The mail settings are there all the same and must be
    // passed over.
    for (const karhuajo::Tuloste tuloste : {karhuajo::Tuloste::Paperille, karhuajo::Tuloste::Tiedostoon}) {
        karhuajo::Ajo a = ajo(smtp());
        a.tuloste = tuloste;
        ASSERT_TRUE(karhuajo::suorita(a, karhuajo::Ajotapa::Testaa));
    }
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_TRUE(kuori.opened.filter(QStringLiteral("karhumeilaus-")).isEmpty());

    // The e-mail test: one letter, its PDF, one message to the sender; no marking question.
    hyvaksyTarkistus();
    testhook::queueMsgBoxAnswer(vbOK);
    // Two invoices are due, but this way of running takes just the first and puts the sender in
    // place of the customer's address.
    const std::optional<karhuajo::Tulos> t = karhuajo::suorita(ajo(smtp()), karhuajo::Ajotapa::SahkopostiTesti);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->merkitty);
    // The sum is checked because it doesn't matter here whether the letter was of the milder or
    // the final kind.
    EXPECT_EQ(t->summat.lievempia + t->summat.viimeisia, 1);
    EXPECT_EQ(t->pdfNimet.size(), 1);
    const auto viestit = sink.messages();
    ASSERT_EQ(viestit.size(), 1);
    EXPECT_EQ(viestit[0].recipients, QStringList{QStringLiteral("laskutus@x.fi")});
    EXPECT_EQ(viestit[0].header("Subject"), QStringLiteral("Maksumuistutus laskusta 1001 (asno 201 )"));
    // The reminder date in the ledger is still empty, so the e-mail test has not touched the
    // invoice.
    EXPECT_EQ(kentta(QStringLiteral("1001"), "Karhupäivä"), QString());
}

// After the 9 characters of "maksmuis-" a cut name has room for 22 more, so the last digit, the
// one that differs between the first two invoices, falls away. One PDF would overwrite the other.
// The third invoice has a name of its own, but it isn't printed either.
TEST_F(ReminderEmail, PdfNamesThatAreTheSameWhenCutStopTheRunBeforeAnythingIsPrinted)
{
    lasku("20260000000000000000000001", "201", "eka@x.fi");
    lasku("20260000000000000000000002", "202", "toka@x.fi");
    lasku("1003", "203", "kolmas@x.fi");
    QString viesti;
    testhook::queueMsgBoxAnswer([&](const testhook::Shown &s) {
        viesti = s.text;
        return vbOK;
    });
    EXPECT_FALSE(karhuajo::suorita(ajo(smtp()), karhuajo::Ajotapa::Karhua));
    EXPECT_TRUE(viesti.contains(QStringLiteral("20260000000000000000000001 ja 20260000000000000000000002")))
        << viesti.toStdString();
    // The folder may be missing or may have been created, but it must hold nothing.
    EXPECT_FALSE(QFileInfo::exists(pdfKansio) && !QDir(pdfKansio).isEmpty());
    EXPECT_TRUE(sink.messages().isEmpty());

    // A sender that is no address stops the run the same way.
    Karhumeili::Asetukset ilman = smtp();
    // The two clashing invoices are still in the ledger, yet the message is about the sender: that
    // check comes before the one on the PDF names.
    ilman.lahettaja.clear();
    testhook::queueMsgBoxAnswer(vbOK);
    EXPECT_FALSE(karhuajo::suorita(ajo(ilman), karhuajo::Ajotapa::Testaa));
    EXPECT_TRUE(testhook::lastShown().text.startsWith(QStringLiteral("Lähettäjän sähköposti puuttuu.")));
}

TEST_F(ReminderEmail, TheVirtualBarcodesAreTheVersionFourBuildersDigits)
{
    karhuajo::Karhurivi r;
    r.laskunnumero = QStringLiteral("1001");
    r.asiakasnumero = QStringLiteral("55");
    r.laskunPvm = QStringLiteral("1.3.2026");
    r.erapaiva = QStringLiteral("1.4.2026");
    r.viitenumero = QStringLiteral("13");
    r.moneskoKarhu = QStringLiteral("1");
    // From 1.4. to 15.4. is 14 days, and 100 euros at 10 % for 14/365 of a year is 0.3836, shown
    // as 0,38. The total is thus 100,38. One reminder already sent makes this the "2.".
    r.avoinna = VareZevYht2::Raha::luvusta(100.0);
    karhuajo::Asiakastiedot a;
    a.nimi = QStringLiteral("Asiakas Oy");
    a.paikka = QStringLiteral("00100 HELSINKI");
    KarhueKirje::Kirjeasetukset k;
    k.kasittelypaivana = QDate(2026, 4, 15);
    k.korko = 10;
    // The last date is the due date put into the barcodes; the interest runs to the processing day
    // instead.
    const Karhumeili::Muuttujat m =
        karhuajo::viestinMuuttujat(r, a, k, QStringLiteral("FI21 1234 5600 0007 85"), QDate(2026, 4, 20));
    EXPECT_EQ(m.monesko, QStringLiteral("2."));
    EXPECT_EQ(m.paivia, QStringLiteral("14"));
    EXPECT_EQ(m.korko, QStringLiteral("0,38"));
    EXPECT_EQ(m.yhteensa, QStringLiteral("100,38"));
    EXPECT_EQ(m.kasittelypaiva, QStringLiteral("15.4.2026"));
    EXPECT_EQ(m.nimi, QStringLiteral("Asiakas Oy"));
    // The expected digits come from the builder itself, so what is tested is its input: the IBAN
    // without spaces, the reference, the amount and the due date. The two codes differ in amount,
    // 100.00 against 100.38. The length check rules out two empty strings that match.
    EXPECT_EQ(m.viivakoodi,
              VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "13", 100.0, "20.4.2026"));
    EXPECT_EQ(m.viivakoodiKorolla,
              VareZevYhteinen::fe_ViivaKoodiVirtuaaliVersio4("FI2112345600000785", "13", 100.38, "20.4.2026"));
    EXPECT_EQ(m.viivakoodi.size(), 54);
}

TEST_F(ReminderEmail, TheEmailTabInDebugModeItsPresetsAndItsTestButton)
{
    {
        // Outside debug mode the tab is hidden, and checking the box has no effect on the run: the
        // settings come out without e-mails.
        frmKarhue1Kirje ilman;
        EXPECT_FALSE(ilman.SSTab1->isTabVisible(4));
        ilman.chkSahkoPostita->setChecked(true);
        EXPECT_FALSE(ilman.ajo().sahkoposti);
    }
    VareZevYht2::gDebugTila = true;
    frmKarhue1Kirje w;
    EXPECT_TRUE(w.SSTab1->isTabVisible(4));
    // The window is never shown, so isVisible would be false for each widget in it. isHidden tells
    // whether the box itself was hidden.
    EXPECT_FALSE(w.chkSahkoPostita->isHidden());
    struct Tapaus {
        QPushButton *nappi;
        QLineEdit *malli;
        bool smtp, outlook, utf8, pysahdy;
        const char *tauko;
        bool itselle;
    };
    // The order of the rows matters, as all presets work on the same window and each must also
    // clear what an earlier one set. The UTF-8 box is on after the first row and off after the
    // second; the Outlook box is on after the third and off after the fourth.
    const QList<Tapaus> tapaukset = {
        {w.cmdAsetaThunderbird, w.txtAsetaThunderbird, false, false, true, false, "3", false},
        {w.cmdAsetaAvoinSwithMail, w.txtAsetaAvoinSwithMail, true, false, false, true, "5", true},
        {w.cmdAsetaOutlook, w.txtAsetaOutlook, false, true, false, false, "3", false},
        {w.cmdAsetaAutentikoivaSwithMail, w.txtAsetaAutentikoivaSwithMail, true, false, false, true, "5", true}};
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nappi->objectName().toStdString());
        // The pause box is cleared before each click, or the check below would pass on the state
        // left by the preset before.
        w.chkTauko->setChecked(false);
        t.nappi->click();
        EXPECT_EQ(w.txtEmailKomento->text(), t.malli->text());
        EXPECT_EQ(w.optSmtpLahetys->isChecked(), t.smtp);
        EXPECT_EQ(w.chkOutlook->isChecked(), t.outlook);
        EXPECT_EQ(w.chkviestiutf8->isChecked(), t.utf8);
        EXPECT_EQ(w.chkPysahdyVirheTilanteissa->isChecked(), t.pysahdy);
        EXPECT_TRUE(w.chkTauko->isChecked());
        EXPECT_EQ(w.txtTauko->text(), QString::fromLatin1(t.tauko));
        EXPECT_EQ(w.chkLahetaAluksiMalliviestiItselle->isChecked(), t.itselle);
        EXPECT_EQ(w.chkLahetaKuittausmeili->isChecked(), t.itselle);
    }
    // The window's encoding is the mailer's.
    EXPECT_EQ(w.fm_asetaviestinkoodaus(QStringLiteral("50 % & 60")), QStringLiteral("50 % & 60"));
    // The escaping of spaces follows the Outlook box. The last preset left it off, so the line
    // above got its text back unchanged.
    w.chkOutlook->setChecked(true);
    EXPECT_EQ(w.fm_asetaviestinkoodaus(QStringLiteral("50 % & 60")), QStringLiteral("50%20%%20&%2060"));

    // The e-mails go with the run only while chkSahkoPostita is checked.
    w.chkSahkoPostita->setChecked(false);
    EXPECT_FALSE(w.ajo().sahkoposti);
    w.chkSahkoPostita->setChecked(true);
    ASSERT_TRUE(w.ajo().sahkoposti);
    // The 5 seconds come from the last preset clicked in the loop.
    EXPECT_EQ(w.ajo().sahkoposti->taukoSekuntia, 5);

    // The test button runs the template with perus.oma attached; the command, never the password,
    // goes on the clipboard.
    const QString ohjelma = company + QStringLiteral("testiohjelma");
    const QString argumentit = company + QStringLiteral("testi.txt");
    platform::text::writeText(ohjelma,
                              QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '") +
                                  argumentit + QStringLiteral("'\n"),
                              platform::text::Codec::Utf8);
    QFile(ohjelma).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The last preset chose SMTP, so the command way has to be picked again for the button to
    // start the program.
    w.optKomentoLahetys->setChecked(true);
    w.txtEmailKomento->setText(ohjelma + QStringLiteral(" %1 %3 %4 %5 %6"));
    w.txtFrom->setText(QStringLiteral("laskutus@x.fi"));
    w.txtSMTPsalasana->setText(QStringLiteral("salainen"));
    w.txtOtsikko->setText(QStringLiteral("Testi"));
    w.txtViesti->setPlainText(QStringLiteral("Hei"));
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdTestaaSposti->click();
    EXPECT_EQ(testhook::lastShown().text, QStringLiteral("Testiviesti lähetettiin osoitteeseen laskutus@x.fi"));
    // The test goes from the sender to the sender. Here %5 is the message text itself, whereas in
    // the run over the letters it is the path of the message file.
    EXPECT_EQ(platform::text::readText(argumentit, platform::text::Codec::Utf8).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"laskutus@x.fi", "laskutus@x.fi", "Testi", "Hei", QmvAloitus::gTyoHakemisto + "perus.oma"}));
    const QString leikepoyta = QApplication::clipboard()->text();
    EXPECT_TRUE(leikepoyta.startsWith(ohjelma)) << leikepoyta.toStdString();
    EXPECT_FALSE(leikepoyta.contains(QStringLiteral("salainen")));

    // The variable list in the per-user work folder.
    w.lblViestinMuuttujat_Click();
    EXPECT_EQ(platform::text::readText(VareZevYhteinen::fe_TempHakemisto() + QStringLiteral("~karhumeilinmuuttujat.txt"),
                                       platform::text::Codec::Utf8),
              Karhumeili::viestinmuuttujat());
}

}  // namespace
