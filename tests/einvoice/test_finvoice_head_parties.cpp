// The head and parties of one Finvoice message: the lines in order for the three versions, the
// routing block's two forms, the seller's names, fax, accounts and self-billing, the recipient
// options, the delivery party; and the schemas of all three versions with a fixture body.
#include "einvoice/finvoice_head_parties.h"

#include "einvoice/finvoice_empty_elements.h"
#include "einvoice/finvoice_soap_frame.h"
#include "einvoice/finvoice_text.h"
#include "einvoice/finvoice_writer.h"
#include "foundation/dates.h"
#include "xml_schemas.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using namespace FinvoiceYhteiset;
using platform::text::Codec;

namespace {

// The rest of a message after its parties: the fewest elements each version's schema requires
// (1.3 requires the totals without VAT and of VAT too).
void runko(FinvoiceKirjoitin &k, FinvoiceVersio versio)
{
    // Continues the writer where kirjoitaPaaJaOsapuolet() left it, with the root element still
    // open, so it can't be called on a fresh writer. The order of the elements is the schema's
    // order and can't be changed freely.
    const Attribuutit pvm = {{QStringLiteral("Format"), QStringLiteral("CCYYMMDD")}};
    const Attribuutit euro = {{QStringLiteral("AmountCurrencyIdentifier"), QStringLiteral("EUR")}};
    k.ryhma(QStringLiteral("InvoiceDetails"));
    k.elementti(QStringLiteral("InvoiceTypeCode"), QStringLiteral("INV01"));
    k.elementti(QStringLiteral("InvoiceTypeText"), QStringLiteral("LASKU"));
    k.elementti(QStringLiteral("OriginCode"), QStringLiteral("Original"));
    k.elementti(QStringLiteral("InvoiceNumber"), QStringLiteral("7"));
    k.elementti(QStringLiteral("InvoiceDate"), QStringLiteral("20240315"), pvm);
    // The amounts agree with the total written for all versions: 100,40 + 24,10 = 124,50.
    if (versio == FinvoiceVersio::V13) {
        k.elementti(QStringLiteral("InvoiceTotalVatExcludedAmount"), QStringLiteral("100,40"), euro);
        k.elementti(QStringLiteral("InvoiceTotalVatAmount"), QStringLiteral("24,10"), euro);
    }
    k.elementti(QStringLiteral("InvoiceTotalVatIncludedAmount"), QStringLiteral("124,50"), euro);
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("InvoiceRow"));
    k.elementti(QStringLiteral("ArticleName"), QStringLiteral("Työ"));
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("EpiDetails"));
    k.ryhma(QStringLiteral("EpiIdentificationDetails"));
    k.elementti(QStringLiteral("EpiDate"), QStringLiteral("20240315"), pvm);
    k.elementti(QStringLiteral("EpiReference"), QStringLiteral("0"));
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("EpiPartyDetails"));
    k.ryhma(QStringLiteral("EpiBfiPartyDetails"));
    k.elementti(QStringLiteral("EpiBfiIdentifier"), QStringLiteral("NDEAFIHH"),
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("BIC")}});
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("EpiBeneficiaryPartyDetails"));
    k.elementti(QStringLiteral("EpiNameAddressDetails"), QStringLiteral("Myyjä Oy"));
    k.elementti(QStringLiteral("EpiAccountID"), QStringLiteral("FI2112345600000785"),
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
    k.ryhmanLoppu();
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("EpiPaymentInstructionDetails"));
    k.elementti(QStringLiteral("EpiRemittanceInfoIdentifier"), QStringLiteral("1232"),
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("SPY")}});
    k.elementti(QStringLiteral("EpiInstructedAmount"), QStringLiteral("124,50"), euro);
    k.elementti(QStringLiteral("EpiCharge"), QStringLiteral("SLEV"), {{QStringLiteral("ChargeOption"), QStringLiteral("SLEV")}});
    k.elementti(QStringLiteral("EpiDateOptionDate"), QStringLiteral("20240331"), pvm);
    // Three groups close in a row: the payment instruction, EpiDetails and last the Finvoice root
    // that was opened with the head. Without the third the message would not be well-formed XML.
    k.ryhmanLoppu();
    k.ryhmanLoppu();
    k.ryhmanLoppu();
}

