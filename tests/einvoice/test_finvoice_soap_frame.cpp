// The SOAP frame before a message, the message's bytes, and both against their schemas.
#include "einvoice/finvoice_empty_elements.h"
#include "einvoice/finvoice_soap_frame.h"
#include "einvoice/finvoice_writer.h"

#include "foundation/dates.h"
#include "platform/text/codepages.h"
#include "xml_schemas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include "support/qt_print.h"

using FinvoiceYhteiset::Attribuutit;
using FinvoiceYhteiset::fe_fv;
using FinvoiceYhteiset::finv_PoistaTyhjatTagit;
using FinvoiceYhteiset::finv_SoapKehys;
using FinvoiceYhteiset::FinvoiceKirjoitin;
using FinvoiceYhteiset::SoapKehys;
using platform::text::Codec;

namespace {

// A small Finvoice 3.0 message by the line writer, the seller's name as given, one empty element.
QByteArray pieniViesti(const QString &myyja)
{
    // Every ryhma opens an element that a later ryhmanLoppu closes, innermost first; a missing or
    // extra one would break the nesting and with it the schema check.
    FinvoiceKirjoitin k;
    const Attribuutit pvm = {{QStringLiteral("Format"), QStringLiteral("CCYYMMDD")}};
    const Attribuutit euro = {{QStringLiteral("AmountCurrencyIdentifier"), QStringLiteral("EUR")}};
    k.julistus(QStringLiteral("ISO-8859-15"));
    k.ryhma(QStringLiteral("Finvoice"), {{QStringLiteral("Version"), QStringLiteral("3.0")}});
    k.ryhma(QStringLiteral("SellerPartyDetails"));
    k.elementti(QStringLiteral("SellerPartyIdentifier"), fe_fv(QStringLiteral("1234567-8"), 35, 0));
    k.elementti(QStringLiteral("SellerOrganisationName"), fe_fv(myyja, 70, 2));
    k.ryhmanLoppu();
    // The empty element of this message. It must be written as an open and close pair at first,
    // and be gone once finv_PoistaTyhjatTagit has handled the file.
    k.elementti(QStringLiteral("SellerOrganisationUnitNumber"), fe_fv(QString(), 35, 0));
    k.ryhma(QStringLiteral("BuyerPartyDetails"));
    k.elementti(QStringLiteral("BuyerOrganisationName"), fe_fv(QStringLiteral("Ostaja <Oy>"), 70, 2));
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("InvoiceDetails"));
    k.elementti(QStringLiteral("InvoiceTypeCode"), QStringLiteral("INV01"));
    k.elementti(QStringLiteral("InvoiceTypeText"), fe_fv(QStringLiteral("LASKU"), 35, 1));
    k.elementti(QStringLiteral("OriginCode"), QStringLiteral("Original"));
    k.elementti(QStringLiteral("InvoiceNumber"), fe_fv(QStringLiteral("7"), 20, 1));
    k.elementti(QStringLiteral("InvoiceDate"), QStringLiteral("20240315"), pvm);
    k.elementti(QStringLiteral("InvoiceTotalVatIncludedAmount"), QStringLiteral("124,50"), euro);
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("InvoiceRow"));
    // The two special letters are handled differently: "ö" has a byte of its own in ISO-8859-15,
    // while the en dash has none and must become a numeric reference.
    k.elementti(QStringLiteral("ArticleName"), fe_fv(QStringLiteral("Työ – asennus"), 100, 0));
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
    k.elementti(QStringLiteral("EpiAccountID"), QStringLiteral("FI2112345600000785"),
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("IBAN")}});
    k.ryhmanLoppu();
    k.ryhmanLoppu();
    k.ryhma(QStringLiteral("EpiPaymentInstructionDetails"));
    k.elementti(QStringLiteral("EpiRemittanceInfoIdentifier"), QStringLiteral("1232"),
                {{QStringLiteral("IdentificationSchemeName"), QStringLiteral("SPY")}});
    k.elementti(QStringLiteral("EpiInstructedAmount"), QStringLiteral("124,50"), euro);
    k.elementti(QStringLiteral("EpiCharge"), QStringLiteral("SLEV"),
                {{QStringLiteral("ChargeOption"), QStringLiteral("SLEV")}});
    k.elementti(QStringLiteral("EpiDateOptionDate"), QStringLiteral("20240331"), pvm);
    k.ryhmanLoppu();
    k.ryhmanLoppu();
    // The last three closings are for EpiPaymentInstructionDetails, EpiDetails and the root
    // Finvoice.
    k.ryhmanLoppu();
    // Must be the encoding named in the declaration at the start, or a reader would decode the
    // bytes wrongly.
    return k.tavut(Codec::Iso885915);
}

