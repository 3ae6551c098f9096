// The biller notice: its frames and notices for ADD, CHANGE and DELETE against their schemas, the
// old notice it reads, the checks that refuse it, and its window's run.
#include "company/company_fixture.h"

#include "biller_notice_fixture.h"
#include "validation_recorder.h"
#include "einvoice/biller_notice_parts.h"
#include "einvoice/finvoice_run.h"
#include "einvoice/finvoice_text.h"
#include "einvoice/frmSenderInfo.h"
#include "foundation/dates.h"
#include "platform/forms/testhook.h"
#include "platform/text/codepages.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace FinvoiceYhteiset;
using namespace testikaytto;
using platform::forms::vbNo;
using platform::forms::vbOK;
using platform::forms::vbYes;

namespace {

// The one moment for the pinned clock, the notices and the archive name. Helsinki is on winter
// time on this day, which gives the +02:00 in the time stamps.
const QDateTime kHetki(QDate(2025, 3, 3), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Helsinki")));

// Gives an empty array for a file that is missing or cannot be opened, without failing the test
// itself.
QByteArray ilmoitusTiedosto(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file; it is closed when f goes out of scope, so it can be read as soon as
// this returns. The ASSERT needs a void function and ends only this helper, not the test that
// called it.
void tallennaTavut(const QString &polku, const QByteArray &tavut)
{
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(tavut);
}

// Splits at CR LF only, so a line ended by a bare LF would stay joined to the next one and shift
// the line numbers that the tests rely on.
QStringList viestinRivit(const QByteArray &osa)
{
    QStringList t = platform::text::decode(osa, platform::text::Codec::Iso885915).split(QStringLiteral("\r\n"));
    // The CR LF after the last line leaves an empty text at the end of the split; without this the
    // line count would be one too high.
    if (!t.isEmpty() && t.last().isEmpty())
        t.removeLast();
    return t;
}

// Gives the tests a company with complete biller values and a pinned clock. A test changes single
// values by calling kirjoitaLaskuttaja again, which begins from the full defaults each time.
class SenderInfo : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        VareZevYht2::asetaNykyhetki(kHetki);
        kirjoitaLaskuttaja(company);
    }
    void TearDown() override
    {
        VareZevYht2::asetaNykyhetki(QDateTime());
        CompanyFixture::TearDown();
    }

    // Reads the biller values at the time of the call, so a test must write its changed values
    // first. For CHANGE and DELETE the old notice is left empty here, and the caller fills in
    // vanha.
    Laskuttajailmoitus ilmoitus(IlmoituksenToiminto toiminto = IlmoituksenToiminto::Add) const
    {
        Laskuttajailmoitus i;
        i.toiminto = toiminto;
        i.viestiId = QStringLiteral("VelmorL-20250303-20000001");
        i.palvelukoodi = QStringLiteral("01");
        // Each bank gets a notice of its own, in this order.
        i.pankit = {QStringLiteral("NDEAFIHH"), QStringLiteral("OKOYFIHH")};
        i.laskuttaja = lueLaskuttajanArvot(company);
        i.hetki = kHetki;
        return i;
    }

    // An old notice file written by this program.
    QString vanhaTiedosto(const Laskuttajailmoitus &i, const QString &nimi = QStringLiteral("vanha.xml"))
    {
        // The old file comes from the same writer that the program uses, so reading it back also
        // checks that the reader and the writer agree.
        tallennaTavut(company + nimi, laskuttajailmoitukset(i));
        return company + nimi;
    }
};

}  // namespace