// SetUp fills one set of party data that gives a complete plain 3.0 message. Tests change fields
// of it, or of a copy, and pass it to viesti(), which writes head, parties and fixture body;
// rivit() and valilta() then cut the bytes into lines to compare.
class FinvoiceHeadParties : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Freezes the clock for the message's time stamp. In July Helsinki is on summer time,
        // hence the offset +03:00 in the expected block.
        VareZevYht2::asetaNykyhetki(
            QDateTime(QDate(2024, 7, 15), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Helsinki"))));
        t.sellerPartyIdentifier = QStringLiteral("1234567-8");
        t.perustietojenNimi = QStringLiteral("Myyjä Oy");
        // Four empty name lines; while nimiPerustiedoista is left as it is, the seller's name
        // comes from perustietojenNimi.
        t.nimet = {QString(), QString(), QString(), QString()};
        t.vatRegistrationText = QStringLiteral("ALV rek.");
        // Lower case on purpose, like the customer's "se" below: the message must show FI and SE.
        t.countryCode = QStringLiteral("fi");
        t.osoite = QStringLiteral("Katu 1");
        // Postal code and town share one field here and become two elements in the message.
        t.paikka = QStringLiteral("00100 Helsinki");
        t.puh1 = QStringLiteral("09 123");
        t.puh2 = QStringLiteral("09 124");
        t.lyTunnus = QStringLiteral("1234567-8");
        t.fspid = QStringLiteral("003712345678");
        t.fipid = QStringLiteral("NDEAFIHH");
        // Four parts joined by plus signs: the recipient's identifier, its intermediator, the
        // buyer's unit number and the buyer's e-mail address.
        t.koodirivi = QStringLiteral("003787654321+OKOYFIHH+U7+osto@asiakas.fi");
        t.asiakkaanYtunnus = QStringLiteral("8765432-1");
        // Worked out from the two fields above and stored, so a test that changes either of them
        // has to call ohjaaLasku() again before viesti().
        t.ohjaus = ohjaaLasku(t.koodirivi, t.asiakkaanYtunnus, {}, {});
        t.otsikko = {{"Laskunnumero", "7"},          {"Asiakasnumero", "100"},
                     {"Laskutusnimi", "Ostaja Oy"},  {"Laskutusosoite", "Tie 2"},
                     {"Laskutuspaikka", "33100 Tampere"}, {"Laskutuspuhelin", "03 555"},
                     {"Toimitusasno", "101"},        {"Toimitusnimi", "Varasto"},
                     {"Toimitusosoite", "Satama 3"}, {"Toimituspaikka", "20100 Turku"},
                     {"Toimitus", "Nouto"}};
        t.asiakas = {{"Nimi", "Ostaja Oy"}, {"Maa", "se"}};
    }
    // A null date-time ends the frozen moment, so that it does not carry over into other tests of
    // the same program.
    void TearDown() override { VareZevYht2::asetaNykyhetki(QDateTime()); }

    QByteArray viesti(const Osapuolitiedot &tiedot) const
    {
        // A new writer for each call, and the data as a parameter, so one test can build several
        // messages from the fixture's data or from changed copies.
        FinvoiceKirjoitin k;
        kirjoitaPaaJaOsapuolet(k, tiedot);
        runko(k, tiedot.versio);
        return k.tavut(Codec::Iso885915);
    }
    // The bytes are ISO-8859-15 but read as Latin-1. The two agree on ä and ö and differ in eight
    // characters, the euro sign among them, so expected texts must keep clear of those.
    static QStringList rivit(const QByteArray &tavut) { return QString::fromLatin1(tavut).split(QStringLiteral("\r\n")); }
    // The lines from the one beginning with `alku` up to the one beginning with `loppu`, both included.
    static QStringList valilta(const QByteArray &tavut, const QString &alku, const QString &loppu)
    {
        const QStringList r = rivit(tavut);
        qsizetype a = -1;
        for (qsizetype i = 0; i < r.size(); ++i) {
            // Only the first match sets the start; later lines with the same beginning don't move
            // it.
            if (a < 0 && r[i].startsWith(alku))
                a = i;
            // Tested on the starting line too, so a range can consist of a single line. The
            // comparison is by beginning, so a tag may be given without its attributes or its
            // content.
            if (a >= 0 && r[i].startsWith(loppu))
                return r.mid(a, i - a + 1);
        }
        // Empty when either end is missing, which lets tests use an empty list as proof that a
        // group was not written.
        return {};
    }

    // Filled again for each test, as googletest makes a new fixture object every time, so tests
    // may change it without restoring it.
    Osapuolitiedot t;
};

}  // namespace