// The frame alone, as bytes. No declaration is written, so it starts straight with the Envelope
// element, and ASCII output turns other letters into references.
QByteArray kehys(const SoapKehys &tiedot)
{
    FinvoiceKirjoitin k;
    finv_SoapKehys(k, tiedot);
    return k.tavut(Codec::Ascii);
}

// Fixes the clock so that the frame's timestamp can be compared as text. The moment is in July,
// when Helsinki is on summer time, hence the +03:00 in the expected 2024-07-15T14:05:09+03:00.
class FinvoiceSoapFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        VareZevYht2::asetaNykyhetki(
            QDateTime(QDate(2024, 7, 15), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Helsinki"))));
    }
    // Passing an empty time takes the fixed one away, so it doesn't carry over to later tests in
    // the same process.
    void TearDown() override { VareZevYht2::asetaNykyhetki(QDateTime()); }

    // In order: the sender and its intermediary, the receiver and its intermediary, and the
    // invoice number. The receiver is left empty and the number has one character, so both fall
    // short of the minimum of two and are filled with dots, to ".." and "7.".
    const SoapKehys tiedot{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH"), QString(),
                           QStringLiteral("OKOYFIHH"), QStringLiteral("7")};
};

}  // namespace

TEST_F(FinvoiceSoapFrame, LinesInTheirOrder)
{
    const QString eb = QStringLiteral("http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd");
    const QStringList odotetut = {
        QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:eb=\"%1\">").arg(eb),
        "<SOAP-ENV:Header>",
        QStringLiteral("<eb:MessageHeader xmlns:eb=\"%1\" SOAP-ENV:mustUnderstand=\"1\" eb:version=\"2.0\">").arg(eb),
        "<eb:From>", "<eb:PartyId>FI2112345600000785</eb:PartyId>", "<eb:Role>Sender</eb:Role>", "</eb:From>",
        "<eb:From>", "<eb:PartyId>NDEAFIHH</eb:PartyId>", "<eb:Role>Intermediator</eb:Role>", "</eb:From>",
        // An empty receiver address: the minimum of two characters.
        "<eb:To>", "<eb:PartyId>..</eb:PartyId>", "<eb:Role>Receiver</eb:Role>", "</eb:To>",
        "<eb:To>", "<eb:PartyId>OKOYFIHH</eb:PartyId>", "<eb:Role>Intermediator</eb:Role>", "</eb:To>",
        "<eb:CPAId>yoursandmycpa</eb:CPAId>",
        "<eb:ConversationId>nnnnn</eb:ConversationId>",
        "<eb:Service>Routing</eb:Service>",
        "<eb:Action>ProcessInvoice</eb:Action>",
        "<eb:MessageData>",
        "<eb:MessageId>7.</eb:MessageId>",  // invoice 7, minimum 2
        "<eb:Timestamp>2024-07-15T14:05:09+03:00</eb:Timestamp>",
        "</eb:MessageData>", "</eb:MessageHeader>", "</SOAP-ENV:Header>", "<SOAP-ENV:Body>",
        "<eb:Manifest eb:id=\"Manifest\" eb:version=\"2.0\">",
        "<eb:Reference eb:id=\"Finvoice\" xlink:href=\"20020209-133003\">",
        "<eb:Schema eb:location=\"http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoice.xsd\" eb:version=\"2.0\"/>",
        "</eb:Reference>", "</eb:Manifest>", "</SOAP-ENV:Body>", "</SOAP-ENV:Envelope>",
    };
    const QByteArray tavut = kehys(tiedot);
    ASSERT_TRUE(tavut.endsWith("</SOAP-ENV:Envelope>\r\n"));
    // The text ends with a line break, so splitting leaves an empty piece after the last line; mid
    // cuts it off before comparing.
    EXPECT_EQ(QString::fromLatin1(tavut).split(QStringLiteral("\r\n")).mid(0, odotetut.size()), odotetut);
    // The number of line breaks shows that nothing follows the expected lines, which the
    // comparison above can't see. Counting bare "\n" as well shows that none stands without its
    // "\r".
    EXPECT_EQ(tavut.count("\r\n"), odotetut.size());
    EXPECT_EQ(tavut.count('\n'), odotetut.size());
}