TEST_F(SenderInfo, TwoBanksGiveTwoFramedNoticesThatMeetTheirSchemas)
{
    const QByteArray tiedosto = laskuttajailmoitukset(ilmoitus());
    const QByteArrayList osat = kehyksetJaViestit(tiedosto);
    // Two banks with a frame and a message each: parts 0 and 2 are the frames, 1 and 3 the
    // messages. The size is asserted because the parts are taken by index below.
    ASSERT_EQ(osat.size(), 4);
    tarkistaSkeemat(tiedosto, QStringLiteral("FinvoiceSenderInfo.xsd"));
    const QStringList kehys = viestinRivit(osat[0]);
    // The checks below go by line index, so a different line count stops the test here instead of
    // giving a row of misleading failures.
    ASSERT_EQ(kehys.size(), 37);
    EXPECT_EQ(kehys.mid(3, 17),
              QStringList({"<eb:From>", "<eb:PartyId>003712345678</eb:PartyId>", "<eb:Role>Sender</eb:Role>",
                           "</eb:From>", "<eb:From>", "<eb:PartyId>NDEAFIHH</eb:PartyId>",
                           "<eb:Role>Intermediator</eb:Role>", "</eb:From>", "<eb:To>",
                           "<eb:PartyId>SENDERINFO</eb:PartyId>", "<eb:Role>Receiver</eb:Role>", "</eb:To>", "<eb:To>",
                           "<eb:PartyId>NDEAFIHH</eb:PartyId>", "<eb:Role>Intermediator</eb:Role>", "</eb:To>",
                           "<eb:CPAId>yoursandmycpa</eb:CPAId>"}));
    EXPECT_EQ(kehys[20], "<eb:ConversationId/>");
    EXPECT_EQ(kehys[24], "<eb:MessageId>VelmorL-20250303-20000001/1</eb:MessageId>");
    EXPECT_EQ(kehys[25], "<eb:Timestamp>2025-03-03T14:05:09+02:00</eb:Timestamp>");
    // The reference carries the bare message id, while MessageId above adds "/1". The notices of
    // one file are tied together by this shared id.
    EXPECT_EQ(kehys[31], "<eb:Reference eb:id=\"FinvoiceSenderInfo\" xlink:href=\"VelmorL-20250303-20000001\">");
    EXPECT_EQ(kehys[32], "<eb:Schema eb:location=\"http://www.pankkiyhdistys.fi/verkkolasku/finvoice/"
                         "FinvoiceSenderInfo.xsd\" eb:version=\"2.0\"/>");
    const QStringList toinen = viestinRivit(osat[2]);
    EXPECT_EQ(toinen[16], "<eb:PartyId>OKOYFIHH</eb:PartyId>");
    EXPECT_EQ(toinen[24], "<eb:MessageId>VelmorL-20250303-20000001/2</eb:MessageId>");
    EXPECT_EQ(toinen[31], kehys[31]);

    const QStringList viesti = viestinRivit(osat[1]);
    EXPECT_EQ(viesti.mid(0, 4),
              QStringList({"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", "<!-- Created by Velmor laskutus -->",
                           "<?xml-stylesheet type=\"text/xsl\" href=\"FinvoiceSenderInfo.xsl\"?>",
                           "<FinvoiceSenderInfo xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:noNamespaceSchemaLocation=\"FinvoiceSenderInfo.xsd\" Version=\"2.0\">"}));
    // The rows are compared as decoded text, and \xE4 is the letter ä in Latin-1. The empty
    // SellerDirectDebitIdentifier is written as an element without content and is not left out.
    for (const char *rivi : {"<MessageActionCode>ADD</MessageActionCode>", "<MessageDate Format=\"CCYYMMDD\">20250303</MessageDate>",
                             "<SellerOrganisationName>Laskuttaja &amp; Poika Oy</SellerOrganisationName>",
                             "<SellerTownName>HELSINKI</SellerTownName>", "<CountryCode>FI</CountryCode>",
                             "<CountryName>Suomi</CountryName>", "<InvoiceSenderAddress>003712345678</InvoiceSenderAddress>",
                             "<SellerAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785</SellerAccountID>",
                             "<SellerDirectDebitIdentifier></SellerDirectDebitIdentifier>",
                             "<SellerInvoiceTypeText LanguageCode=\"SV\">Tj\xE4nster</SellerInvoiceTypeText>",
                             "<SellerInvoiceIdentifierText LanguageCode=\"SV\" SellerInvoiceIdentifierType=\"99\">kundnummer"
                             "</SellerInvoiceIdentifierText>",
                             "<SellerServiceCode>01</SellerServiceCode>"})
        EXPECT_TRUE(viesti.contains(QString::fromLatin1(rivi))) << rivi;
    // The English names are there once, but an invoice type without an English text gets no
    // element for that language.
    EXPECT_EQ(viesti.count(QStringLiteral("<SellerOrganisationNames LanguageCode=\"EN\">")), 1);
    EXPECT_FALSE(osat[1].contains("LanguageCode=\"EN\">Customer"));  // no EN invoice type
}

