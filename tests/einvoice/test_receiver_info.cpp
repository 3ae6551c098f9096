// The ReceiverInfo reader: the parser's values and refusals, the line work of the parts, the run
// over a folder of notices into the companies' customer registers, and the plain-Finnish viewer.
#include "einvoice/receiver_info_fixture.h"
#include "einvoice/xml_schemas.h"
#include "reports/reports_fixture.h"

#include "bank_files/fake_multibank.h"
#include "bank_files/frmMonipankkiNouto.h"
#include "bank_files/ktl_globals.h"
#include "einvoice/frmFinvoiceKysyReceiverInfoKansio.h"
#include "einvoice/frmRIselva.h"
#include "einvoice/receiver_info_listing.h"
#include "einvoice/receiver_info_parts.h"
#include "einvoice/receiver_info_reader.h"
#include "einvoice/receiver_info_xml.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"
#include "report_engine/frmTulostin.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>

using namespace FinvoiceYhteiset;
using namespace platform::forms;
using riTesti::Ilmoitus;

namespace {

// Encodes as UTF-8 despite the name. The XML texts built in these tests declare no encoding, and
// UTF-8 is what XML assumes then.
QByteArray latin(const QString &s) { return s.toUtf8(); }

// --- the parser -----------------------------------------------------------------------------

TEST(ReceiverInfoXml, ValuesComeFromTheirOwnMessageFirstOrLastAsTheyShould)
{
    Ilmoitus a;
    Ilmoitus b;
    b.toiminto.clear();  // no action code: empty, not the first message's
    b.osoite = QStringLiteral("003799999999");
    QStringList ensimmainen = riTesti::rivit(a);
    // A second sender address and a customer number of another type: the first of each counts.
    ensimmainen.insert(ensimmainen.indexOf(QStringLiteral("<InvoiceRecipientLanguageCode>FI</InvoiceRecipientLanguageCode>")),
                       QStringLiteral("<SellerInvoiceIdentifier SellerInvoiceIdentifierType=\"02\">X</SellerInvoiceIdentifier>"));
    // The envelope carries a MessageActionCode of its own, DELETE. The ADD expected for the first
    // message, and the count of two messages, show that text outside a message is neither read
    // into its values nor counted.
    const QString envelope = QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"urn:x\">"
                                            "<SOAP-ENV:Body><MessageActionCode>DELETE</MessageActionCode></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    const QString teksti = envelope + u'\n' + ensimmainen.join(u'\n') + riTesti::rivit(b).join(QString());
    const RiJasennys j = finv_JasennaReceiverInfo(latin(teksti));
    ASSERT_TRUE(j.ok()) << j.virhe.toStdString() << " " << j.virheRivi;
    ASSERT_EQ(j.viestit.size(), 2);
    const RiArvot x = finv_ReceiverInfonArvot(j.viestit[0]);
    EXPECT_TRUE(x.receiverInfo);
    EXPECT_EQ(x.toiminto, "ADD");
    EXPECT_EQ(x.asiakasnumero, "1001");
    EXPECT_EQ(x.lahettajanOsoite, "003712345678");
    EXPECT_EQ(x.osoiteRivi, 2 + int(riTesti::rivit(a).indexOf(QStringLiteral("<InvoiceRecipientAddress>FI4950000120000010</InvoiceRecipientAddress>"))));
    const RiArvot y = finv_ReceiverInfonArvot(j.viestit[1]);
    EXPECT_EQ(y.toiminto, QString());
    EXPECT_EQ(y.vastaanottajanOsoite, "003799999999");
    EXPECT_EQ(j.viestit[1].rivi, 2 + int(ensimmainen.size()) - 1);
}

// Each row pairs a text with the line on which parsing must stop. The line matters as much as the
// refusal, because it shows which construct was refused.
TEST(ReceiverInfoXml, HostileTextsAreRefusedWithTheirLine)
{
    const QString alku = QStringLiteral("<?xml version=\"1.0\"?>\n");
    const QString syva = QString(70, u'x').replace(u'x', QStringLiteral("<a>")) + QString(70, u'x').replace(u'x', QStringLiteral("</a>"));
    const struct {
        const char *nimi;
        QByteArray teksti;
        int rivi;
    } tapaukset[] = {
        {"external entity",
         latin(alku + QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n<r>&e;</r>")), 2},
        {"entity bomb",
         latin(alku + QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>\n<r>&b;</r>")), 2},
        {"undeclared entity", latin(alku + QStringLiteral("<r>\n&e;</r>")), 3},
        {"deep nesting", latin(alku + syva), 2},
        {"cut inside an element", latin(alku + QStringLiteral("<r>\n<InvoiceRecipientAddress>FI12")), 3},
        {"oversized", QByteArray(kRiSuurinKoko + 1, ' '), 1},
    };
    for (const auto &t : tapaukset) {
        const RiJasennys j = finv_JasennaReceiverInfo(t.teksti);
        EXPECT_FALSE(j.ok()) << t.nimi;
        EXPECT_EQ(j.virheRivi, t.rivi) << t.nimi << ": " << j.virhe.toStdString();
    }
}

// The stored routing has the form address+intermediary++, so a plus sign inside either value would
// shift the parts; both are refused. On length, the rows accept an intermediary of 8 characters
// and refuse 7 and 12, and accept an address of 18 characters and refuse 36. Markup and control
// characters are refused too.
TEST(ReceiverInfoXml, RoutingLimits)
{
    const struct {
        QString osoite;
        QString valittaja;
        bool kelpaa;
    } tapaukset[] = {
        {QStringLiteral("FI4950000120000010"), QStringLiteral("OKOYFIHH"), true},
        {QStringLiteral("003712345678"), QStringLiteral("E204503"), false},  // 7 characters
        {QStringLiteral("FI49+5000"), QStringLiteral("OKOYFIHH"), false},
        {QStringLiteral("FI49"), QStringLiteral("OKOY+FIHH"), false},
        {QString(36, u'1'), QStringLiteral("OKOYFIHH"), false},
        {QStringLiteral("<b>x</b>"), QStringLiteral("OKOYFIHH"), false},
        {QStringLiteral("FI49\u0001"), QStringLiteral("OKOYFIHH"), false},
        {QStringLiteral("FI49"), QStringLiteral("OKOYFIHHXXXX"), false},
    };
    for (const auto &t : tapaukset) {
        RiArvot a;
        a.vastaanottajanOsoite = t.osoite;
        a.valittaja = t.valittaja;
        // An empty error text means the routing is accepted, so isEmpty() is compared directly
        // with the expected verdict.
        EXPECT_EQ(finv_ReitityksenVirhe(a).teksti.isEmpty(), t.kelpaa) << t.osoite.toStdString() << t.valittaja.toStdString();
    }
}

// Checks the fixture against the Finvoice schema. The other tests change single fields of this
// same default notice, so they start from a message with a valid form.
TEST(ReceiverInfoXml, WrittenNoticesMeetTheSchema)
{
    Ilmoitus i;
    const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(riTesti::tiedosto({i}));
    ASSERT_EQ(asiakirjat.size(), 1);
    // The helper returns the schema errors as text, and comparing with an empty string makes a
    // failure print them.
    EXPECT_EQ(testikaytto::skeemanVirheet(asiakirjat[0], testikaytto::finvoiceSkeema(QStringLiteral("FinvoiceReceiverInfo.xsd"))),
              QString());
}

// --- the run ----------------------------------------------------------------------------------

class ReceiverInfoRun : public ReportsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines below already use the home and root
        // folders.
        ReportsFixture::SetUp();
        // Keeps the printer dialog from opening during a run; the cancelled-printer test turns the
        // question back on for itself.
        neverAsk();
        // The trailing slash is needed, because the tests append file names straight to this path.
        kansio = home + QStringLiteral("/Saapuneet/");
        QDir().mkpath(kansio);
        // Alfa has the sender address that a default notice carries, so an unchanged notice finds
        // this company as soon as the customer exists in it.
        a = riTesti::yritys(root, QStringLiteral("Alfa"), QStringLiteral("003712345678"));
    }

    // The run, answering its closing message when it comes.
    RiAjonTulos aja(QString *viesti = nullptr, bool loppuviesti = true)
    {
        // The recorder catches the files the run would open in the shell. Its list is copied to
        // avatut before it goes out of scope, so the tests can look at it afterwards.
        platform::shell::ShellRecorder shell;
        testhook::clearShown();
        // Answers are used in the order they were queued. One that a test queues before calling
        // aja goes to an earlier question, and this one to the closing message. Pass false when
        // the run ends without that message, or the answer would be left over.
        if (loppuviesti)
            testhook::queueMsgBoxAnswer(vbOK);
        const RiAjonTulos t = finv_LueReceiverInfoKansiosta(kansio);
        // Later boxes overwrite earlier ones, so viesti ends up with the text of the last message
        // box. It stays untouched when no box was shown.
        for (const testhook::Shown &s : testhook::shown())
            if (s.kind == testhook::Kind::MsgBox && viesti)
                *viesti = s.text;
        avatut = shell.opened;
        return t;
    }
    QStringList raportti() const { return platform::text::readLines(finv_ReceiverInfoRaportti()); }
    // The files under "luetut/<stamp>/<alikansio>/".
    QStringList luetut(const QString &alikansio) const
    {
        QStringList nimet;
        QDirIterator it(kansio + QStringLiteral("luetut"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // Only the immediate parent folder is compared, so the stamp between luetut and the
            // subfolder need not be known. Files from several runs are returned together.
            if (QFileInfo(p).dir().dirName() == alikansio)
                nimet << QFileInfo(p).fileName();
        }
        // The directory iterator promises no order, and the tests compare whole lists.
        nimet.sort();
        return nimet;
    }
    QString kansio;
    QString a;
    QStringList avatut;
};

// With no notice in the folder the run still completes, writes its report and shows the closing
// message, but it prints nothing, creates no luetut folder and leaves the unrelated file in place.
TEST_F(ReceiverInfoRun, AnEmptyFolderWritesOnlyTheOpeningAndClosingLines)
{
    riTesti::kirjoita(kansio + QStringLiteral("muu.txt"), "ei ilmoitus\r\n");
    QString viesti;
    const RiAjonTulos t = aja(&viesti);
    EXPECT_TRUE(t.valmis);
    const QStringList r = raportti();
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[0], "Vastaanottoilmoitusten (FinvoiceReceiverInfo) käsittelyn pulmat");
    EXPECT_EQ(r[5], "Onnistuneesti käsiteltyjä 0 kpl");
    EXPECT_EQ(r[6], "Virheitä 0 kpl");
    EXPECT_FALSE(QDir(kansio + QStringLiteral("luetut")).exists());
    EXPECT_TRUE(jobs->empty());
    EXPECT_EQ(viesti, "Vastaanottoilmoitusten (FinvoiceReceiverInfo) käsittely on päättynyt.\nOnnistuneesti käsiteltyjä 0 kpl.\n"
                      "Ei pulmia. \nKäsitellyt ReceiverInfo-tiedostot siirretty luetut-kansioon.");
    // The report is opened for the user only when there were problems; the problem test below
    // expects the opposite of this line.
    EXPECT_TRUE(avatut.isEmpty());
    EXPECT_TRUE(QFile::exists(kansio + QStringLiteral("muu.txt")));
}

// One message of each action goes through the whole chain: splitting the file, updating the
// registers, moving the files and printing the page.
TEST_F(ReceiverInfoRun, ThreeMessagesOfOneFileAreAppliedAndPrinted)
{
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Pitkän nimen asiakas Oy Ab"));
    riTesti::asiakas(a, QStringLiteral("1002"), QStringLiteral("Beta"), QStringLiteral("VANHA+OKOYFIHH++"), QStringLiteral("e-lasku"));
    riTesti::asiakas(a, QStringLiteral("1003"), QStringLiteral("Gamma"), QStringLiteral("FI11+NDEAFIHH++"), QStringLiteral("e-lasku"));
    Ilmoitus lisays;
    Ilmoitus muutos;
    muutos.toiminto = QStringLiteral("CHANGE");
    muutos.asiakas = QStringLiteral("1002");
    muutos.palvelu = QStringLiteral("01");
    Ilmoitus poisto;
    poisto.toiminto = QStringLiteral("DELETE");
    poisto.asiakas = QStringLiteral("1003");
    // A DELETE must name the routing the customer has now. These two values repeat the
    // FI11+NDEAFIHH++ stored for 1003 above, so the removal is accepted.
    poisto.osoite = QStringLiteral("FI11");
    poisto.valittaja = QStringLiteral("NDEAFIHH");
    // LF-only lines, blank lines before and between the messages.
    QByteArray sisalto = "\n\n" + riTesti::tiedosto({lisays}, QStringLiteral("\n")) + "\n  \n"
                         + riTesti::tiedosto({muutos, poisto}, QStringLiteral("\n"));
    riTesti::kirjoita(kansio + QStringLiteral("Pankki.XML"), sisalto);
    // Part 2 would be called Pankki_2.XML, so it has to become Pankki_2_1.XML instead. The
    // existing file holds no notice and must keep both its place and its content.
    riTesti::kirjoita(kansio + QStringLiteral("Pankki_2.XML"), "oma tiedosto\r\n");  // a taken part name

    QString viesti;
    const RiAjonTulos t = aja(&viesti);
    EXPECT_EQ(t.kasiteltyja, 3);
    EXPECT_EQ(t.pulmia, 0) << raportti().join(u'\n').toStdString();
    // The helper gives the routing and the invoicing choice with a bar between them. Service code
    // 00 gives e-lasku and 01 suoramaksu, and a bar alone means that both are empty, as after the
    // DELETE.
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1002")), "FI4950000120000010+OKOYFIHH++|suoramaksu");
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1003")), "|");
    // The whole files are the original and its copy rearranged into lines; the parts, one for each
    // message, go to a folder of their own. The upper-case extension is kept throughout.
    EXPECT_EQ(luetut(QStringLiteral("kokonaiset")), QStringList({"Pankki.XML", "Pankki_rivitetty.XML"}));
    EXPECT_EQ(luetut(QStringLiteral("osaset")), QStringList({"Pankki_1.XML", "Pankki_2_1.XML", "Pankki_3.XML"}));
    EXPECT_EQ(platform::text::readBytes(kansio + QStringLiteral("Pankki_2.XML")), "oma tiedosto\r\n");
    EXPECT_TRUE(viesti.contains(QStringLiteral("Onnistuneesti käsiteltyjä 3 kpl.\nEi pulmia. ")));
    // The run switches the program's current company while it works, and these globals still point
    // to Alfa afterwards.
    EXPECT_EQ(QmvAloitus::gTyoHakemisto, a);
    EXPECT_EQ(QmvAloitus::gYrityksenNimi, "Alfa");

    ASSERT_EQ(jobs->size(), 1u);
    const printer::Page &sivu = jobs->front().pages.front();
    // A text that is not on the page gives -1, so the comparison fails with a readable value and
    // no null pointer is followed.
    const auto x = [&](const QString &teksti) {
        const printer::DrawOp *op = find(sivu, teksti);
        return op ? op->scaledAt.x() : -1.0;
    };
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Laskuttaja Alfa")), 1.0);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Uusi valtuutus:")), 1.5);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Valtuutuksen muutos:")), 1.5);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Valtuutuksen irtisanominen:")), 1.5);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("FI4950000120000010+OKOYFIHH++      e-lasku")), 8.5);
    EXPECT_DOUBLE_EQ(x(QStringLiteral("Gamma    FI11+NDEAFIHH++")), 6.5);
    const printer::DrawOp *nimi = nullptr;
    // The name is searched by its beginning because the printed text is shortened and the full
    // name would not be found.
    for (const printer::DrawOp &op : sivu.ops)
        if (op.kind == printer::DrawOp::Kind::Text && op.text.startsWith(QStringLiteral("Pitkän")))
            nimi = &op;
    ASSERT_TRUE(nimi);
    EXPECT_DOUBLE_EQ(nimi->scaledAt.x(), 4.5);
    EXPECT_LT(nimi->text.size(), QStringLiteral("Pitkän nimen asiakas Oy Ab").size());
    // The name starts at 4.5 and may be 3.5 wide, so it ends by 8.0 and leaves a gap before the
    // new routing at 8.5.
    EXPECT_LE(printer::current().textWidth(nimi->text), 3.5);
    const auto viivat = lines(sivu);
    ASSERT_EQ(viivat.size(), 3u);
    EXPECT_DOUBLE_EQ(viivat[0]->scaledAt.x(), 1.0);
    EXPECT_NEAR(viivat[0]->scaledTo.x(), printer::current().scaleWidth() - 1, 1e-9);
}

