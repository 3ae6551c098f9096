// Removing the lines of empty elements from a written message.
#include "einvoice/finvoice_empty_elements.h"

#include "foundation/reporter_fixture.h"

#include <QDir>

using FinvoiceYhteiset::finv_PoistaTyhjatTagit;

// The base fixture supplies the directory in root, the byte-exact reading and writing, and the
// expected report. Each test calls finv_PoistaTyhjatTagit on the one path from tiedosto(), which
// names a file but does not create it.
class FinvoiceEmptyElements : public ReporterFixture {
protected:
    QString tiedosto() const { return root + QStringLiteral("/lasku.xml"); }
};

TEST_F(FinvoiceEmptyElements, EmptyElementLinesGoTheRestKeepTheirBytes)
{
    // The input mixes empty, blank-filled and indented elements with lines that must stay.
    // ToIntermediator stays though empty, and so does the self-closing element; a line whose text
    // itself holds >< goes too. The literal is split before "akki" because the hex escape would
    // otherwise swallow the a.
    writeBytes(tiedosto(), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                           "<Finvoice Version=\"3.0\">\r\n"
                           "<SellerOrganisationName>Auto \xA4 \xA6" "akki</SellerOrganisationName>\r\n"
                           "<SellerOrganisationUnitNumber></SellerOrganisationUnitNumber>\r\n"
                           "<SellerSiteCode> </SellerSiteCode>\r\n"
                           "  <BuyerSiteCode >  </BuyerSiteCode>\r\n"
                           "<ToIntermediator></ToIntermediator>\r\n"
                           "<ArticleName>a><b</ArticleName>\r\n"
                           "<eb:Schema eb:location=\"x\"/>\r\n"
                           "<InvoiceNumber>7</InvoiceNumber>\n"
                           "</Finvoice>");
    finv_PoistaTyhjatTagit(tiedosto());
    // The kept lines come back with CRLF, even the one that ended in LF and the last one, which
    // had no line end.
    EXPECT_EQ(readBytes(tiedosto()), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n"
                                                "<Finvoice Version=\"3.0\">\r\n"
                                                "<SellerOrganisationName>Auto \xA4 \xA6" "akki</SellerOrganisationName>\r\n"
                                                "<ToIntermediator></ToIntermediator>\r\n"
                                                "<eb:Schema eb:location=\"x\"/>\r\n"
                                                "<InvoiceNumber>7</InvoiceNumber>\r\n"
                                                "</Finvoice>\r\n"));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(root).entryList(QDir::Files), QStringList{QStringLiteral("lasku.xml")});
}

TEST_F(FinvoiceEmptyElements, FileWithoutEmptyElementsIsUnchanged)
{
    const QByteArray sisalto = "<Finvoice Version=\"3.0\">\r\n<InvoiceNumber>7</InvoiceNumber>\r\n</Finvoice>\r\n";
    writeBytes(tiedosto(), sisalto);
    finv_PoistaTyhjatTagit(tiedosto());
    EXPECT_EQ(readBytes(tiedosto()), sisalto);
    // An empty file gets no line end added: zero bytes stay zero bytes.
    writeBytes(tiedosto(), QByteArray());
    finv_PoistaTyhjatTagit(tiedosto());
    EXPECT_EQ(readBytes(tiedosto()), QByteArray());
}

TEST_F(FinvoiceEmptyElements, AMissingFileIsReportedOnce)
{
    // Announced before the call, as the report comes up inside it. Afterwards no file may have
    // been created and no prepared answer may be left over.
    expectReport();
    finv_PoistaTyhjatTagit(tiedosto());
    EXPECT_FALSE(QFile::exists(tiedosto()));
    EXPECT_EQ(platform::forms::testhook::pendingAnswers(), 0);
}
