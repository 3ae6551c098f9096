// The mailer: its address checks, encoding and messages, the template kind with a fake program,
// SMTP sending and the run list against a local sink, and the mailer window over a company's
// invoices and customers (the recipient list, the checks before a send, the list send).
#include "ledger/ledger_fixture.h"
#include "support/smtp_sink.h"

#include "company/register_paths.h"
#include "foundation/session_globals.h"
#include "invoice_print/email_run.h"
#include "letters/frmMeilaaBlat.h"
#include "letters/frmMeilaaKenelle.h"
#include "letters/mail_addresses.h"
#include "letters/mail_encoding.h"
#include "letters/mail_send_run.h"
#include "letters/mail_template.h"
#include "letters/mailer_messages.h"
#include "letters/mailer_recipients.h"
#include "letters/smtp_sender.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/testhook.h"
#include "platform/shell/processes.h"
#include "platform/text/textfiles.h"
#include "registers/register_databases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace hook = platform::forms::testhook;
using namespace platform::forms;

namespace {

// osoitteenVirhe returns an empty text for a usable address and otherwise a message that ends with
// the address itself. The refused ones would be taken for several recipients, add a header line,
// look like a command-line option or lack one of the two parts around a single "@".
TEST(MailAddresses, OneAddressWithoutBlanksQuotesCommasControlsOrALeadingDash)
{
    for (const char *hyva : {"matti@example.fi", "a.b-c+d@sub.example.fi"})
        EXPECT_TRUE(Meilaus::osoitteenVirhe(QString::fromUtf8(hyva)).isEmpty()) << hyva;
    for (const char *huono : {"matti @example.fi", "\"m\"@example.fi", "a@x.fi,b@x.fi", "a@x.fi;b@x.fi",
                              "a@x.fi\r\nBcc: b@x.fi", "-oQ/tmp/x@example.fi", "example.fi", "@example.fi",
                              "a@b@example.fi"})
        EXPECT_TRUE(Meilaus::osoitteenVirhe(QString::fromUtf8(huono)).endsWith(QString::fromUtf8(huono))) << huono;
    // Nordic letters have a message of their own, which the window and the confirmation also show;
    // the later tests expect the same wording from both.
    EXPECT_EQ(Meilaus::osoitteenVirhe(QStringLiteral("pää@example.fi")),
              QStringLiteral("Sähköpostiosoitteissa ei saa olla skandinaavisia eikä aksentillisia merkkejä.\n"
                             "Korjaa ainakin sähköpostiosoite\npää@example.fi"));
    // Blanks inside the address go as well as those around it. The register variant also drops a
    // leading asterisk. For header texts the line break is removed and nothing is put in its
    // place, so "Lasku" and "Bcc" run together on one line.
    EXPECT_EQ(Meilaus::puhdistaOsoite(QStringLiteral(" a @x.fi\t\r\n")), QStringLiteral("a@x.fi"));
    EXPECT_EQ(Meilaus::puhdistaRekisteriosoite(QStringLiteral(" *a@x.fi\t ")), QStringLiteral("a@x.fi"));
    EXPECT_EQ(Meilaus::ilmanRivinvaihtoja(QStringLiteral("Lasku\r\nBcc: x")), QStringLiteral("LaskuBcc: x"));
}

TEST(MailEncoding, TheMailtoCodesOrTheTextAsItIs)
{
    const QString t = QStringLiteral("Hei, \"Matti\"\r\n100% & ^ä");
    // Comma, quote, blank and line break are coded, while percent, ampersand and caret pass
    // through. The "%%20" is therefore not a doubled sign: it is the percent of "100%" followed by
    // the coded blank.
    EXPECT_EQ(Meilaus::asetaviestinkoodaus(t, true), QStringLiteral("Hei%2C%20%22Matti%22%0D%0A100%%20&%20^ä"));
    EXPECT_EQ(Meilaus::asetaviestinkoodaus(t, false), t);
    // The flag picks the encoding of the message file: "ä" takes two bytes in UTF-8 and one in the
    // Windows code page. A line end is added in both.
    EXPECT_EQ(Meilaus::viestitiedosto(QStringLiteral("ä"), true), QByteArray("\xc3\xa4\r\n"));
    EXPECT_EQ(Meilaus::viestitiedosto(QStringLiteral("ä"), false), QByteArray("\xe4\r\n"));
    EXPECT_EQ(Meilaus::otsaketeksti(QStringLiteral("Lasku 12")), QByteArray("Lasku 12"));
    // Header lines must be ASCII. A text that already is stays readable; another one becomes an
    // encoded word, the Base64 of its UTF-8 bytes.
    EXPECT_EQ(Meilaus::otsaketeksti(QStringLiteral("Päivä")), QByteArray("=?UTF-8?B?UMOkaXbDpA==?="));
}

TEST(MailerMessages, TheOneMessageModesTheSubjectAndTheReceipt)
{
    // Mode 1 puts an empty line between the recipient line and the text, and mode 3 a single line
    // break. The "%L" stays in the mode 3 text, as yhdenViesti is not given an invoice number.
    EXPECT_EQ(Meilaus::yhdenViesti(1, "a@x.fi", "Hei", "Terveisin"),
              QStringLiteral("Vastaanottaja:a@x.fi\r\n\r\nHei\r\n\r\nTerveisin"));
    EXPECT_EQ(Meilaus::yhdenViesti(3, "me@x.fi", "Hei %L", "T"), QStringLiteral("Vastaanottaja:me@x.fi\r\nHei %L\r\n\r\nT"));
    // The customer number comes before the invoice number in the arguments, whichever comes first
    // in the template. The samples are 4321 for the customer and 1234 for the invoice.
    EXPECT_EQ(Meilaus::aihe("Lasku %L (asno %a )", Meilaus::kMalliAsiakasnumero, Meilaus::kMalliLaskunnumero, false),
              QStringLiteral("Lasku 1234 (asno 4321 )"));
    // The codes work in either case. In the coded subject the comma turns into a blank, so "12,
    // asno" gives two %20 in a row, unlike the %2C of a message. The closing line break is
    // dropped.
    EXPECT_EQ(Meilaus::aihe("Lasku %l, asno %A\n", "7", "12", true), QStringLiteral("Lasku%2012%20%20asno%207"));
    EXPECT_EQ(Meilaus::kuittausviesti(2, "V", "A"),
              QStringLiteral("Vastaanottaja:(Kuittausmeili lähettäjälle. Laskuja 2 kpl)\r\n\r\n\r\nV\r\n\r\nA"));
}

TEST(MailerMessages, ARowsMessageWithAddressLinesCardVariablesAndThePaymentBlock)
{
    // Stands for the customer card: it answers for two fields and returns nothing for others. The
    // second comparison is exact, so the text is right only if @AS_Ostanut_euro was looked up as
    // "Ostanut mk", with the underscore as a blank and euro turned into mk.
    const Meilaus::Kortinkentta kortti = [](const QString &k) -> std::optional<QString> {
        if (k.compare(QStringLiteral("Puhelin"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("09 555");
        if (k == QLatin1String("Ostanut mk"))
            return QStringLiteral("1200");
        return std::nullopt;
    };
    // The template mixes a variable in capitals, one with an underscore, one that no field answers
    // to, and the two number codes. The address has blanks around it that must be gone from the
    // address lines.
    Meilaus::Rivinviesti r{"Asiakas Oy", "Katu 1", "00100 HELSINKI", "09 1", " a@x.fi ", "77",
                           true, true, "Puh @AS_PUHELIN ostot @AS_Ostanut_euro x @AS_X\r\nLasku %L asno %a. ", "T"};
    Meilaus::Reskontrarivi res{"100", 124.5, "13", "15.3.2019"};
    // A variable without a field is marked by a question mark in place of the "@", giving ?AS_X,
    // so it stands out in the message. This first call has a due date in 2019 and must give no
    // payment block.
    const QString vanha = Meilaus::rivinViesti(r, res, kortti, "Laskuttaja Oy", "FI21 1234 5600 0007 85");
    EXPECT_EQ(vanha, QStringLiteral("Vastaanottaja:Asiakas Oy\r\nKatu 1\r\n00100 HELSINKI\r\npuh: 09 1\r\na@x.fi\r\n\r\n"
                                    "Puh 09 555 ostot 1200 x ?AS_X\r\nLasku 77 asno 100. T"));
    // The due date is the one thing changed before the second call, so it alone brings in the
    // payment block.
    res.erapaiva = QStringLiteral("15.3.2020");
    const QString uusi = Meilaus::rivinViesti(r, res, kortti, "Laskuttaja Oy", "FI21 1234 5600 0007 85");
    // The block writes the sum with two decimals and a comma, 124.5 as 124,50, and the account
    // number without its blanks.
    EXPECT_TRUE(uusi.contains(QStringLiteral("\r\nLaskun tiedot:\r\n\r\nSumma:       124,50\r\nSaaja:       Laskuttaja Oy\r\n"
                                             "Viitenumero: 13\r\nTilinumero:  FI2112345600000785\r\nEräpäivä:    15.3.2020\r\n"
                                             "Virtuaaliviivakoodi: 4")))
        << uusi.toStdString();
    // The block goes between the text and the closing line, so the signature still ends the
    // message.
    EXPECT_TRUE(uusi.endsWith(QStringLiteral("viivakoodikenttään.\r\n\r\nT")));
    // Without a card the variables stay.
    EXPECT_TRUE(Meilaus::rivinViesti(r, std::nullopt, {}, "", "").contains(QStringLiteral("@AS_PUHELIN ")));
}

// A fake mail program that writes each argument it got on a line of its own.
class MailTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result path is written into the script, so both paths are set before the script is.
        // Each argument on its own line makes a value that was split in two visible as two lines.
        ohjelma = kansio.filePath(QStringLiteral("postiohjelma"));
        tulos = kansio.filePath(QStringLiteral("argumentit.txt"));
        platform::text::writeText(ohjelma,
                                  QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '") + tulos +
                                      QStringLiteral("'\n"),
                                  platform::text::Codec::Utf8);
        // The script has to be executable to be started. The result file gets no such permission,
        // and the last check of the test relies on that.
        QFile(ohjelma).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir kansio;
    QString ohjelma, tulos;
};

TEST_F(MailTemplate, AValueStaysOneArgumentAndAPasswordIsRefused)
{
    // The values stand in the order of the codes, %1 the sender to %8 the message. The subject
    // holds quotes, a semicolon and blanks, and the attachment path a blank, all of which would
    // split or end a command if a shell read them.
    const Meilaus::Paikkamerkit arvot{"me@x.fi", "smtp", "a@x.fi", "Lasku \"12\"; rm -rf ~", "/tmp/v.MSG",
                                      "/tmp/a b.pdf", "", "Hei"};
    Meilaus::Komento k;
    ASSERT_EQ(Meilaus::muodostaKomento(ohjelma + QStringLiteral(" -compose \"to='%3',subject='%4'\" --attach %6 x%8%%1"),
                                       arvot, k),
              QString());
    // An empty text means success, both for building the command and for running it.
    EXPECT_EQ(Meilaus::suoritaKomento(k), QString());
    EXPECT_EQ(platform::text::readText(tulos, platform::text::Codec::Utf8).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"-compose", "to='a@x.fi',subject='Lasku \"12\"; rm -rf ~'", "--attach", "/tmp/a b.pdf",
                           "xHei%me@x.fi"}));

    // The template is refused for containing %7 at all; the password among the values is empty
    // here.
    EXPECT_EQ(Meilaus::muodostaKomento(ohjelma + QStringLiteral(" --pass %7"), arvot, k),
              QStringLiteral("Salasanaa ei anneta komentorivillä."));
    EXPECT_TRUE(Meilaus::muodostaKomento(QStringLiteral("eiole-postiohjelmaa-x %3"), arvot, k)
                    .startsWith(QStringLiteral("Lähetysohjelmaa eiole-postiohjelmaa-x ei löydy")));
    // The result file exists since the run above but is not executable, so an existing file alone
    // does not pass as a mail program.
    EXPECT_FALSE(Meilaus::muodostaKomento(tulos + QStringLiteral(" %3"), arvot, k).isEmpty());
}

TEST(SmtpSending, RecipientsBlindCopySubjectBodyAndAttachmentArriveAtTheSink)
{
    testsupport::SmtpSink sink;
    QTemporaryDir kansio;
    const QString liite = kansio.filePath(QStringLiteral("Lasku_12.pdf"));
    // After the PDF signature come all 256 byte values, among them zero, CR and LF. An attachment
    // handled as text anywhere on the way would not come back equal.
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 256; ++i)
        pdf += char(i);
    platform::text::writeFileAtomic(liite, pdf);
    const Meilaus::SmtpPalvelin palvelin{QStringLiteral("127.0.0.1"), sink.port(), {}, {}, Meilaus::Salaus::Ei};
    // The blind copy, the line break in the subject and the line with a single dot are the hard
    // parts. In SMTP such a line ends the message, so it has to be escaped when sent and come back
    // unchanged.
    const Meilaus::Sahkoposti posti{"me@x.fi", "asiakas@x.fi", {"me@x.fi"}, "Lasku 12 – äö\r\nBcc: x@y.fi",
                                    "Hei,\r\nliitteenä lasku €.\r\n.\r\nLoppu", liite};
    ASSERT_EQ(Meilaus::lahetaSmtp(palvelin, posti), QString());
    const auto viestit = sink.messages();
    ASSERT_EQ(viestit.size(), 1);
    const auto &v = viestit[0];
    EXPECT_EQ(v.from, QStringLiteral("me@x.fi"));
    // The blind copy is a recipient of the delivery but is not named in the message: the envelope
    // lists both addresses, while the To header has one and there is no Bcc header.
    EXPECT_EQ(v.recipients, QStringList({"asiakas@x.fi", "me@x.fi"}));
    EXPECT_EQ(v.header("To"), QStringLiteral("<asiakas@x.fi>"));
    EXPECT_TRUE(v.header("Bcc").isEmpty());
    EXPECT_EQ(v.header("Subject"), QStringLiteral("Lasku 12 – äöBcc: x@y.fi"));
    EXPECT_EQ(v.text(), QStringLiteral("Hei,\r\nliitteenä lasku €.\r\n.\r\nLoppu"));
    EXPECT_EQ(v.attachment(), pdf);
    EXPECT_EQ(v.attachmentName(), QStringLiteral("Lasku_12.pdf"));