// All four companies share the sender address. In name order Aamu is passed over because it keeps
// its books in mk, Alfa lacks the customer, and Beeta is the first that fits. Ceta would fit as
// well but must stay unchanged.
TEST_F(ReceiverInfoRun, TheCompanyIsTheFirstByNameWithTheCustomerAndNeverAMarkkaOne)
{
    const QString markka = riTesti::yritys(root, QStringLiteral("Aamu"), QStringLiteral("003712345678"), QStringLiteral("mk"));
    const QString b = riTesti::yritys(root, QStringLiteral("Beeta"), QStringLiteral("003712345678"));
    const QString c = riTesti::yritys(root, QStringLiteral("Ceta"), QStringLiteral("003712345678"));
    // The apostrophe in the customer number would end a quoted string early if the number were put
    // into a query as it is.
    riTesti::asiakas(markka, QStringLiteral("10'01"), QStringLiteral("M"));
    riTesti::asiakas(a, QStringLiteral("2000"), QStringLiteral("Muu"));  // Alfa lacks the customer
    riTesti::asiakas(b, QStringLiteral("10'01"), QStringLiteral("B"));
    riTesti::asiakas(c, QStringLiteral("10'01"), QStringLiteral("C"));
    // A hidden folder with no company in it, which the search through the root has to get past.
    QDir().mkpath(root + QStringLiteral("/.piilo"));
    Ilmoitus i;
    i.asiakas = QStringLiteral("10'01");
    i.lahettaja = QStringLiteral("0037 1234 5678");  // spaces are removed
    riTesti::kirjoita(kansio + QStringLiteral("ri.xml"), riTesti::tiedosto({i}));
    const RiAjonTulos t = aja();
    EXPECT_EQ(t.kasiteltyja, 1);
    EXPECT_EQ(t.pulmia, 0);
    EXPECT_EQ(riTesti::reititys(markka, QStringLiteral("10'01")), "|");
    EXPECT_EQ(riTesti::reititys(b, QStringLiteral("10'01")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    EXPECT_EQ(riTesti::reititys(c, QStringLiteral("10'01")), "|");
}

TEST_F(ReceiverInfoRun, ProblemsAreReportedAndLeaveTheRowsAsTheyWere)
{
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Asiakas"), QStringLiteral("FI22+OKOYFIHH++"), QStringLiteral("e-lasku"));
    riTesti::asiakas(a, QStringLiteral("1002"), QStringLiteral("Toinen"));
    Ilmoitus vieras;  // DELETE of another address
    vieras.toiminto = QStringLiteral("DELETE");
    Ilmoitus eiToimintoa;
    eiToimintoa.toiminto.clear();
    Ilmoitus tuntematon;  // a customer no company has: no company
    tuntematon.asiakas = QStringLiteral("9999");
    Ilmoitus muuPalvelu;  // a service code other than 00 or 01 empties the choice
    muuPalvelu.asiakas = QStringLiteral("1002");
    muuPalvelu.palvelu = QStringLiteral("02");
    Ilmoitus eiYritysta;
    eiYritysta.lahettaja = QStringLiteral("OUTO");
    Ilmoitus eiLahettajaa;  // an empty sender address matches no company, not even one without settings
    eiLahettajaa.lahettaja.clear();
    // A company whose own sender address is empty. If two empty addresses counted as equal, the
    // notice without a sender would be matched to it.
    riTesti::yritys(root, QStringLiteral("Tyhja"), QString());
    Ilmoitus vaaraTyyppi;
    vaaraTyyppi.tyyppi = QStringLiteral("INVOICE");
    const QList<Ilmoitus> kaikki{vieras, eiToimintoa, tuntematon, muuPalvelu, eiYritysta, eiLahettajaa, vaaraTyyppi};
    // The number in the file name is the index in the list, so the wrong message type, last at
    // index 6, is later found as part ri6_1.xml.
    for (int n = 0; n < kaikki.size(); ++n)
        riTesti::kirjoita(kansio + QStringLiteral("ri%1.xml").arg(n), riTesti::tiedosto({kaikki[n]}));
    QString viesti;
    const RiAjonTulos t = aja(&viesti);
    EXPECT_EQ(t.kasiteltyja, 1);
    // Seven files give one success and six problems. Only the notice with service code 02 is
    // applied.
    EXPECT_EQ(t.pulmia, 6);
    const QString r = raportti().join(u'\n');
    EXPECT_TRUE(r.contains(QStringLiteral("Pulma: Tiedostossa on asiakkaalla Asiakas irtisanominen verkkolaskusoitteesta "
                                          "FI4950000120000010+OKOYFIHH++, mutta Velmorissa verkkolaskuosoitteena on FI22+OKOYFIHH++")));
    EXPECT_TRUE(r.contains(QStringLiteral("Pulma: Tuntematon MessageActionCode ''")));
    EXPECT_TRUE(r.contains(QStringLiteral("Pulma: Ei löydy yritystä, jonka Finvoice-laskuttajatietojen lähetysosoite on "
                                          "sama kuin vastaanottoilmoitustiedostossa (FinvoiceReceiverInfo) oleva 003712345678 "
                                          "ja josta löytyy asiakas numero 9999")));
    // The three are the unknown customer, the unknown sender and the empty sender; their parts are
    // the three counted in yhtiöeilöydy below.
    EXPECT_EQ(r.count(QStringLiteral("Pulma: Ei löydy yritystä")), 3);
    EXPECT_TRUE(r.contains(QStringLiteral("ei ole muodoltaan vastaanottoilmoitustiedosto (FinvoiceReceiverInfo).")));
    EXPECT_TRUE(r.contains(QStringLiteral("Virheitä 6 kpl")));
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "FI22+OKOYFIHH++|e-lasku");
    // The unknown service code does not stop the notice: the new routing is stored and only the
    // choice is left empty.
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1002")), "FI4950000120000010+OKOYFIHH++|");
    EXPECT_EQ(luetut(QStringLiteral("yhtiöeilöydy")).size(), 3);
    EXPECT_EQ(luetut(QStringLiteral("väärämuoto")), QStringList{"ri6_1.xml"});
    EXPECT_TRUE(viesti.contains(QStringLiteral("Pulmia 6 kpl.\nPulmat on selostettu tiedostossa ")));
    EXPECT_EQ(avatut, QStringList{finv_ReceiverInfoRaportti()});
}

TEST_F(ReceiverInfoRun, HostileFilesApplyNothingButTheirValidMessages)
{
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Yksi"));
    riTesti::asiakas(a, QStringLiteral("1002"), QStringLiteral("Kaksi"));
    // The broken files also contain this closing tag. Each is expected to be cut into a part such
    // as entiteetti_1.xml and refused there, so that it appears in the report.
    const QString loppu = QStringLiteral("</FinvoiceReceiverInfo>");
    const auto pahaArvo = [&](const QString &osoite) {
        Ilmoitus i;
        i.osoite = osoite;
        return riTesti::tiedosto({i});
    };
    Ilmoitus toinen;
    toinen.asiakas = QStringLiteral("1002");
    toinen.palvelu = QStringLiteral("01");
    // Two valid messages on a single line with no break between them, which the run has to divide
    // into lines and parts by itself.
    const QByteArray tiivis = (riTesti::rivit(Ilmoitus{}).join(QString()) + riTesti::rivit(toinen).join(QString())).toUtf8();
    QByteArray kesken = riTesti::tiedosto({Ilmoitus{}});
    // Cut just before the address value and then closed with the outer tag, so the address element
    // is left open and the tags do not match.
    kesken = kesken.left(kesken.indexOf("FI4950")) + "\r\n" + loppu.toUtf8() + "\r\n";
    // Eight files must fail and tiivis.xml must give two applied messages. The plus, merkinta and
    // pitka files are well-formed notices whose address is unacceptable; in merkinta the escaped
    // characters turn into real markup only after parsing. The other five fail as XML or exceed
    // the limits, which gives the five parts in väärämuoto.
    const QList<QPair<QString, QByteArray>> tiedostot{
        {"entiteetti.xml", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\r\n<r>&e;"
                           "</FinvoiceReceiverInfo>\r\n"},
        {"pommi.xml", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>\r\n<r>&b;"
                      "</FinvoiceReceiverInfo>\r\n"},
        {"iso.xml", QByteArray(kRiSuurinKoko + 10, ' ') + "x\r\n" + loppu.toUtf8() + "\r\n"},
        {"syva.xml", (QString(70, u'x').replace(u'x', QStringLiteral("<a>")) + QStringLiteral("\r\n") + loppu).toUtf8()},
        {"plus.xml", pahaArvo(QStringLiteral("FI49+EVIL"))},
        {"merkinta.xml", pahaArvo(QStringLiteral("&lt;b&gt;FI49&lt;/b&gt;"))},
        {"pitka.xml", pahaArvo(QString(300, u'9'))},
        {"kesken.xml", kesken},
        {"tiivis.xml", tiivis},
    };
    for (const auto &[nimi, sisalto] : tiedostot)
        riTesti::kirjoita(kansio + nimi, sisalto);
    const RiAjonTulos t = aja();
    EXPECT_EQ(t.kasiteltyja, 2);
    EXPECT_EQ(t.pulmia, 8);
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1002")), "FI4950000120000010+OKOYFIHH++|suoramaksu");
    const QString r = raportti().join(u'\n');
    // This text would appear if the external entity had been read from the password file and its
    // content had reached the report.
    EXPECT_FALSE(r.contains(QStringLiteral("root:")));
    for (const auto &[nimi, sisalto] : tiedostot) {
        if (nimi == QLatin1String("tiivis.xml"))
            continue;
        const QString osa = kansio + QFileInfo(nimi).completeBaseName() + QStringLiteral("_1.xml");
        EXPECT_EQ(r.count(QStringLiteral("ReceiverInfo-tiedosto: ") + osa), 1) << nimi.toStdString();
    }
    // One line number for each of the eight problems, so a rejected address is reported with its
    // line just as a parse error is.
    EXPECT_EQ(r.count(QStringLiteral("Rivi ")), 8);
    EXPECT_EQ(luetut(QStringLiteral("väärämuoto")).size(), 5);
}

TEST_F(ReceiverInfoRun, ACancelledPrinterLeavesThePartsForTheNextRun)
{
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Yksi"));
    // Sets the printer question on, so the run opens the printer dialog that is cancelled below.
    VareZevYht2::se_IniKirjoita(root + QStringLiteral("/kysytulo.oma"), {}, QStringLiteral("chkKysyTulostin"), QStringLiteral("1"));
    riTesti::kirjoita(kansio + QStringLiteral("ri.xml"), riTesti::tiedosto({Ilmoitus{}}));
    testhook::queueModal<frmTulostin>([](frmTulostin &f) { f.cmdPeruuta->click(); });
    QString viesti;
    RiAjonTulos t = aja(&viesti, false);
    EXPECT_TRUE(t.tulostusPeruttu);
    EXPECT_TRUE(viesti.isEmpty());
    // A completed run writes eight lines even for an empty folder. Here the report stops after its
    // opening lines.
    EXPECT_EQ(raportti().size(), 3);
    // The file is split before the printer is asked for, and the registers are changed only after
    // that. Cancelling therefore leaves a part in the folder and the customer unchanged.
    EXPECT_TRUE(QFile::exists(kansio + QStringLiteral("ri_1.xml")));
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "|");

    neverAsk();
    t = aja();
    EXPECT_EQ(t.kasiteltyja, 1);
    // The second run treats the leftover ri_1.xml as a whole file, so it is moved with its own
    // ri_1_rivitetty.xml and its only part is ri_1_1.xml. The filter leaves out names of the first
    // run such as ri_rivitetty.xml.
    EXPECT_EQ(luetut(QStringLiteral("kokonaiset")).filter(QStringLiteral("ri_1")).size(), 2);
    EXPECT_EQ(luetut(QStringLiteral("osaset")), QStringList{"ri_1_1.xml"});
}