TEST_F(SenderInfo, ChangeAndDeleteTakeTheOldValuesOfTheFirstNotice)
{
    // The old ADD: another address, intermediator and account.
    kirjoitaLaskuttaja(company, {QStringLiteral("IBAN1 = FI4950000120253019"), QStringLiteral("BIC1 = OKOYFIHH")},
                       {QStringLiteral("txtInvoiceSenderAddress = VANHA-OSOITE"),
                        QStringLiteral("txtInvoiceSenderIntermediatorAddress = OKOYFIHH"),
                        QStringLiteral("txtPaymentInstructionIdentifier = VANHA")});
    // The old notice is written while the changed values are in force. The next line puts the
    // defaults back, so that old and new differ in address, intermediator, account and payment
    // instruction.
    const QString vanhaAdd = vanhaTiedosto(ilmoitus());
    kirjoitaLaskuttaja(company);
    const VanhanLuku luku = lueVanhaIlmoitus(vanhaAdd);
    // ilmoitus is empty when the file could not be read, so this has to hold before the values are
    // taken from it.
    ASSERT_TRUE(luku.ilmoitus);
    EXPECT_EQ(luku.ilmoitus->toiminto, "ADD");
    EXPECT_EQ(luku.ilmoitus->verkkolaskuosoite, "VANHA-OSOITE");
    EXPECT_EQ(luku.ilmoitus->maksuohjeenTunniste, "VANHA");
    ASSERT_EQ(luku.ilmoitus->tilit.size(), 1);
    EXPECT_EQ(luku.ilmoitus->tilit[0].iban, "FI4950000120253019");

    Laskuttajailmoitus muutos = ilmoitus(IlmoituksenToiminto::Change);
    // The CHANGE joins two sources: the old values from the file that was read, and the new ones
    // from the biller values that ilmoitus() read just now.
    muutos.vanha = *luku.ilmoitus;
    // An empty text means that nothing stands in the way. The writer is called separately, so this
    // check has to come before it.
    ASSERT_EQ(ilmoituksenEste(muutos), QString());
    const QByteArray change = laskuttajailmoitukset(muutos);
    tarkistaSkeemat(change, QStringLiteral("FinvoiceSenderInfo.xsd"));
    const QStringList c = viestinRivit(kehyksetJaViestit(change)[1]);
    // Old and new values stand in pairs, and for the account both old elements come before both
    // new ones.
    const QStringList odotetut = {
        "<InvoiceSenderAddress>VANHA-OSOITE</InvoiceSenderAddress>",
        "<InvoiceSenderIntermediatorAddress>OKOYFIHH</InvoiceSenderIntermediatorAddress>",
        "<NewInvoiceSenderAddress>003712345678</NewInvoiceSenderAddress>",
        "<NewInvoiceSenderIntermediatorAddress>NDEAFIHH</NewInvoiceSenderIntermediatorAddress>",
        "</InvoiceSenderInformationDetails>", "<SellerAccountDetails>",
        "<SellerAccountID IdentificationSchemeName=\"IBAN\">FI4950000120253019</SellerAccountID>",
        "<SellerBic IdentificationSchemeName=\"BIC\">OKOYFIHH</SellerBic>",
        "<NewSellerAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785</NewSellerAccountID>",
        "<NewSellerBic IdentificationSchemeName=\"BIC\">NDEAFIHH</NewSellerBic>", "</SellerAccountDetails>"};
    // The rows are looked up by the first of them and compared as one unbroken run, so an extra or
    // misplaced element between them fails the test.
    const qsizetype alku = c.indexOf(odotetut[0]);
    ASSERT_GE(alku, 0);
    EXPECT_EQ(c.mid(alku, odotetut.size()), odotetut);
    // The notice keeps the old identifier of the payment instruction, and the frame names the old
    // address as the sender, even though the message announces a new one.
    EXPECT_TRUE(c.contains("<PaymentInstructionIdentifier>VANHA</PaymentInstructionIdentifier>"));
    EXPECT_TRUE(change.contains("<eb:PartyId>VANHA-OSOITE</eb:PartyId>"));

    // A CHANGE of that CHANGE: what it sent as new is old now, from its first notice only.
    const QString vanhaChange = vanhaTiedosto(muutos, QStringLiteral("muutos.xml"));
    // The reader takes the New elements of a CHANGE as the values in force, so the address is
    // 003712345678 here and no longer VANHA-OSOITE. A chain of changes can thus go on from the
    // latest file.
    const VanhanLuku toinen = lueVanhaIlmoitus(vanhaChange);
    ASSERT_TRUE(toinen.ilmoitus);
    EXPECT_EQ(toinen.ilmoitus->toiminto, "CHANGE");
    EXPECT_EQ(toinen.ilmoitus->verkkolaskuosoite, "003712345678");
    EXPECT_EQ(toinen.ilmoitus->valittaja, "NDEAFIHH");
    ASSERT_EQ(toinen.ilmoitus->tilit.size(), 1);  // two notices in the file, one read
    EXPECT_EQ(toinen.ilmoitus->tilit[0].bic, "NDEAFIHH");

    Laskuttajailmoitus poisto = ilmoitus(IlmoituksenToiminto::Delete);
    // The old values are those of the first ADD, not of the CHANGE made in between.
    poisto.vanha = *luku.ilmoitus;
    ASSERT_EQ(ilmoituksenEste(poisto), QString());
    const QByteArray del = laskuttajailmoitukset(poisto);
    tarkistaSkeemat(del, QStringLiteral("FinvoiceSenderInfo.xsd"));
    // A DELETE has nothing to announce as new, so it is built from the old values alone.
    EXPECT_FALSE(del.contains("<New"));
    EXPECT_TRUE(del.contains("<MessageActionCode>DELETE</MessageActionCode>"));
    // The rows are checked together with their neighbours: the old address has to be the sender,
    // and the old intermediator has to stand under From, as the closing tag shows.
    EXPECT_TRUE(del.contains("<eb:PartyId>VANHA-OSOITE</eb:PartyId>\r\n<eb:Role>Sender</eb:Role>"));
    EXPECT_TRUE(del.contains("<eb:PartyId>OKOYFIHH</eb:PartyId>\r\n<eb:Role>Intermediator</eb:Role>\r\n</eb:From>"));
    // The account in the present biller values is not in the old notice, so it must not turn up in
    // its deletion.
    EXPECT_FALSE(del.contains("FI2112345600000785"));
}