    // A missing attachment or an address that is not one sends nothing.
    Meilaus::Sahkoposti ilman = posti;
    // Each case starts from the message that went through and changes one thing, so the refusal
    // can only come from that change.
    ilman.liite = kansio.filePath(QStringLiteral("ei.pdf"));
    EXPECT_TRUE(Meilaus::lahetaSmtp(palvelin, ilman).contains(QStringLiteral("ei.pdf")));
    ilman = posti;
    // Two addresses in the recipient field are refused as a whole; the first is not picked out.
    ilman.vastaanottaja = QStringLiteral("a@x.fi, b@x.fi");
    EXPECT_FALSE(Meilaus::lahetaSmtp(palvelin, ilman).isEmpty());
    // Still the one message from the start of the test, so neither refused case reached the
    // server.
    EXPECT_EQ(sink.messages().size(), 1);
}

TEST(SendRun, ARefusedMessageIsSentAgainSkippedOrStopsTheRunAndTheOutcomeNamesTheUnsent)
{
    testsupport::SmtpSink sink;
    hook::Scope vastaukset;
    const Meilaus::SmtpPalvelin palvelin{QStringLiteral("127.0.0.1"), sink.port(), {}, {}, Meilaus::Salaus::Ei};
    QList<Meilaus::Lahetettava> viestit;
    for (const char *nimi : {"A", "B", "C", "D", "E"}) {
        const QString osoite = QString::fromLatin1(nimi).toLower() + QStringLiteral("@x.fi");
        const Meilaus::Sahkoposti posti{"me@x.fi", osoite, {}, QString::fromLatin1(nimi), "Hei", {}};
        // Each entry carries its own send function, which returns an empty text or the error. It
        // captures by value, because it is called long after the loop variables are gone.
        viestit << Meilaus::Lahetettava{QString::fromLatin1(nimi), osoite,
                                        [=] { return Meilaus::lahetaSmtp(palvelin, posti); }, {}};
    }
    // A message with a reason against it is not tried, so B causes no question and none of the
    // queued answers is spent on it.
    viestit[1].esto = QStringLiteral("laskun pdf-tiedostoa ei ole");
    // A refused, sent again; C refused, skipped; D refused, the run stopped: E is left.
    for (const char *osoite : {"a@x.fi", "c@x.fi", "d@x.fi"})
        sink.refuse(QString::fromLatin1(osoite), 1);
    int kysymys = 0;
    // The answers are used in the order of the failures: Yes for A, No for C, Cancel for D. Each
    // address is refused once, so A's second try succeeds. The answer is captured by value because
    // the handler runs after the loop has ended.
    for (int vastaus : {vbYes, vbNo, vbCancel})
        hook::queueMsgBoxAnswer([&, vastaus](const hook::Shown &s) {
            EXPECT_TRUE(s.text.endsWith(QStringLiteral("Virhe lähetyksessä. Lähetetäänkö uudestaan?")));
            ++kysymys;
            return vastaus;
        });
    platform::shell::TestSeconds sekunnit;
    // The options switch the pause on and set it to 2 seconds. The tried messages are A, C and D,
    // so there are two gaps, which give the 4 seconds expected at the end.
    const Meilaus::Lahetystulos tulos = Meilaus::suoritaLahetykset(viestit, {true, 2});
    EXPECT_EQ(kysymys, 3);
    QStringList saaneet;
    for (const auto &m : sink.messages())
        saaneet << m.recipients;
    EXPECT_EQ(saaneet, QStringList({"a@x.fi"}));
    // The three counts cover the five messages: A was sent, C and D failed, and B, held back, and
    // E, left over by the stop, were not sent.
    EXPECT_EQ(tulos.lahetetty, 1);
    EXPECT_EQ(tulos.epaonnistui, 2);
    EXPECT_EQ(tulos.lahettamatta, 2);
    // The report names the unsent in the order of the list with a reason for each. The error text
    // of C comes from the server's refusal, so the comparison stops before it.
    const QString teksti = Meilaus::tulosteksti(tulos);
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Lähetetty 1 sähköpostia, epäonnistui 2, lähettämättä 2.\n\n"
                                                 "Lähettämättä jäivät:\nB <b@x.fi>: laskun pdf-tiedostoa ei ole\nC <c@x.fi>: ")))
        << teksti.toStdString();
    EXPECT_TRUE(teksti.endsWith(QStringLiteral("E <e@x.fi>: lähetys keskeytettiin")));
    // The pause between the messages that went or were tried.
    EXPECT_GE(sekunnit.elapsedSeconds(), 4);
}