TEST_F(ReceiverInfoRun, YesAtTheKoodiriviQuestionStopsTheRun)
{
    // The customer's routing field holds free text that is not a routing, so the run asks before
    // replacing it.
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Yksi"), QStringLiteral("muistiinpano"));
    riTesti::kirjoita(kansio + QStringLiteral("ri.xml"), riTesti::tiedosto({Ilmoitus{}}));
    // Queued before aja adds its vbOK, so Yes answers the question and OK the closing message.
    testhook::queueMsgBoxAnswer(vbYes);
    const RiAjonTulos t = aja();
    EXPECT_TRUE(t.keskeytetty);
    EXPECT_EQ(t.kasiteltyja, 0);
    // Stopping counts as one problem, and the unfinished part stays in the folder for a later run.
    EXPECT_EQ(t.pulmia, 1);
    EXPECT_TRUE(raportti().join(u'\n').contains(QStringLiteral("Tilanne: Käyttäjä keskeytti sisäänluvun")));
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "muistiinpano|");
    EXPECT_TRUE(QFile::exists(kansio + QStringLiteral("ri_1.xml")));
}

TEST_F(ReceiverInfoRun, TheFolderDialogCancelsAndKeepsItsChoice)
{
    riTesti::asiakas(a, QStringLiteral("1001"), QStringLiteral("Yksi"));
    riTesti::kirjoita(kansio + QStringLiteral("ri.xml"), riTesti::tiedosto({Ilmoitus{}}));
    testhook::queueModal<frmFinvoiceKysyReceiverInfoKansio>([](frmFinvoiceKysyReceiverInfoKansio &d) { d.close(); });
    finv_LueReceiverInfoQK();
    EXPECT_TRUE(QmvAloitus::gPeruutettu);
    EXPECT_TRUE(QFile::exists(kansio + QStringLiteral("ri.xml")));

    testhook::queueModal<frmFinvoiceKysyReceiverInfoKansio>([&](frmFinvoiceKysyReceiverInfoKansio &d) {
        d.txtKansio->setText(kansio + QStringLiteral("puuttuu"));
        // The folder does not exist, so the first click only brings a message and the dialog stays
        // open for the second try.
        testhook::queueMsgBoxAnswer(vbOK);
        d.cmdOK->click();
        d.txtKansio->setText(kansio);
        d.cmdOK->click();
    });
    // The dialog handler runs later than this line, so this answer is ahead of the one queued
    // inside it. Both are vbOK, which is why the order makes no difference.
    testhook::queueMsgBoxAnswer(vbOK);
    finv_LueReceiverInfoQK();
    EXPECT_FALSE(QmvAloitus::gPeruutettu);
    EXPECT_EQ(riTesti::reititys(a, QStringLiteral("1001")), "FI4950000120000010+OKOYFIHH++|e-lasku");
    // The accepted folder is written to the settings file, from where it can be offered again.
    EXPECT_TRUE(platform::text::readLines(root + QStringLiteral("/firecinf.oma")).contains(QStringLiteral("txtKansio = ") + kansio));
}