TEST_F(FinvoiceHeadParties, HeadAndPartiesOfAPlainMessageInOrder)
{
    t.tukisivu = QStringLiteral("https://velmor.invalid");
    const QByteArray tavut = viesti(t);
    // Pins down the order as well as the content. The tax codes are the business identifiers with
    // FI in front and no hyphen: 1234567-8 becomes FI12345678. Elements without a value are still
    // there, because removing them is a separate step done on the written file.
    const QStringList odotetut = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
        "<!-- Created by Velmor laskutus (https://velmor.invalid) -->",
        "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>",
        "<Finvoice Version=\"3.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"Finvoice3.0.xsd\">",
        "<SellerPartyDetails>",
        "<SellerPartyIdentifier>1234567-8</SellerPartyIdentifier>",
        "<SellerOrganisationName>Myyjä Oy</SellerOrganisationName>",
        "<SellerOrganisationTaxCode>FI12345678</SellerOrganisationTaxCode>",
        "<SellerPostalAddressDetails>",
        "<SellerStreetName>Katu 1</SellerStreetName>",
        "<SellerTownName>Helsinki</SellerTownName>",
        "<SellerPostCodeIdentifier>00100</SellerPostCodeIdentifier>",
        "<CountryCode>FI</CountryCode>",
        "</SellerPostalAddressDetails>",
        "</SellerPartyDetails>",
        "<SellerOrganisationUnitNumber></SellerOrganisationUnitNumber>",
        "<SellerContactPersonName></SellerContactPersonName>",
        "<SellerCommunicationDetails>",
        "<SellerPhoneNumberIdentifier>09 123</SellerPhoneNumberIdentifier>",
        "<SellerEmailaddressIdentifier></SellerEmailaddressIdentifier>",
        "</SellerCommunicationDetails>",
        "<BuyerPartyDetails>",
        "<BuyerPartyIdentifier>100</BuyerPartyIdentifier>",
        "<BuyerOrganisationName>Ostaja Oy</BuyerOrganisationName>",
        "<BuyerOrganisationTaxCode>FI87654321</BuyerOrganisationTaxCode>",
        "<BuyerPostalAddressDetails>",
        "<BuyerStreetName>Tie 2</BuyerStreetName>",
        "<BuyerTownName>Tampere</BuyerTownName>",
        "<BuyerPostCodeIdentifier>33100</BuyerPostCodeIdentifier>",
        "<CountryCode>SE</CountryCode>",
        "</BuyerPostalAddressDetails>",
        "</BuyerPartyDetails>",
        "<BuyerOrganisationUnitNumber>U7</BuyerOrganisationUnitNumber>",
        "<BuyerCommunicationDetails>",
        "<BuyerPhoneNumberIdentifier>03 555</BuyerPhoneNumberIdentifier>",
        "<BuyerEmailaddressIdentifier>osto@asiakas.fi</BuyerEmailaddressIdentifier>",
        "</BuyerCommunicationDetails>",
        "<DeliveryPartyDetails>",
        "<DeliveryPartyIdentifier>101</DeliveryPartyIdentifier>",
        "<DeliveryOrganisationName>Varasto</DeliveryOrganisationName>",
        "<DeliveryPostalAddressDetails>",
        "<DeliveryStreetName>Satama 3</DeliveryStreetName>",
        "<DeliveryTownName>Turku</DeliveryTownName>",
        "<DeliveryPostCodeIdentifier>20100</DeliveryPostCodeIdentifier>",
        "</DeliveryPostalAddressDetails>",
        "</DeliveryPartyDetails>",
        "<DeliveryCommunicationDetails>",
        "<DeliveryPhoneNumberIdentifier></DeliveryPhoneNumberIdentifier>",
        "</DeliveryCommunicationDetails>",
        "<DeliveryDetails>",
        "<DeliveryMethodText>Nouto</DeliveryMethodText>",
        "</DeliveryDetails>",
        "<InvoiceDetails>",
    };
    // Only as many lines as are listed get compared; the last of them, InvoiceDetails, is where
    // the fixture body begins.
    EXPECT_EQ(rivit(tavut).mid(0, odotetut.size()), odotetut);
    // Without a web address the comment ends with the product's name.
    t.tukisivu.clear();
    EXPECT_TRUE(viesti(t).contains("\r\n<!-- Created by Velmor laskutus -->\r\n"));
}