// A company: invoices in the invoicing database, customers in the register, PDFs in a folder.
class Mailer : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // A failure noticed by the dialog hook is turned into a failure of the running test.
        hook::setFailureHandler([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
        QmvAloitus::gLaskutustietokanta = database;
        QmvAloitus::gYrityksenNimi = QStringLiteral("Testi Oy");
        const QString polku = company + QStringLiteral("asiakkaat.qak");
        auto db = platform::dao::Database::create(polku);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat ") + KoAstuote::asiakkaidenSarakkeet());
        db.Close();
        // The settings lead to the register and give the company's name and account number. The
        // name returns in the attachment file names, as TestiOy.
        platform::text::writeLines(company + QStringLiteral("perus.oma"),
                                   {QStringLiteral("ASIAKKAAT = asiakkaat.qak"), QStringLiteral("NIMI = Testi Oy"),
                                    QStringLiteral("IBAN1 = FI21 1234 5600 0007 85")});
        // The invoice range covers every number used below. The fixed day is a month after the
        // default due date of 15.3.2026, so the overdue rule does not depend on the day the tests
        // are run.
        valinnat.eka = QStringLiteral("1");
        valinnat.vika = QStringLiteral("999");
        valinnat.tanaan = QDate(2026, 4, 15);
    }
    void TearDown() override
    {
        QmvAloitus::gLaskutustietokanta.clear();
        LedgerFixture::TearDown();
    }
    // Address, discount and phone are variants so that a test can store a real Null, which the
    // rules treat differently from a text without "@".
    void asiakas(const QString &numero, const QVariant &sposti, const QString &koodirivi = {},
                 const QVariant &alennus = QVariant(), const QVariant &puhelin = QStringLiteral("09 1"))
    {
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakkaat.qak"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Sähköposti, Koodirivi, Alennus, Puhelin, "
                                  "[Y-tunnus]) VALUES (?, ?, ?, ?, ?, ?, '1234567-8')"),
                   {numero, QStringLiteral("Asiakas ") + numero, sposti, koodirivi, alennus, puhelin});
    }
    void lasku(const QString &numero, const QString &asno, const QString &tila = QStringLiteral("1"),
               const QString &erapaiva = QStringLiteral("15.3.2026"))
    {
        auto db = platform::dao::Database::open(database);
        // The id is the number with a 9 in front, 910 for invoice 10, so a mix-up of id and number
        // finds nothing. The payer is called "Maksaja 10" while the register has "Asiakas 1",
        // which shows where a name was taken from.
        const QString tunniste = QStringLiteral("9") + numero;
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Laskutusosoite, Laskutuspaikka, Laskutuspuhelin) "
                                  "VALUES (?, ?, '1.3.2026', ?, ?, 'Katu 1', '00100 HELSINKI', '09 2')"),
                   {tunniste, numero, asno, QStringLiteral("Maksaja ") + numero});
        db.Close();
        // An open invoice has its full 124.0 outstanding, one in another state 20.0, as after a
        // part payment.
        rivi({{"Laskuntunniste", tunniste}, {"Reskontratunniste", tunniste}, {"Tila", tila}, {"Asiakasnumero", asno},
              {"Laskunnumero", numero}, {"Laskun pvm", "1.3.2026"}, {"Eräpäivä", erapaiva}, {"Laskutettu mk", 124.0},
              {"Avoinna mk", tila == QLatin1String("1") ? 124.0 : 20.0}, {"Viitenumero", "13"}});
    }
    QStringList lista()
    {
        // The invoicing database is opened for reading only, but the register is not: building the
        // list writes cleaned addresses back into it.
        auto laskutus = platform::dao::Database::open(database, platform::dao::OpenMode::ReadOnly);
        auto rekisteri = platform::dao::Database::open(company + QStringLiteral("asiakkaat.qak"));
        QStringList t;
        for (const auto &r : Meilaus::muodostaVastaanottajat(laskutus, rekisteri, valinnat))
            t << r.laskunnumero + u':' + r.sahkoposti;
        return t;
    }
    QString rekisterinOsoite(const QString &numero)
    {
        auto db = platform::dao::Database::open(company + QStringLiteral("asiakkaat.qak"));
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Sähköposti FROM Asiakkaat WHERE Numero = ?"),
                                   platform::dao::dbOpenSnapshot, {numero});
        // The marker tells a customer who is not in the register from one whose address is empty.
        return rs.Eof() ? QStringLiteral("<ei>") : rs.Fields[0].Value().toString();
    }
    // A mailer window loaded over the choices, sending by SMTP to the sink.
    std::unique_ptr<frmMeilaaBlat> meilaaja()
    {
        auto w = std::make_unique<frmMeilaaBlat>();
        // The choices are read when the window is loaded, so a test must add its customers and
        // invoices before calling this. The fields set afterwards override what the loading
        // brought in. The password is left alone, so that a saved one can be seen in a second
        // window.
        w->lataa(valinnat, pdfkansio.path() + u'/', QString());
        w->optBlat->setChecked(true);
        w->txtLahettaja->setText(QStringLiteral("laskutus@x.fi"));
        w->txtsmtp->setText(QStringLiteral("127.0.0.1"));
        w->txtPortti->setText(QString::number(sink.port()));
        w->cboSalaus->setCurrentText(QStringLiteral("ei"));
        // The pause is switched off to keep the tests quick, and the receipt so that the messages
        // at the sink are just those of the rows. A test that wants the receipt turns it on again.
        w->chkTauko->setChecked(false);
        w->chkEiKuittausta->setChecked(true);
        w->chkLiitetiedosto->setChecked(true);
        return w;
    }
    QString pdf(const QString &numero)
    {
        // The name comes from the same functions that serve invoice printing, so the mailer can
        // find the file by its name. The content carries the invoice number, which shows later
        // whether each recipient got the right file.
        const QString nimi = LsTulosta::LiitteenNimi2(QString(), numero, QStringLiteral("Maksaja ") + numero);
        const QString polku = LsTulosta::pdfTiedosto(pdfkansio.path(), nimi);
        platform::text::writeFileAtomic(polku, "%PDF lasku " + numero.toUtf8());
        return polku;
    }

    // Changed freely within a test: lista and meilaaja read it each time they are called.
    Meilaus::Vastaanottajavalinnat valinnat;
    QTemporaryDir pdfkansio;
    testsupport::SmtpSink sink;
};