TEST_F(FinvoiceSoapFrame, FrameIsAsciiWithReferences)
{
    SoapKehys muut = tiedot;
    // "Å" is character 197 and has no ASCII form, so it must come out as &#197;, while "&" gets
    // its named entity.
    muut.lahettaja = QStringLiteral("Åke & Co");
    const QByteArray tavut = kehys(muut);
    EXPECT_TRUE(tavut.contains("<eb:PartyId>&#197;ke &amp; Co</eb:PartyId>\r\n"));
    // The cast matters: where char is signed, a byte of 0x80 or more is negative and would pass
    // the comparison.
    for (char c : tavut)
        ASSERT_LT(uchar(c), 0x80);
    EXPECT_EQ(testikaytto::skeemanVirheet(tavut, testikaytto::finvoiceSkeema("envelope.xsd")), QString());
}

TEST_F(FinvoiceSoapFrame, FrameAndMessageMeetTheirSchemas)
{
    // "€" and "Š" are ISO-8859-15's own bytes, the en dash (which it lacks) a reference.
    const QByteArray viesti = pieniViesti(QStringLiteral("Auto & Kone € Šakki"));
    EXPECT_TRUE(viesti.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Finvoice Version=\"3.0\">\r\n"));
    // The literal is split after \xA6 because a hex escape takes in every hex digit that follows,
    // and the "a" of "akki" is one.
    EXPECT_TRUE(viesti.contains("<SellerOrganisationName>Auto &amp; Kone \xA4 \xA6" "akki</SellerOrganisationName>\r\n"));
    EXPECT_TRUE(viesti.contains("<ArticleName>Ty\xF6 &#8211; asennus</ArticleName>\r\n"));
    EXPECT_TRUE(viesti.contains("<BuyerOrganisationName>Ostaja &lt;Oy&gt;</BuyerOrganisationName>\r\n"));
    EXPECT_TRUE(viesti.contains("<SellerOrganisationUnitNumber></SellerOrganisationUnitNumber>\r\n"));

    QTemporaryDir kansio;
    ASSERT_TRUE(kansio.isValid());
    const QString polku = kansio.filePath(QStringLiteral("finvoice.xml"));
    {
        // The inner block closes the file, so all bytes are on disk before the loop reads them.
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kehys(tiedot) + viesti);
    }
    // The written file, and the file with its empty elements removed.
    for (int kerta = 0; kerta < 2; ++kerta) {
        SCOPED_TRACE(kerta);
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArrayList asiakirjat = testikaytto::xmlAsiakirjat(f.readAll());
        // One file holds two documents, the frame and then the message; the split finds the second
        // by its XML declaration.
        ASSERT_EQ(asiakirjat.size(), 2);
        EXPECT_TRUE(asiakirjat[0].startsWith("<SOAP-ENV:Envelope "));
        EXPECT_EQ(testikaytto::skeemanVirheet(asiakirjat[0], testikaytto::finvoiceSkeema("envelope.xsd")), QString());
        EXPECT_EQ(testikaytto::skeemanVirheet(asiakirjat[1], testikaytto::finvoiceSkeema("Finvoice3.0.xsd")), QString());
        // eb:Schema has no content but has attributes, and must survive the removal of empty
        // elements in the second round.
        EXPECT_EQ(asiakirjat[0].contains("<eb:Schema "), true);
        EXPECT_EQ(asiakirjat[1].contains("<SellerOrganisationUnitNumber>"), kerta == 0);
        // Runs after the checks, so round 0 sees the file as written and round 1 sees it with the
        // empty element removed.
        finv_PoistaTyhjatTagit(polku);
    }
}

TEST(FinvoiceSchemaCheck, AnInvalidMessageIsCaught)
{
    // The check itself: a message without its required parts fails, and says why.
    const QByteArray viesti = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Finvoice Version=\"3.0\">\r\n</Finvoice>\r\n";
    EXPECT_TRUE(testikaytto::skeemanVirheet(viesti, testikaytto::finvoiceSkeema("Finvoice3.0.xsd")).contains("Finvoice"));
    // A new document starts at each declaration. The first piece needs none, as with a SOAP frame,
    // and keeps the line break that follows it.
    const QByteArrayList osat = testikaytto::xmlAsiakirjat("<a/>\r\n<?xml version=\"1.0\"?><b/><?xml version=\"1.0\"?><c/>");
    EXPECT_EQ(osat, (QByteArrayList{"<a/>\r\n", "<?xml version=\"1.0\"?><b/>", "<?xml version=\"1.0\"?><c/>"}));
}