TEST_F(FinvoiceHeadParties, SellerNamesFaxAndAccounts)
{
    // Turns from the single name of the basic data to the four name lines set next.
    t.nimiPerustiedoista = false;
    // Covers the three edge cases of a name. The first has 6 + 70 = 76 characters and is cut to
    // 70, which leaves 64 of the n's; the empty ones are skipped; the single character gets a full
    // stop.
    t.nimet = {QStringLiteral("Pitkä ") + QString(70, u'n'), QString(), QStringLiteral("X"), QString()};
    t.sellerInformationDetails = true;
    t.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")},  // the run removes the blanks
               {QString(), QStringLiteral("OKOYFIHH")},
               {QStringLiteral("123456-785"), QStringLiteral("NDEAFIHH")}};
    // Of the three accounts the second has no number and must leave no group behind. The third is
    // no IBAN, so it is written as BBAN in its 14-digit form: 123456-785 keeps its first six
    // digits and has 785 filled with zeros to eight, giving 12345600000785.
    QByteArray tavut = viesti(t);
    EXPECT_EQ(tavut.count("<SellerOrganisationName>"), 2);
    EXPECT_TRUE(tavut.contains("<SellerOrganisationName>Pitk\xE4 " + QByteArray(64, 'n') + "</SellerOrganisationName>"));
    EXPECT_TRUE(tavut.contains("<SellerOrganisationName>X.</SellerOrganisationName>"));
    EXPECT_EQ(valilta(tavut, "<SellerAccountDetails>", "</SellerInformationDetails>"),
              QStringList({"<SellerAccountDetails>",
                           "<SellerAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785</SellerAccountID>",
                           "<SellerBic IdentificationSchemeName=\"BIC\">NDEAFIHH</SellerBic>", "</SellerAccountDetails>",
                           "<SellerAccountDetails>",
                           "<SellerAccountID IdentificationSchemeName=\"BBAN\">12345600000785</SellerAccountID>",
                           "<SellerBic IdentificationSchemeName=\"BIC\">NDEAFIHH</SellerBic>", "</SellerAccountDetails>",
                           "</SellerInformationDetails>"}));
    EXPECT_TRUE(tavut.contains("<SellerVatRegistrationText>ALV rek. </SellerVatRegistrationText>"));
    // PUH2: a plain number is the fax; one with "p" is not; one with "@" is the common e-mail.
    const struct {
        const char *puh2;
        bool faksi;
        const char *yhteinen;
    } tapaukset[] = {{"09 124", true, nullptr}, {"puh. 040 1", false, nullptr}, {"Puh 040", false, nullptr},
                     {"a@myyja.fi", false, "a@myyja.fi"}};
    // Two spellings of the abbreviation are tried, so the test for "p" has to disregard case.
    for (const auto &c : tapaukset) {
        t.puh2 = QString::fromUtf8(c.puh2);
        tavut = viesti(t);
        EXPECT_EQ(tavut.contains("<SellerFaxNumber>"), c.faksi) << c.puh2;
        EXPECT_EQ(tavut.contains("<SellerCommonEmailaddressIdentifier>"), c.yhteinen != nullptr) << c.puh2;
    }
    t.email = QStringLiteral("myynti@myyja.fi");
    EXPECT_TRUE(viesti(t).contains("<SellerCommonEmailaddressIdentifier>myynti@myyja.fi</SellerCommonEmailaddressIdentifier>"));
}