// --- the line work ----------------------------------------------------------------------------

TEST(ReceiverInfoParts, Names)
{
    EXPECT_EQ(finv_RivitettyNimi(QStringLiteral("/a/ri.xml")), "/a/ri_rivitetty.xml");
    EXPECT_EQ(finv_RivitettyNimi(QStringLiteral("/a/ri")), "/a/ri_rivitetty");
    // The part number goes before the first dot, so ri.tar.xml becomes ri_2.tar.xml and the
    // compound ending survives. A name without a dot gets the number at its end.
    EXPECT_EQ(finv_OsanNimi(QStringLiteral("/ei/ri.tar.xml"), 2), "/ei/ri_2.tar.xml");
    EXPECT_EQ(finv_OsanNimi(QStringLiteral("/ei/ri"), 1), "/ei/ri_1");
}

// --- the viewer -------------------------------------------------------------------------------

class ReceiverInfoViewer : public CompanyFixture {};

TEST_F(ReceiverInfoViewer, ListsElevenLinesForEveryReceiverInfoMessage)
{
    Ilmoitus a;
    Ilmoitus b;
    b.palvelu = QStringLiteral("01");
    Ilmoitus muuKoodi;
    muuKoodi.palvelu = QStringLiteral("07");
    Ilmoitus pienet;  // the message type in other case is no message
    pienet.tyyppi = QStringLiteral("ReceiverInfo");
    Ilmoitus vajaa;   // lacks its action code: its line is empty, not the next message's
    vajaa.toiminto.clear();
    Ilmoitus viimeinen;
    viimeinen.toiminto = QStringLiteral("DELETE");
    const QString polku = home + QStringLiteral("/Ilmoitus.xml");
    riTesti::kirjoita(polku, riTesti::tiedosto({a, b, muuKoodi, pienet, vajaa, viimeinen}, QStringLiteral("\n")));

    platform::shell::ShellRecorder shell;
    frmRIselva w;
    w.txtTiedosto->setText(polku);
    w.cmdSelva->click();
    EXPECT_EQ(shell.opened, QStringList{finv_RiSelvakielinenPolku()});
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Ilmoitus_rivitetty.xml")));
    const QStringList r = platform::text::readLines(finv_RiSelvakielinenPolku());
    // Three heading lines, then twelve for each of the five accepted messages: eleven values and a
    // rule. Counting messages from 0, message k has its first value at index 3 + 12k, its last at
    // 13 + 12k and its rule at 14 + 12k.
    ASSERT_EQ(r.size(), 3 + 5 * 12) << r.join(u'\n').toStdString();
    EXPECT_EQ(r[0], "Vastaanottoilmoitus");
    EXPECT_EQ(r[1], polku);
    EXPECT_EQ(r[2], QString(80, u'-'));
    EXPECT_EQ(r[3], QStringLiteral("MessageActionCode").leftJustified(37) + QStringLiteral("Toiminnan tyyppi").leftJustified(25)
                        + QStringLiteral(" = ADD"));
    EXPECT_EQ(r[6], QStringLiteral("SellerOrganisationName").leftJustified(37) + QStringLiteral("Myyjän nimi").leftJustified(25)
                        + QStringLiteral(" = Myyjä Oy"));
    EXPECT_TRUE(r[13].endsWith(QStringLiteral(" = 00  e-lasku")));
    EXPECT_EQ(r[14], QString(80, u'-'));
    EXPECT_TRUE(r[12 + 13].endsWith(QStringLiteral(" = 01  suoramaksu")));
    // Code 07 is worded like 01 in the listing, whereas the run over a folder leaves the choice
    // empty for a code such as 02.
    EXPECT_TRUE(r[24 + 13].endsWith(QStringLiteral(" = 07  suoramaksu")));
    // Index 39 is the first line of the fourth listed message, because the one with the lower-case
    // type takes no place in the list.
    EXPECT_EQ(r[36 + 3], QStringLiteral("MessageActionCode").leftJustified(37) + QStringLiteral("Toiminnan tyyppi").leftJustified(25)
                             + QStringLiteral(" = "));
    EXPECT_TRUE(r[48 + 3].endsWith(QStringLiteral(" = DELETE")));
}