TEST_F(Mailer, TheRecipientListTakesTheAddressesByTheRules)
{
    // One customer for each rule: an address with blanks and a tab, none at all, a text without
    // "@", and one whose code line holds an e-invoice address. Of the invoices, 14K is a receipt,
    // 9 is partly paid and 15 belongs to nobody in the register.
    asiakas("1", QStringLiteral(" oma@x.fi\t"));
    asiakas("2", QString());
    asiakas("3", QStringLiteral("ei-osoitetta"));
    asiakas("4", QStringLiteral("verkko@x.fi"), QStringLiteral("003712345678+OKOYFIHH"));
    lasku("10", "1");
    lasku("11", "2");
    lasku("12", "3");
    lasku("13", "4");
    lasku("14K", "1");
    lasku("9", "1", QStringLiteral("2"));
    lasku("15", "99");
    // Receipts, customers without "@" and customers not in the register are passed over; the
    // cleaned address goes back into the register.
    EXPECT_EQ(lista(), QStringList({"10:oma@x.fi", "13:verkko@x.fi", "9:oma@x.fi"}));
    // The write-back happens while the list is built, so this holds only after the call to lista
    // above.
    EXPECT_EQ(rekisterinOsoite("1"), QStringLiteral("oma@x.fi"));
    valinnat.spostittomille = true;
    valinnat.spostittomilleOsoite = QStringLiteral("vara@x.fi");
    // The substitute address goes to customer 2, whose address is Null. Invoice 12 is still left
    // out, because the text of customer 3 is not empty, just not an address. The numbers sort as
    // text, which puts 9 last.
    EXPECT_EQ(lista(), QStringList({"10:oma@x.fi", "11:vara@x.fi", "13:verkko@x.fi", "9:oma@x.fi"}));
    valinnat.kaikkiSamaan = true;
    valinnat.kaikkiOsoite = QStringLiteral("kaikki@x.fi");
    EXPECT_EQ(lista().size(), 5);
    // Both substitutes are switched off again, as they would hide the effect of the e-invoice
    // rules that follow.
    valinnat.kaikkiSamaan = valinnat.spostittomille = false;

    valinnat.verkko = Meilaus::Verkkolaskusaanto::EiVerkkolaskuille;
    // Invoice 13 drops out here and is the one left under the opposite rule: its customer's code
    // line is what makes it an e-invoice.
    EXPECT_EQ(lista(), QStringList({"10:oma@x.fi", "9:oma@x.fi"}));
    valinnat.verkko = Meilaus::Verkkolaskusaanto::VainVerkkolaskuille;
    EXPECT_EQ(lista(), QStringList({"13:verkko@x.fi"}));
    // The overdue rule replaces the e-invoice rule: invoice 9 is partly paid.
    valinnat.vainErapaivaOhi = true;
    // The e-invoice rule is still set to e-invoices only, yet invoice 10 comes through. Both
    // invoices were due on 15.3.2026 and the day is 15.4.2026.
    EXPECT_EQ(lista(), QStringList({"10:oma@x.fi", "13:verkko@x.fi"}));
}