TEST_F(FinvoiceHeadParties, RoutingBlockInItsTwoForms)
{
    // The frame form, 3.0: the SchemeID only for "0037" identifiers.
    t.soapFrame = true;
    t.fipid = QStringLiteral("NDEAFIHH");
    QByteArray tavut = viesti(t);
    // The invoice number 7 appears as "7." in the message identifier, like the one-character name
    // of the seller. Sender and receiver both begin with 0037, so both carry the SchemeID.
    EXPECT_EQ(valilta(tavut, "<MessageTransmissionDetails>", "</MessageTransmissionDetails>"),
              QStringList({"<MessageTransmissionDetails>", "<MessageSenderDetails>",
                           "<FromIdentifier SchemeID=\"0037\">003712345678</FromIdentifier>",
                           "<FromIntermediator>NDEAFIHH</FromIntermediator>", "</MessageSenderDetails>",
                           "<MessageReceiverDetails>", "<ToIdentifier SchemeID=\"0037\">003787654321</ToIdentifier>",
                           "<ToIntermediator>OKOYFIHH</ToIntermediator>", "</MessageReceiverDetails>", "<MessageDetails>",
                           "<MessageIdentifier>7.</MessageIdentifier>",
                           "<MessageTimeStamp>2024-07-15T14:05:09+03:00</MessageTimeStamp>", "</MessageDetails>",
                           "</MessageTransmissionDetails>"}));
    // An IBAN as the sender's identifier goes out without the attribute.
    t.fspid = QStringLiteral("FI2112345600000785");
    EXPECT_TRUE(viesti(t).contains("<FromIdentifier>FI2112345600000785</FromIdentifier>"));
    // With the frame but version 2.01 the message itself holds no routing block.
    t.versio = FinvoiceVersio::V201;
    EXPECT_FALSE(viesti(t).contains("<MessageTransmissionDetails>"));

    // The operator form: the four routings of the customer.
    t.soapFrame = false;
    t.messageTransmissionDetails = true;
    t.operaattoriLahettaja = QStringLiteral("003712345678");
    const struct {
        const char *koodirivi, *ytunnus;
        const char *vastaanottaja, *valittaja;  // nullptr: no block
    } tapaukset[] = {
        {"003787654321+OKOYFIHH", "8765432-1", "003787654321", "OKOYFIHH"},
        {"lasku@asiakas.fi", "8765432-1", "lasku@asiakas.fi", "EMAIL"},
        {"", "8765432-1", nullptr, nullptr},
        {"", "", "TULOSTUSPALVELU", ""},
    };
    for (const auto &c : tapaukset) {
        t.koodirivi = QString::fromUtf8(c.koodirivi);
        t.asiakkaanYtunnus = QString::fromUtf8(c.ytunnus);
        // Without this the message would still follow the routing of the previous case.
        t.ohjaus = ohjaaLasku(t.koodirivi, t.asiakkaanYtunnus, {}, {});
        tavut = viesti(t);
        SCOPED_TRACE(c.koodirivi);
        // The null pointer means that no block is expected, unlike the empty string of the last
        // case, which expects a block with an empty ToIntermediator.
        if (!c.vastaanottaja) {
            EXPECT_FALSE(tavut.contains("<MessageTransmissionDetails>"));
            continue;
        }
        // The sender's intermediator is a fixed identifier in this form and not the fixture's
        // fipid, and neither identifier carries a SchemeID here.
        EXPECT_TRUE(tavut.contains("<FromIdentifier>003712345678</FromIdentifier>\r\n"
                                   "<FromIntermediator>003723327487</FromIntermediator>"));
        EXPECT_TRUE(tavut.contains("<ToIdentifier>" + QByteArray(c.vastaanottaja) + "</ToIdentifier>\r\n<ToIntermediator>" +
                                   QByteArray(c.valittaja) + "</ToIntermediator>"));
    }
}