TEST_F(SenderInfo, OldAccountsBeyondFourAndNewAccountsTheOldNoticeLacks)
{
    Laskuttajailmoitus muutos = ilmoitus(IlmoituksenToiminto::Change);
    // Address and intermediator are the same as in the biller values, so the accounts are what
    // this test is about.
    muutos.vanha.verkkolaskuosoite = QStringLiteral("003712345678");
    muutos.vanha.valittaja = QStringLiteral("NDEAFIHH");
    muutos.vanha.maksuohjeenTunniste = QStringLiteral("1");
    // Five old accounts against the single account of the biller values. The notice is written
    // without asking ilmoituksenEste first.
    for (int n = 0; n < 5; ++n)
        muutos.vanha.tilit.append({QStringLiteral("FI21123456000007%1").arg(n), QStringLiteral("NDEAFIHH")});
    const QByteArray tavut = laskuttajailmoitukset(muutos);
    tarkistaSkeemat(tavut, QStringLiteral("FinvoiceSenderInfo.xsd"));
    // Part 1 is the message of the first bank. Each old account keeps its own element, also those
    // with no new account to go with them.
    EXPECT_EQ(kehyksetJaViestit(tavut)[1].count("<SellerAccountDetails>"), 5);

    // The IBAN is written with blanks here, and the message expected below has it without them, so
    // the blanks are dropped on the way.
    kirjoitaLaskuttaja(company, {QStringLiteral("IBAN2 = FI49 5000 0120 2530 19"), QStringLiteral("BIC2 = OKOYFIHH")});
    // muutos still holds the values read before the file was rewritten, so they have to be read
    // again.
    muutos.laskuttaja = lueLaskuttajanArvot(company);
    // The old notice now has only the account that matches IBAN1. The second account has no old
    // one to replace, and a CHANGE cannot add it.
    muutos.vanha.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};
    EXPECT_EQ(ilmoituksenEste(muutos), QStringLiteral("Tiliä FI4950000120253019 ei ole vanhassa ilmoituksessa, "
                                                      "joten sitä ei voi ilmoittaa muutoksena."));
}