TEST_F(Mailer, TheCustomerConditionComparesTextCaseSensitivelyAndNumbersByValue)
{
    // The first two phones differ in the case of one letter, and the third customer has Null in
    // both tested fields. The phone serves simply as a text field.
    asiakas("1", QStringLiteral("a@x.fi"), {}, 5.5, QStringLiteral("Helsinki"));
    asiakas("2", QStringLiteral("b@x.fi"), {}, 10.0, QStringLiteral("helsinki"));
    asiakas("3", QStringLiteral("c@x.fi"), {}, QVariant(), QVariant());
    lasku("1", "1");
    lasku("2", "2");
    lasku("3", "3");
    valinnat.ehdolla = true;
    // Sets the condition and returns the list it gives, leaving the other choices as they are.
    const auto ehdolla = [&](const char *kentta, const char *op, const char *ehto) {
        valinnat.ehto = {QString::fromUtf8(kentta), QString::fromUtf8(op), QString::fromUtf8(ehto)};
        return lista();
    };
    EXPECT_EQ(ehdolla("Puhelin", "sisältää", "Hels"), QStringList({"1:a@x.fi"}));
    // Customer 3 is in neither list: a Null phone does not contain the text, but it does not count
    // as lacking it either.
    EXPECT_EQ(ehdolla("Puhelin", "ei sisällä", "Hels"), QStringList({"2:b@x.fi"}));
    // The condition is typed with a decimal comma. As text "10" would sort before "5,5" and
    // customer 2 would be lost, so the result shows a comparison by value. The next line shows the
    // same from the other side, 5.5 being less than 10.
    EXPECT_EQ(ehdolla("Alennus", ">=", "5,5"), QStringList({"1:a@x.fi", "2:b@x.fi"}));
    EXPECT_EQ(ehdolla("Alennus", "<", "10"), QStringList({"1:a@x.fi"}));
    // A field or an operator not of the lists is refused, never spliced.
    EXPECT_THROW(ehdolla("Alennus] FROM x; --", "=", "1"), platform::VbError);
    EXPECT_THROW(ehdolla("Alennus", "OR 1=1 OR", "1"), platform::VbError);
}