TEST_F(FinvoiceHeadParties, SelfBillingWritesTheCustomerAsSeller)
{
    t.itselaskutus = true;
    // The customer record now feeds the seller's elements. The blanks around the name have to go,
    // and the country given as the word Suomi has to become FI.
    t.asiakas = {{"Nimi", " Ostaja Oy "}, {"Y-tunnus", "8765432-1"}, {"Osoite", "Tie 2"}, {"Paikka", "33100 Tampere"},
                 {"Maa", "Suomi"},        {"Lisänimi", "Olli"},      {"Puhelin", "03 555"}, {"Sähköposti", "o@a.fi"}};
    const QByteArray tavut = viesti(t);
    // Lisänimi becomes the contact person, and the line for the seller's unit number, which the
    // plain message writes even when empty, is not there.
    EXPECT_EQ(valilta(tavut, "<SellerPartyDetails>", "</SellerCommunicationDetails>"),
              QStringList({"<SellerPartyDetails>", "<SellerPartyIdentifier>8765432-1</SellerPartyIdentifier>",
                           "<SellerOrganisationName>Ostaja Oy</SellerOrganisationName>",
                           "<SellerOrganisationTaxCode>FI87654321</SellerOrganisationTaxCode>",
                           "<SellerPostalAddressDetails>", "<SellerStreetName>Tie 2</SellerStreetName>",
                           "<SellerTownName>Tampere</SellerTownName>",
                           "<SellerPostCodeIdentifier>33100</SellerPostCodeIdentifier>", "<CountryCode>FI</CountryCode>",
                           "</SellerPostalAddressDetails>", "</SellerPartyDetails>",
                           "<SellerContactPersonName>Olli</SellerContactPersonName>", "<SellerCommunicationDetails>",
                           "<SellerPhoneNumberIdentifier>03 555</SellerPhoneNumberIdentifier>",
                           "<SellerEmailaddressIdentifier>o@a.fi</SellerEmailaddressIdentifier>",
                           "</SellerCommunicationDetails>"}));
}