// The first click has an empty name and the second a file that is not on disk. Each gives its own
// message, and neither writes a listing.
TEST_F(ReceiverInfoViewer, AnEmptyOrMissingNameIsTold)
{
    frmRIselva w;
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdSelva->click();
    testhook::queueMsgBoxAnswer(vbOK);
    w.txtTiedosto->setText(home + QStringLiteral("/ei.xml"));
    w.cmdSelva->click();
    ASSERT_EQ(testhook::shown().size(), 2);
    EXPECT_EQ(testhook::shown()[0].text, "Anna vastaanottoehdotustiedoston nimi");
    EXPECT_EQ(testhook::shown()[1].text, QStringLiteral("Tiedosto '") + home + QStringLiteral("/ei.xml' ei ole levyllä."));
    EXPECT_FALSE(QFile::exists(finv_RiSelvakielinenPolku()));
}

TEST_F(ReceiverInfoViewer, ACancelledFetchShowsNoViewer)
{
    FakeMultibank monipankki(home + QStringLiteral("/vodozeri"));
    // Points the settings to the fake bank program, so that a launch would be recorded in its
    // calls.
    riTesti::kirjoita(toolsFolder() + QStringLiteral("mpsijain.oma"),
                      (QStringLiteral("txtPolkuNimi = ") + monipankki.program() + QStringLiteral("\r\n")).toUtf8());
    testhook::queueModal<frmMonipankkiNoutoMontaYritysta>([](frmMonipankkiNoutoMontaYritysta &d) { d.cmdKeskeyta->click(); });
    frmRIselva::naytaValikosta(nullptr);
    // No answers left means that the fetch dialog really opened and took its cancel; the next
    // check shows that the program was never started.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    EXPECT_TRUE(monipankki.calls().isEmpty());
    // The flag is global and outlives this test, so it is cleared to keep a cancelled state from
    // reaching the tests that follow.
    RsKTL::gMonipankkiKeskeytys = false;
}

}  // namespace