TEST_F(Mailer, TheChecksBeforeASendStopWithTheirMessageAndFocus)
{
    hook::Scope vastaukset;
    // An empty list stops every mode.
    {
        auto w = meilaaja();
        // The window was loaded before there was a single invoice, so the one-message, test and
        // list modes must all stop at the same message.
        for (int tila : {1, 3, 4}) {
            hook::queueMsgBoxAnswer(vbOK);
            w->meilaablat(tila);
            EXPECT_EQ(hook::lastShown().text, QStringLiteral("Osoitteet-taulukossa ei ole yhtään sähköpostitettavaa."));
        }
    }
    asiakas("1", QStringLiteral("a@x.fi"));
    lasku("10", "1");
    // A new window is needed, because the customer and invoice were added after the first one was
    // loaded.
    auto w = meilaaja();
    w->show();
    // Queues the OK before the call, since meilaablat shows its message box before it returns. A
    // null target skips the focus check, for errors that belong to a table row.
    const auto tarkista = [&](int tila, const QString &viesti, QWidget *kohde) {
        hook::queueMsgBoxAnswer(vbOK);
        w->meilaablat(tila);
        EXPECT_EQ(hook::lastShown().text, viesti);
        if (kohde) {
            EXPECT_EQ(w->focusWidget(), kohde) << viesti.toStdString();
        }
    };
    // Each step repairs the previous input and breaks the next one. The texts are checked one at a
    // time, so an input left broken would stop the later steps with the wrong message.
    w->txtLiitekansio->setText(QStringLiteral("/ei/ole/kansiota/"));
    tarkista(4, QStringLiteral("Kansiota /ei/ole/kansiota/ ei ole. Valitse jokin olemassaoleva kansio."), w->txtLiitekansio);
    w->txtLiitekansio->setText(pdfkansio.path());
    // The recipient field matters to mode 1 alone here: the later steps pass with it still empty,
    // because mode 3 sends to the sender.
    tarkista(1, QStringLiteral("Vastaanottajakentässä tulee olla sähköpostiosoite, esim matti.meikalainen@example.fi"),
             w->txtVastaanottaja);
    w->txtLahettaja->setText(QStringLiteral("x"));
    tarkista(3, QStringLiteral("Lähettäjäkentässä tulee olla lähettäjän sähköpostiosoite, esim laskutus@example.fi"),
             w->txtLahettaja);
    w->txtLahettaja->setText(QStringLiteral("laskutus@x.fi"));
    w->txtsmtp->clear();
    tarkista(3, QStringLiteral("Määritä sähköpostin lähettävä SMTP palvelin, esim smtp.example.fi"), w->txtsmtp);
    w->txtsmtp->setText(QStringLiteral("127.0.0.1"));
    w->txtAihe->clear();
    tarkista(3, QStringLiteral("Otsikko puuttuu, kirjoita otsikko"), w->txtAihe);
    w->txtAihe->setText(QStringLiteral("Lasku %L"));
    w->txtViesti->clear();
    tarkista(3, QStringLiteral("Viesti puuttuu, kirjoita viesti"), w->txtViesti);
    w->txtViesti->setPlainText(QStringLiteral("Hei"));
    w->optKomentojono->setChecked(true);
    // The refusal of the password code comes from building the command, and the window shows it
    // before a send begins, with the focus on the template.
    w->txtKomento->setText(QStringLiteral("xdg-email --pass %7 %3"));
    tarkista(3, QStringLiteral("Salasanaa ei anneta komentorivillä."), w->txtKomento);
    // Back to SMTP, as the refused command template would stop the following steps as well.
    w->optBlat->setChecked(true);
    // A Nordic letter in a row stops button 4 and the confirmation's "Lähetä!".
    w->grdOsoitteet->item(0, 0)->setText(QStringLiteral("pää@x.fi"));
    const QString skandit = QStringLiteral("Sähköpostiosoitteissa ei saa olla skandinaavisia eikä aksentillisia merkkejä.\n"
                                           "Korjaa ainakin sähköpostiosoite\npää@x.fi");
    tarkista(4, skandit, nullptr);
    // The confirmation is opened directly with such a row, because the window would stop before
    // showing it. Its own check keeps it from being accepted, so it still counts as cancelled.
    frmMeilaaKenelle vahvistus({{"A", "pää@x.fi", ""}});
    hook::queueMsgBoxAnswer(vbOK);
    vahvistus.cmdOK->click();
    EXPECT_EQ(hook::lastShown().text, skandit);
    EXPECT_TRUE(vahvistus.cancelled());
    // Closing the confirmation by its frame cancels the send: nothing is written or sent.
    w->grdOsoitteet->item(0, 0)->setText(QStringLiteral("a@x.fi"));
    hook::queueModal<frmMeilaaKenelle>([](frmMeilaaKenelle &d) { d.close(); });
    w->meilaablat(4);
    // The folder of the send gets its name once a send goes ahead, so an empty path shows that the
    // cancelled one wrote no files.
    EXPECT_TRUE(w->lahetyskansio().isEmpty());
    // Mode 1 asks first; No sends nothing.
    w->grdOsoitteet->item(0, 0)->setText(QStringLiteral("a@x.fi"));
    w->txtVastaanottaja->setText(QStringLiteral("yksi@x.fi"));
    // Two boxes come in a row, the question and then the notice that nothing was sent, so two
    // answers are queued in that order.
    hook::queueMsgBoxAnswer(vbNo);
    hook::queueMsgBoxAnswer(vbOK);
    w->meilaablat(1);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei lähetetty"));
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(Mailer, TheTestGoesToTheSenderWithTheSampleNumbersAndTheListSendMailsEveryPdf)
{
    asiakas("1", QStringLiteral("a@x.fi"));
    asiakas("2", QStringLiteral("b@x.fi"));
    asiakas("3", QStringLiteral("c@x.fi"));
    lasku("10", "1");
    lasku("11", "2");
    lasku("12", "3");
    // Invoice 12 is left without a PDF on purpose; the list send has to pass over it and still
    // send the others.
    const QString pdf10 = pdf("10"), pdf11 = pdf("11");
    hook::Scope vastaukset;
    {
        auto w = meilaaja();
        hook::queueMsgBoxAnswer(vbOK);
        w->meilaablat(3);
        // The shown text is added to the failure because an error in the send would be told in
        // that box and nowhere else in this test.
        ASSERT_EQ(sink.messages().size(), 1) << hook::lastShown().text.toStdString();
        EXPECT_EQ(sink.messages()[0].recipients, QStringList({"laskutus@x.fi"}));
        // The test message uses the sample numbers 1234 and 4321, not those of the first row,
        // though the list has three real invoices.
        EXPECT_EQ(sink.messages()[0].header("Subject"), QStringLiteral("Lasku 1234 (asno 4321 )"));
        EXPECT_EQ(hook::lastShown().text, QStringLiteral("Lähetetty 1 sähköpostia, epäonnistui 0, lähettämättä 0."));
        EXPECT_TRUE(QFile::exists(w->lahetyskansio() + QStringLiteral("~VIEST.MSG")));
    }
    auto w = meilaaja();
    // With the blind copy and the receipt both on, the sender appears as a second recipient of
    // each invoice and as the sole recipient of the last message.
    w->chkPiilokopioItselle->setChecked(true);
    w->chkEiKuittausta->setChecked(false);
    EXPECT_EQ(w->lblKpl->text(), QStringLiteral("3 kpl sähköpostilaskuja"));
    hook::queueModal<frmMeilaaKenelle>([](frmMeilaaKenelle &d) {
        EXPECT_EQ(d.grd->rowCount(), 3);
        // The attachment name joins invoice number, payer and company, with the blanks inside the
        // names removed: "Maksaja 10" becomes Maksaja10.
        EXPECT_EQ(d.grd->item(0, 2)->text(), QStringLiteral("Lasku_10_Maksaja10_TestiOy.pdf"));
        // Clearing this box is what makes the run send; the next test sets it and gets the files
        // alone.
        d.chkMuodostaVain->setChecked(false);
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(vbOK);
    w->meilaablat(4);
    // The three sent are invoices 10 and 11 and the receipt. Invoice 12 counts as unsent and not
    // as failed, because it was held back before any try.
    EXPECT_TRUE(hook::lastShown().text.startsWith(
        QStringLiteral("Lähetetty 3 sähköpostia, epäonnistui 0, lähettämättä 1.\n\nLähettämättä jäivät:\n"
                       "Maksaja 12 <c@x.fi>: laskun pdf-tiedostoa ")))
        << hook::lastShown().text.toStdString();
    const auto viestit = sink.messages();
    // The sink kept the test message from the first window, so the list send begins at index 1 and
    // adds three.
    ASSERT_EQ(viestit.size(), 4);
    EXPECT_EQ(viestit[1].recipients, QStringList({"a@x.fi", "laskutus@x.fi"}));
    EXPECT_EQ(viestit[1].header("Subject"), QStringLiteral("Lasku 10 (asno 1 )"));
    EXPECT_EQ(viestit[1].attachment(), QByteArray("%PDF lasku 10"));
    // This name comes from the invoice header, not from the register, where the customer is
    // "Asiakas 1".
    EXPECT_TRUE(viestit[1].text().startsWith(QStringLiteral("Vastaanottaja:Maksaja 10\r\na@x.fi\r\n\r\nHei, ")));
    EXPECT_EQ(viestit[2].recipients, QStringList({"b@x.fi", "laskutus@x.fi"}));
    EXPECT_EQ(viestit[2].attachment(), QByteArray("%PDF lasku 11"));
    // The receipt to the sender.
    EXPECT_EQ(viestit[3].recipients, QStringList({"laskutus@x.fi"}));
    EXPECT_TRUE(viestit[3].text().startsWith(QStringLiteral("Vastaanottaja:(Kuittausmeili lähettäjälle. Laskuja 3 kpl)")));
    // The files of the send, the run list without the password.
    const QString ajolista = platform::text::readText(w->lahetyskansio() + QStringLiteral("~EMAIL.BAT"),
                                                      platform::text::Codec::Utf8);
    // The run list numbers its entries out of 4, three invoices and the receipt. A message file is
    // named by address and invoice number, which keeps two invoices to one address apart.
    EXPECT_TRUE(ajolista.contains(QStringLiteral("1/4 \"Maksaja 10\" <a@x.fi> aihe: Lasku 10 (asno 1 ) viesti: ~a@x.fi_10.MSG liite: ") + pdf10));
    EXPECT_TRUE(ajolista.contains(QStringLiteral("EI LÄHETETÄ: laskun pdf-tiedostoa")));
    EXPECT_TRUE(QFile::exists(w->lahetyskansio() + QStringLiteral("~b@x.fi_11.MSG")));
    // The receipt has no invoice number or row address, so its file name is just the tilde and the
    // extension.
    EXPECT_TRUE(QFile::exists(w->lahetyskansio() + QStringLiteral("~.MSG")));
    EXPECT_FALSE(pdf11.isEmpty());
}

TEST_F(Mailer, OnlyWritingTheFilesSendsNothingAndThePasswordStaysProtected)
{
    asiakas("1", QStringLiteral("a@x.fi"));
    lasku("10", "1");
    pdf("10");
    hook::Scope vastaukset;
    // Both invoices belong to customer 1, so the two rows start with the same address, and
    // emptying one must not affect the other.
    lasku("11", "1");
    auto w = meilaaja();
    // A row whose address was emptied is not sent, and the run list names it.
    w->grdOsoitteet->item(1, 0)->setText(QString());
    w->txtSalasana->setText(QStringLiteral("salainen-sana"));
    // Showing the password on screen must have no effect on how it is stored, so the check of the
    // files below is made with it visible.
    w->chkNaytaSalasana->setChecked(true);
    hook::queueModal<frmMeilaaKenelle>([](frmMeilaaKenelle &d) {
        d.chkMuodostaVain->setChecked(true);
        d.cmdOK->click();
    });
    hook::queueMsgBoxAnswer(vbOK);
    w->meilaablat(4);
    EXPECT_TRUE(hook::lastShown().text.endsWith(QStringLiteral("Mitään ei lähetetty.")));
    EXPECT_TRUE(sink.messages().isEmpty());
    EXPECT_TRUE(QFile::exists(w->lahetyskansio() + QStringLiteral("~a@x.fi_10.MSG")));
    EXPECT_TRUE(QFile::exists(w->lahetyskansio() + QStringLiteral("~EMAIL.BAT")));
    // The message of invoice 10 and the run list, nothing else. The row without an address gets no
    // message file, and the receipt is off in meilaaja.
    EXPECT_EQ(QDir(w->lahetyskansio()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(platform::text::readText(w->lahetyskansio() + QStringLiteral("~EMAIL.BAT"), platform::text::Codec::Utf8)
                    .contains(QStringLiteral("EI LÄHETETÄ: sähköpostiosoite puuttuu (lasku 11)")));
    for (const QString &tiedosto : {company + QStringLiteral("meilaa.oma"), w->lahetyskansio() + QStringLiteral("~EMAIL.BAT")})
        EXPECT_FALSE(platform::text::readBytes(tiedosto).contains("salainen-sana")) << tiedosto.toStdString();
    // The protected form carries this prefix, the same as in the settings of the transfer file
    // window.
    EXPECT_TRUE(platform::text::readBytes(company + QStringLiteral("meilaa.oma")).contains("txtSalasana = suojattu1:"));
    // Read back into a new window.
    auto toinen = meilaaja();
    EXPECT_EQ(toinen->txtSalasana->text(), QStringLiteral("salainen-sana"));
}

}  // namespace