TEST_F(FinvoiceHeadParties, RecipientOptionsAndTheDeliveryParty)
{
    // A second name line for the delivery party; the recipient cases below look only at the first
    // one.
    t.otsikko.insert(QStringLiteral("Toimituslisänimi"), QStringLiteral("Halli B"));
    const struct {
        Vastaanottajatiedot valinta;
        const char *tietyt, *tietytLs, *toimitusnimi;
        const char *nimi;  // the recipient's first name line; nullptr: no group
    } tapaukset[] = {
        {Vastaanottajatiedot::EiTallenneta, "", "", "Varasto", nullptr},
        {Vastaanottajatiedot::LaskOs, "", "", "Varasto", "Ostaja Oy"},
        {Vastaanottajatiedot::ToimOsTaiEi, "", "", "Varasto", "Varasto"},
        {Vastaanottajatiedot::ToimOsTaiEi, "", "", "", nullptr},
        {Vastaanottajatiedot::ToimOsLaskOs, "", "", "", "Ostaja Oy"},
        {Vastaanottajatiedot::ToimOsLaskOs, "", "", "Varasto", "Varasto"},
        {Vastaanottajatiedot::ToimOsTietty, "99, 101 ,5", "", "Varasto", "Varasto"},
        {Vastaanottajatiedot::ToimOsTietty, "99,5", "", "Varasto", nullptr},
        {Vastaanottajatiedot::LaskOsTietty, "", "7,100", "Varasto", "Varasto"},
        {Vastaanottajatiedot::LaskOsTietty, "", "7", "Varasto", nullptr},
    };
    for (const auto &c : tapaukset) {
        // A copy for each case, so that a cleared delivery name or a list of numbers doesn't reach
        // the next one.
        Osapuolitiedot o = t;
        o.vastaanottaja = c.valinta;
        o.tietyt = QString::fromUtf8(c.tietyt);
        o.tietytLs = QString::fromUtf8(c.tietytLs);
        o.otsikko[QStringLiteral("Toimitusnimi")] = QString::fromUtf8(c.toimitusnimi);
        // viesti() takes the copy, and an empty range means that no recipient group was written.
        const QStringList ryhma = valilta(viesti(o), "<InvoiceRecipientPartyDetails>", "</InvoiceRecipientPartyDetails>");
        SCOPED_TRACE(std::to_string(int(c.valinta)) + " " + c.toimitusnimi);
        if (!c.nimi) {
            EXPECT_TRUE(ryhma.isEmpty());
            continue;
        }
        // Stops before the index below could run past the end; the first name line is the third
        // line of the group.
        ASSERT_GT(ryhma.size(), 3);
        EXPECT_EQ(ryhma[2], QStringLiteral("<InvoiceRecipientOrganisationName>%1</InvoiceRecipientOrganisationName>")
                                .arg(QString::fromUtf8(c.nimi)));
    }
    // The delivery party: written in full, or, after "Kyllä" to the question, left out.
    EXPECT_TRUE(viesti(t).contains("<DeliveryOrganisationName>Halli B</DeliveryOrganisationName>"));
    EXPECT_FALSE(toimitusosoiteVajaa(t.otsikko));
    QHash<QString, QString> lyhyt = t.otsikko;
    // A town of a single letter is enough to make the delivery address incomplete.
    lyhyt[QStringLiteral("Toimituspaikka")] = QStringLiteral("20100 T");
    EXPECT_TRUE(toimitusosoiteVajaa(lyhyt));
    // A header with no delivery data at all doesn't count as incomplete, so it gives no reason to
    // ask the question.
    lyhyt = {{"Laskunnumero", "7"}};
    EXPECT_FALSE(toimitusosoiteVajaa(lyhyt));
    // Leaves out the party only: the delivery method belongs to DeliveryDetails and is still
    // written.
    t.ilmanToimitusta = true;
    const QByteArray ilman = viesti(t);
    EXPECT_FALSE(ilman.contains("<DeliveryPartyDetails>"));
    EXPECT_TRUE(ilman.contains("<DeliveryMethodText>Nouto</DeliveryMethodText>"));
}