TEST_F(SenderInfo, ValuesTheSchemaNeedsAreCheckedFirst)
{
    // One spoiled setting: the rows that replace defaults in the basic values and in the Finvoice
    // values, the chosen banks, and a piece of the refusal that must come out.
    struct Tapaus {
        QStringList perus, finvlask;
        QStringList pankit;
        const char *sisaltaa;
    };
    // One bank is enough for the cases that are to fail on something else; without a bank they
    // would stop at the first check.
    const QStringList kaksi = {QStringLiteral("NDEAFIHH")};
    // A row with nothing after "=" empties a default value. The invoice type needs two such rows,
    // because one language left over would still count as a type. "NDEAFI" has six characters and
    // "NDEA FI" has a blank inside, so neither makes a BIC.
    const QList<Tapaus> tapaukset = {
        {{}, {}, {}, "Valitse ainakin yksi pankki."},
        {{}, {QStringLiteral("txtSenderInfoIdentifier = ")}, kaksi, "txtSenderInfoIdentifier"},
        {{}, {QStringLiteral("txtInvoiceSenderAddress = ")}, kaksi, "txtInvoiceSenderAddress"},
        {{}, {QStringLiteral("txtPaymentInstructionIdentifier = ")}, kaksi, "txtPaymentInstructionIdentifier"},
        {{}, {QStringLiteral("txtSellerInvoiceTypeText = "), QStringLiteral("txtSellerInvoiceTypeTextSV = ")}, kaksi,
         "Vähintään yksi laskutuskohde"},
        {{QStringLiteral("IBAN1 = ")}, {}, kaksi, "Vähintään yksi tili"},
        // Shorter than 8 is refused (no blanks padded into a BIC).
        {{}, {QStringLiteral("txtInvoiceSenderIntermediatorAddress = NDEAFI")}, kaksi, "txtInvoiceSenderIntermediatorAddress"},
        {{QStringLiteral("BIC1 = NDEA FI")}, {}, kaksi, "Tilin FI21 1234 5600 0007 85 BIC-tunnus"},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.sisaltaa);
        kirjoitaLaskuttaja(company, t.perus, t.finvlask);
        // Built after the values are written, since ilmoitus() reads them from the company folder.
        Laskuttajailmoitus i = ilmoitus();
        i.pankit = t.pankit;
        // The message is only searched for the name of the setting or the start of the reason, so
        // its other wording may change.
        EXPECT_TRUE(ilmoituksenEste(i).contains(QString::fromUtf8(t.sisaltaa))) << ilmoituksenEste(i).toStdString();
    }
    // A BIC of 11 stays whole, a longer one is cut to 11.
    kirjoitaLaskuttaja(company, {QStringLiteral("BIC1 = NDEAFIHHXXXYY")},
                       {QStringLiteral("txtInvoiceSenderIntermediatorAddress = NDEAFIHHXXX")});
    const Laskuttajailmoitus i = ilmoitus();
    // The account's BIC has 13 characters, yet it is no obstacle: it is shortened when the notice
    // is written, where one that is too short is refused.
    ASSERT_EQ(ilmoituksenEste(i), QString());
    const QByteArray tavut = laskuttajailmoitukset(i);
    EXPECT_TRUE(tavut.contains(">NDEAFIHHXXX</InvoiceSenderIntermediatorAddress>"));
    EXPECT_TRUE(tavut.contains(">NDEAFIHHXXX</SellerBic>"));
    tarkistaSkeemat(tavut, QStringLiteral("FinvoiceSenderInfo.xsd"));
}

TEST_F(SenderInfo, StreetsNamesAndTheArchiveName)
{
    // The 66 letters and the blank make 67 characters. "&amp;" would take places 68 to 72, so a
    // limit of 70 cuts through the code, and a half code would break the XML.
    const QString nimi = QString(66, u'N') + QStringLiteral(" & Co");  // 71 characters
    kirjoitaLaskuttaja(company, {QStringLiteral("OSOITE = X"), QStringLiteral("NIMI = ") + nimi});
    QByteArray tavut = laskuttajailmoitukset(ilmoitus());
    // A street of one character is filled with dots to two, and an empty one becomes ".." below.
    EXPECT_TRUE(tavut.contains("<SellerStreetName>X.</SellerStreetName>"));
    // "&" counts as its five-character code; the cut at 70 falls inside it and takes it whole, leaving
    // the blank before it.
    EXPECT_TRUE(tavut.contains("<SellerOrganisationName>" + QByteArray(66, 'N') + " </SellerOrganisationName>"));
    tarkistaSkeemat(tavut, QStringLiteral("FinvoiceSenderInfo.xsd"));
    kirjoitaLaskuttaja(company, {QStringLiteral("OSOITE = ")});
    tavut = laskuttajailmoitukset(ilmoitus());
    EXPECT_TRUE(tavut.contains("<SellerStreetName>..</SellerStreetName>"));

    // The folder path goes into the name with each slash turned into an underscore, then come the
    // moment as 14 digits and the bare name of the file. Notices of several companies can so share
    // one archive folder.
    EXPECT_EQ(arkistonimi(QStringLiteral("/data/firma/"), kHetki, QStringLiteral("/tmp/si.xml")),
              QStringLiteral("_data_firma_20250303140509_si.xml"));
    // A text shorter than the asked length is filled with blanks: two characters and three blanks
    // make five.
    EXPECT_EQ(fe_fvIlmoitus(QStringLiteral("AB"), 0, 5), QStringLiteral("AB   "));
}

TEST_F(SenderInfo, AnUnreadableOldNoticeNamesItsLine)
{
    tallennaTavut(company + QStringLiteral("rikki.xml"),
             "<?xml version=\"1.0\"?>\r\n<FinvoiceSenderInfo>\r\n<MessageDetails>\r\n</FinvoiceSenderInfo>\r\n");
    const VanhanLuku luku = lueVanhaIlmoitus(company + QStringLiteral("rikki.xml"));
    EXPECT_FALSE(luku.ilmoitus);
    EXPECT_TRUE(luku.virhe.contains(QStringLiteral("(rivi 4)"))) << luku.virhe.toStdString();
}

// --- the window ---------------------------------------------------------------------------------

namespace {

// Runs the window on the same company, with a recorder that lists the files given to validation.
class SenderInfoWindow : public SenderInfo {
protected:
    // Finds a bank's box by its object name. The result is null for an unknown name, and the
    // callers use it without a check, so the names must match the window's.
    QCheckBox *pankki(frmSenderInfo &w, const char *nimi)
    {
        return w.findChild<QCheckBox *>(QString::fromLatin1(nimi));
    }

    ValidoinninTallennin validoinnit;
    QStringList &validoidut = validoinnit.tiedostot;
};

}  // namespace