TEST_F(FinvoiceHeadParties, EveryVersionAndFormMeetsItsSchema)
{
    // The optional parts are switched on, accounts, recipient and operator block among them, so
    // that the schemas see them too and not just the smallest message.
    t.sellerInformationDetails = true;
    t.tilit = {{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}};
    t.vastaanottaja = Vastaanottajatiedot::ToimOsLaskOs;
    t.operaattoriLahettaja = QStringLiteral("003712345678");
    t.en16931 = true;
    QTemporaryDir kansio;
    for (const auto &v : testikaytto::finvoiceVersiot()) {
        for (int muoto = 0; muoto < 3; ++muoto) {  // plain, framed, operator block
            // Names the schema and the form with a failure, as the same assertions run nine times.
            SCOPED_TRACE(std::string(v.skeema) + " " + std::to_string(muoto));
            Osapuolitiedot o = t;
            o.versio = v.versio;
            o.soapFrame = muoto == 1;
            o.messageTransmissionDetails = muoto == 2;
            // Stays empty unless the frame is wanted, so for the other two forms the file holds
            // the message alone.
            FinvoiceKirjoitin kehys;
            if (o.soapFrame)
                finv_SoapKehys(kehys, {o.fspid, o.fipid, o.ohjaus.vastaanottaja, o.ohjaus.valittaja, QStringLiteral("7")});
            // The same path serves all rounds, which is why the file is opened with Truncate.
            const QString polku = kansio.filePath(QStringLiteral("finvoice.xml"));
            {
                // The inner block destroys the QFile, which writes out its buffer and closes it.
                // The cleaning step below opens the file by its path and would otherwise miss
                // data.
                QFile f(polku);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // The frame and the message are two XML documents one after the other in a single
                // file, each encoded on its own.
                f.write(kehys.tavut(Codec::Ascii) + viesti(o));
            }
            // Has to come before the schema check: the message as written still holds elements
            // without a value, such as the seller's unit number.
            finv_PoistaTyhjatTagit(polku);
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(f.readAll());
            // A framed file splits into the envelope and the message, the other two into the
            // message alone; that is why the message is taken with last() below.
            ASSERT_EQ(asiakirjat.size(), o.soapFrame ? 2 : 1);
            if (o.soapFrame) {
                EXPECT_EQ(testikaytto::skeemanVirheet(asiakirjat[0], testikaytto::finvoiceSkeema("envelope.xsd")), QString());
            }
            EXPECT_EQ(testikaytto::skeemanVirheet(asiakirjat.last(), testikaytto::finvoiceSkeema(v.skeema)), QString());
        }
        // To the print service: the block's ToIntermediator stays empty, as the service expects;
        // that element is the schema's one complaint.
        Osapuolitiedot o = t;
        // The fourth message of each version: clearing both the routing and the business
        // identifier is what directs it to the print service.
        o.versio = v.versio;
        o.messageTransmissionDetails = true;
        o.koodirivi.clear();
        o.asiakkaanYtunnus.clear();
        o.ohjaus = ohjaaLasku(o.koodirivi, o.asiakkaanYtunnus, {}, {});
        const QString polku = kansio.filePath(QStringLiteral("tulostuspalvelu.xml"));
        {
            QFile f(polku);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(viesti(o));
        }
        finv_PoistaTyhjatTagit(polku);
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray tavut = f.readAll();
        // Checked after the cleaning step, which removes other empty elements but leaves this one
        // in place.
        EXPECT_TRUE(tavut.contains("<ToIdentifier>TULOSTUSPALVELU</ToIdentifier>\r\n<ToIntermediator></ToIntermediator>"));
        // The validator's output is one string with a complaint on each line; an empty string
        // would mean that the message is valid.
        const QStringList valitukset =
            testikaytto::skeemanVirheet(tavut, testikaytto::finvoiceSkeema(v.skeema)).split(u'\n', Qt::SkipEmptyParts);
        // The complaint is required, not just tolerated: the loop below would pass on an empty
        // list without testing anything.
        ASSERT_FALSE(valitukset.isEmpty());
        // Besides the lines on ToIntermediator only the validator's closing "fails to validate" is
        // accepted, so an error in another element fails the test.
        for (const QString &valitus : valitukset)
            EXPECT_TRUE(valitus.contains(QStringLiteral("ToIntermediator")) || valitus.contains(QStringLiteral("fails to validate")))
                << valitus.toStdString();
    }
}