TEST_F(SenderInfoWindow, OkWritesArchivesValidatesAndKeepsTheChoices)
{
    hook::Scope scope;
    const QString tiedosto = company + QStringLiteral("si.xml");
    {
        // The first window lives in a block of its own, so it is gone before the second one is
        // opened and the second can only know what was stored.
        frmSenderInfo w;
        EXPECT_TRUE(w.optAdd->isChecked());
        EXPECT_TRUE(w.optSellerServiceCode01->isChecked());
        // This box is ticked from the start, so ticking one more gives two banks and the four
        // parts counted below.
        EXPECT_TRUE(pankki(w, "chkPOPFFI22")->isChecked());
        EXPECT_TRUE(w.txtMessageId->text().startsWith(QStringLiteral("VelmorL-")));
        pankki(w, "chkNDEAFIHH")->setChecked(true);
        w.txtTiedosto->setText(tiedosto);
        // isHidden is asked because the window is never shown: isVisible would be false in any
        // case, whatever the window had done with the label.
        EXPECT_TRUE(w.lblTiedostoOlemassa->isHidden());
        w.cmdOK->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    const QByteArray tavut = ilmoitusTiedosto(tiedosto);
    EXPECT_EQ(kehyksetJaViestit(tavut).size(), 4);
    tarkistaSkeemat(tavut, QStringLiteral("FinvoiceSenderInfo.xsd"));
    EXPECT_EQ(validoidut, QStringList{tiedosto});
    // The archive name contains the time, so it can be worked out here only because the clock is
    // pinned to kHetki.
    const QString arkisto = QDir::homePath() + QStringLiteral("/velmorvarmuus/laskuttajailmoitukset/") +
                            arkistonimi(company, kHetki, tiedosto);
    // The archived copy must equal the file byte for byte.
    EXPECT_EQ(ilmoitusTiedosto(arkisto), tavut);

    // The next opening offers the notice as the old file, and refuses its name.
    frmSenderInfo w;
    EXPECT_TRUE(pankki(w, "chkNDEAFIHH")->isChecked());
    EXPECT_EQ(w.txtVanhaTiedosto->text(), tiedosto);
    // The name offered is that of the file just written, so the warning about an existing file
    // shows at once.
    EXPECT_FALSE(w.lblTiedostoOlemassa->isHidden());
}

TEST_F(SenderInfoWindow, ATickedHiddenPopBoxSendsNothing)
{
    hook::Scope scope;
    // The stored choices are read when the window is made, so both this file and the earlier date
    // must be in place before it.
    platform::text::writeLines(company + QStringLiteral("sendinfo.oma"),
                               {QStringLiteral("chkPOPFFI22 = 1"), QStringLiteral("chkOKOYFIHH = 1")});
    VareZevYht2::asetaNykyhetki(QDateTime(QDate(2015, 2, 6), QTime(12, 0)));
    frmSenderInfo w;
    // On this date in 2015 the box is hidden, while in the test above, in 2025, it is offered and
    // ticked.
    EXPECT_TRUE(pankki(w, "chkPOPFFI22")->isHidden());
    w.txtTiedosto->setText(company + QStringLiteral("si.xml"));
    w.cmdOK->click();
    const QByteArray tavut = ilmoitusTiedosto(company + QStringLiteral("si.xml"));
    // One bank, one frame and one message. The stored tick on the hidden box is not counted.
    EXPECT_EQ(kehyksetJaViestit(tavut).size(), 2);
    EXPECT_FALSE(tavut.contains("POPFFI22"));
}

TEST_F(SenderInfoWindow, EveryRefusalLeavesNoFile)
{
    // The ADD is the good old file for the cases, and the DELETE made from it is one that must be
    // turned down as an old file.
    const QString add = vanhaTiedosto(ilmoitus());
    Laskuttajailmoitus poisto = ilmoitus(IlmoituksenToiminto::Delete);
    poisto.vanha = *lueVanhaIlmoitus(add).ilmoitus;
    const QString del = vanhaTiedosto(poisto, QStringLiteral("poisto.xml"));
    // The XML itself is well formed. Its action code is in small letters, which does not count as
    // ADD, so the window reports the code as lacking.
    tallennaTavut(company + QStringLiteral("outo.xml"), "<?xml version=\"1.0\"?>\r\n<FinvoiceSenderInfo>\r\n"
                                                   "<MessageDetails><MessageActionCode>add</MessageActionCode>"
                                                   "</MessageDetails></FinvoiceSenderInfo>\r\n");
    // One way to be refused: which option is chosen, which old file is named, how the boxes are
    // answered in turn, and how the last box begins.
    struct Tapaus {
        const char *nimi;
        const char *toiminto;  // the option button
        QString vanha;
        QList<int> vastaukset;  // the answers to the questions, then OK to the message
        const char *viesti;     // the start of the last box
    };
    const QList<Tapaus> tapaukset = {
        {"DELETE, first No", "optDelete", add, {vbNo}, "Olet valinnut, että tehdään laskuttajatietojen poisto"},
        {"DELETE, second No", "optDelete", add, {vbYes, vbNo}, "OLET NOLLAAMASSA"},
        {"code 02, No", "optAdd", add, {vbNo}, "Olet valinnut SellerServiceCode = 02"},
        {"old file missing", "optChange", company + QStringLiteral("eiole.xml"), {vbOK}, "Vanhaa tiedostoa"},
        {"old DELETE", "optChange", del, {vbOK}, "En voi käyttää vanhana tiedostona DELETE-viestiä."},
        {"no action code", "optChange", company + QStringLiteral("outo.xml"), {vbOK}, "Vanhassa tiedostossa ei ole"},
    };
    for (const Tapaus &t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // A new scope for each case, so that neither unused answers nor the last box of one case
        // can reach the next.
        hook::Scope scope;
        frmSenderInfo w;
        w.findChild<QRadioButton *>(QString::fromLatin1(t.toiminto))->setChecked(true);
        // This case needs a second option button besides the action, and it is known by the start
        // of its name. Changing that name in the table would leave the button unset.
        if (QByteArray(t.nimi).startsWith("code 02"))
            w.optSellerServiceCode02->setChecked(true);
        w.txtVanhaTiedosto->setText(t.vanha);
        w.txtTiedosto->setText(company + QStringLiteral("uusi.xml"));
        // The answers are used in the order they are queued, and all must be waiting before the
        // click. For the second DELETE case the Yes goes to the first question and the No to the
        // one after it.
        for (int v : t.vastaukset)
            hook::queueMsgBoxAnswer(v);
        w.cmdOK->click();
        // The last box shown tells how far the run came, so a refusal at the wrong step fails here
        // even though no file was written.
        EXPECT_TRUE(hook::lastShown().text.startsWith(QString::fromUtf8(t.viesti))) << hook::lastShown().text.toStdString();
        EXPECT_FALSE(QFile::exists(company + QStringLiteral("uusi.xml")));
        // A refused run must not close the window as accepted.
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
    {
        // A CHANGE of an account the old notice lacks.
        hook::Scope scope;
        // Written before the window is made. The old ADD has only the first account, so the second
        // has nothing to replace.
        kirjoitaLaskuttaja(company, {QStringLiteral("IBAN2 = FI4950000120253019"), QStringLiteral("BIC2 = OKOYFIHH")});
        frmSenderInfo w;
        w.optChange->setChecked(true);
        w.txtVanhaTiedosto->setText(add);
        w.txtTiedosto->setText(company + QStringLiteral("uusi.xml"));
        hook::queueMsgBoxAnswer(vbOK);
        w.cmdOK->click();
        EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Tiliä FI4950000120253019 ei ole")));
        EXPECT_FALSE(QFile::exists(company + QStringLiteral("uusi.xml")));
    }
    // An existing file, even an empty one, is never written over.
    hook::Scope scope;
    // The file is there but has no content, so a check that went by size would take the name as
    // free.
    tallennaTavut(company + QStringLiteral("tyhja.xml"), QByteArray());
    frmSenderInfo w;
    w.txtTiedosto->setText(company + QStringLiteral("tyhja.xml"));
    hook::queueMsgBoxAnswer(vbOK);
    w.cmdOK->click();
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Tiedosto ") + company + QStringLiteral("tyhja.xml on jo levyllä.")));
    EXPECT_EQ(ilmoitusTiedosto(company + QStringLiteral("tyhja.xml")), QByteArray());
    // The list covers the whole test: none of the refused runs got as far as validation.
    EXPECT_TRUE(validoidut.isEmpty());
}
