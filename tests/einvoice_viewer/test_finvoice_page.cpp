// The presentation files (their first lines, encodings, labels and writers) and the invoice page the
// built-in stylesheet makes of a Finvoice message, hostile messages included.
#include "company/company_fixture.h"

#include "einvoice_viewer/finvoice_page.h"
#include "einvoice_viewer/finvoice_presentation_files.h"
#include "platform/forms/testhook.h"
#include "platform/forms/vbconstants.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>
#include "support/qt_print.h"

namespace hook = platform::forms::testhook;
using namespace FinvoiceKatselu;

namespace {

// An empty result stands for a file that could not be opened as well as for an empty one. The
// callers compare it with contents that are not empty, so a missing file shows up as a failed
// comparison.
QByteArray lueTiedosto(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The page's text as a reader sees it: tags dropped, the common entities decoded, blanks joined.
QString sivunTeksti(const QByteArray &html)
{
    // The steps depend on their order. The head goes first as a whole, since dropping just its
    // tags would leave the title in the text. Tags go before entities are decoded, or an escaped
    // "&lt;b&gt;" would turn into a tag and vanish.
    QString t = QString::fromUtf8(html);
    t.remove(QRegularExpression(QStringLiteral("<head>.*</head>"), QRegularExpression::DotMatchesEverythingOption));
    // Each tag becomes a blank, not nothing, so that the texts of neighbouring cells don't run
    // together; simplified() then joins the surplus blanks. A tag in the middle of a word
    // therefore splits the word in this view.
    t.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    t.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand is decoded last. Done earlier, "&amp;lt;" would become "&lt;" and then "<",
    // although a reader sees "&lt;" on the page.
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" ")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t.simplified();
}

// Builds a message around raw XML fragments, which are pasted in without escaping, so a caller
// must escape its own text. `seller` lands inside SellerPartyDetails, `details` at the end of
// InvoiceDetails, `muuta` between the seller and the buyer, and `rows` before EpiDetails. `epi`
// must begin inside EpiBeneficiaryPartyDetails and close both that element and EpiPartyDetails,
// which are left open here; maksu() does so.
QByteArray viesti(const QByteArray &seller, const QByteArray &details, const QByteArray &rows, const QByteArray &epi,
                   const QByteArray &muuta = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Finvoice Version=\"2.01\">\n"
           "<SellerPartyDetails><SellerPartyIdentifier>1234567-8</SellerPartyIdentifier>" + seller +
           "</SellerPartyDetails>\n" + muuta +
           "<BuyerPartyDetails><BuyerOrganisationName>Ostaja Oy</BuyerOrganisationName></BuyerPartyDetails>\n"
           "<InvoiceDetails><InvoiceTypeCode>INV01</InvoiceTypeCode><InvoiceTypeText>LASKU</InvoiceTypeText>"
           "<OriginCode>Original</OriginCode><InvoiceNumber>12</InvoiceNumber>"
           "<InvoiceDate Format=\"CCYYMMDD\">20250403</InvoiceDate>" + details + "</InvoiceDetails>\n" + rows +
           "<EpiDetails><EpiPartyDetails><EpiBeneficiaryPartyDetails><EpiNameAddressDetails>Myyjä Oy</EpiNameAddressDetails>" + epi +
           "</EpiDetails>\n</Finvoice>\n";
}

const QByteArray kMyyja = "<SellerOrganisationName>Myyjä Oy</SellerOrganisationName>";
// The sums agree with one another and with kRivi: 100,00 without VAT + 24,00 VAT = 124,00, which
// is also the amount maksu() asks for. Tests look for these figures in the page text, so a change
// here must be carried into their expected strings.
const QByteArray kSummat =
    "<InvoiceTotalVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">100,00</InvoiceTotalVatExcludedAmount>"
    "<InvoiceTotalVatAmount AmountCurrencyIdentifier=\"EUR\">24,00</InvoiceTotalVatAmount>"
    "<InvoiceTotalVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">124,00</InvoiceTotalVatIncludedAmount>"
    "<VatSpecificationDetails><VatBaseAmount AmountCurrencyIdentifier=\"EUR\">100,00</VatBaseAmount>"
    "<VatRatePercent>24</VatRatePercent><VatCode>S</VatCode>"
    "<VatRateAmount AmountCurrencyIdentifier=\"EUR\">24,00</VatRateAmount></VatSpecificationDetails>";
// One row of 1 h at 100,00 with 24 % VAT, which gives 24,00 and 124,00. Every amount carries EUR,
// which lets the layout test show that the row part of the page leaves the currency out.
const QByteArray kRivi =
    "<InvoiceRow><ArticleName>Työ</ArticleName><DeliveredQuantity QuantityUnitCode=\"h\">1</DeliveredQuantity>"
    "<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\" UnitPriceUnitCode=\"h\">100,00</UnitPriceAmount>"
    "<RowVatRatePercent>24</RowVatRatePercent><RowVatCode>S</RowVatCode>"
    "<RowVatAmount AmountCurrencyIdentifier=\"EUR\">24,00</RowVatAmount>"
    "<RowVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">100,00</RowVatExcludedAmount>"
    "<RowAmount AmountCurrencyIdentifier=\"EUR\">124,00</RowAmount></InvoiceRow>\n";

// `tili` starts inside the attribute value: it holds the scheme name, the closing quote and
// bracket, and then the account. `IBAN">FI2112345600000785` thus gives
// IdentificationSchemeName="IBAN" with the account as the element's text. The result also closes
// the two party elements that viesti() leaves open, so the two functions have to be changed
// together.
QByteArray maksu(const QByteArray &tili, const QByteArray &viite)
{
    return "<EpiAccountID IdentificationSchemeName=\"" + tili + "</EpiAccountID></EpiBeneficiaryPartyDetails></EpiPartyDetails>"
           "<EpiPaymentInstructionDetails><EpiRemittanceInfoIdentifier IdentificationSchemeName=\"SPY\">" + viite +
           "</EpiRemittanceInfoIdentifier><EpiInstructedAmount AmountCurrencyIdentifier=\"EUR\">124,00</EpiInstructedAmount>"
           "<EpiDateOptionDate Format=\"CCYYMMDD\">20250417</EpiDateOptionDate></EpiPaymentInstructionDetails>";
}

// Adds nothing to CompanyFixture; it gives these tests their own suite name. The tests that need
// files build their paths under `home`.
class FinvoicePage : public CompanyFixture {};

}  // namespace

TEST_F(FinvoicePage, PresentationFilesBeginWithTheirLinesInTheirEncodings)
{
    // The stylesheet is checked as bytes, not as decoded text, because its declared encoding and
    // its real bytes must agree. If they differed, an XML parser would misread the labels or
    // reject the file.
    const QByteArray xsl = finv_EsitystiedostonTavut(Esitystiedosto::Xsl);
    EXPECT_TRUE(xsl.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<!-- Modified 6.11.2012 10:46 -->\r\n"
                               "<!-- Velmorin ohjelmakoodista tallentama versio 3.4.2019 -->\r\n"));
    // In ISO-8859-15 the letter ä is the single byte E4. In UTF-8 it would be C3 A4, which is why
    // the next check looks for a stray C3.
    EXPECT_TRUE(xsl.contains("<xsl:variable name=\"txtSeller\">Myyj\xe4</xsl:variable>\r\n"));
    EXPECT_FALSE(xsl.contains("\xc3"));  // no UTF-8 left
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(xsl.count("\n"), xsl.count("\r\n"));
    // With that XSLT attribute, text from the message could reach the page as markup. The escaping
    // checked in PageShowsTheInvoiceEscaped rests on its absence.
    EXPECT_FALSE(xsl.contains("disable-output-escaping"));
    // Pins the number of labels, so adding or removing a variable whose name begins with "txt"
    // means updating this figure.
    EXPECT_EQ(xsl.count("<xsl:variable name=\"txt"), 209);
    // The blank before the closing tag is part of the label and is compared exactly, so trimming
    // the labels would fail here.
    EXPECT_TRUE(xsl.contains("<xsl:variable name=\"txtOrderedQuantity\">Tilattu </xsl:variable>"));
    EXPECT_TRUE(xsl.contains("<xsl:variable name=\"txtConfirmedQuantity\">Vahvistettu </xsl:variable>"));
    EXPECT_TRUE(xsl.contains("<xsl:variable name=\"txtAttachments\">Laskulla on liitteit\xe4.</xsl:variable>"));

    const QByteArray dtd = finv_EsitystiedostonTavut(Esitystiedosto::Dtd);
    // Splitting at the line feed leaves the carriage return at the end of each piece, hence the
    // "\r" in the expected lines. value() returns an empty array for a missing line, so a file
    // that is too short fails the comparison and doesn't stop the run.
    const QList<QByteArray> dtdRivit = dtd.split('\n');
    EXPECT_EQ(dtdRivit.value(0), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r");
    EXPECT_EQ(dtdRivit.value(2), "<!-- Velmorin ohjelmakoodista tallentama versio 3.4.2019 -->\r");
    EXPECT_EQ(dtd.count("\r\n"), 1071);
    EXPECT_EQ(dtd.count("<!ELEMENT "), 584);
    EXPECT_EQ(dtd.count("<!ATTLIST "), 160);

    const QByteArray css = finv_EsitystiedostonTavut(Esitystiedosto::Css);
    EXPECT_TRUE(css.startsWith("/* Modified 3.11.2012 15:45 */\r\n/* Velmorin ohjelmakoodista tallentama versio 3.4.2019  */\r\n"));
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison. The style sheet is kept to plain ASCII, so it reads the same in either
    // of the encodings used by the other two files.
    for (const char c : css)
        EXPECT_LT(uchar(c), 0x80);
    EXPECT_EQ(css.count("\n"), css.count("\r\n"));
}

TEST_F(FinvoicePage, WritersFollowTheirModeAndFolderRules)
{
    const QString kansio = home + QStringLiteral("/katselu");
    // A missing folder is created; "dir", "dir/" and " dir " give one path.
    LuoDTD(kansio, 0);
    // The trailing slash here and the blanks in the next call must be removed by the writers. If
    // they weren't, the style sheet would land under another path and the existence checks below
    // would fail.
    LuoXSL(kansio + u'/', 0);
    LuoCSS(u' ' + kansio + u' ', 0);
    for (const char *nimi : {"Finvoice.dtd", "Finvoice.xsl", "Finvoice.css"})
        EXPECT_TRUE(QFile::exists(kansio + u'/' + QLatin1String(nimi))) << nimi;
    EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("/Finvoice.xsl")), finv_EsitystiedostonTavut(Esitystiedosto::Xsl));

    // An older file, in any letter case, stays with 0 and is replaced with 2 or "2".
    QFile::remove(kansio + QStringLiteral("/Finvoice.css"));
    // The lower-case name differs from the writer's own "Finvoice.css", which was removed just
    // above. The test thus needs a file system that tells letter case apart.
    QFile vanha(kansio + QStringLiteral("/finvoice.css"));
    ASSERT_TRUE(vanha.open(QIODevice::WriteOnly));
    vanha.write("vanha");
    vanha.close();
    LuoCSS(kansio, 0);
    EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("/finvoice.css")), QByteArray("vanha"));
    // The mode is passed as text here and as a number elsewhere; both forms must mean the same.
    LuoCSS(kansio, QStringLiteral("2"));
    EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("/finvoice.css")), finv_EsitystiedostonTavut(Esitystiedosto::Css));
    // The replacement goes into the file found under its old name. A second file that differs just
    // in letter case would leave two versions side by side.
    EXPECT_FALSE(QFile::exists(kansio + QStringLiteral("/Finvoice.css")));

    // Two levels under a missing parent: the message, then the writer's error.
    const QString syva = home + QStringLiteral("/puuttuu/syva");
    // Clearing first makes the later count cover this call alone, and the answer is queued
    // beforehand so that it is ready when the message box opens. Here both "puuttuu" and "syva"
    // are missing, whereas `kansio` lacked one level and was created.
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_THROW(LuoXSL(syva, 2), platform::VbError);
    // An ASSERT, because the next lines index the first message and must not run on an empty list.
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_EQ(hook::shown()[0].text, QStringLiteral("Hakemiston ") + syva + QStringLiteral(" luonti ei onnistunut"));
    EXPECT_EQ(hook::shown()[0].title, QStringLiteral("Hakemiston luonti ei onnistunut"));

    // A failed write leaves the old file: the folder may not be written (root writes anyway).
    if (::geteuid() == 0)
        return;
    // Without write permission on the folder no entry in it can be created, renamed or removed,
    // yet the contents of an existing file could still be overwritten. The expected error
    // therefore holds for a writer that needs a new entry in the folder, not for one that rewrites
    // the old file in place.
    QFile::setPermissions(kansio, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(LuoCSS(kansio, 2), platform::VbError);
    // Write permission comes back even if the expectation above failed, since EXPECT_THROW doesn't
    // end the test. Without it the files in the folder could not be deleted afterwards.
    QFile::setPermissions(kansio, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Catches a file that the failed write emptied, cut short or removed.
    EXPECT_EQ(lueTiedosto(kansio + QStringLiteral("/finvoice.css")), finv_EsitystiedostonTavut(Esitystiedosto::Css));
}

TEST_F(FinvoicePage, PageShowsTheInvoiceEscaped)
{
    // The seller name holds "<b>" in escaped form. The XML parser turns it into real angle
    // brackets, so the page has to escape it again on output. The web address is a script address,
    // to show what becomes of it as a link.
    const QByteArray m = viesti("<SellerOrganisationName>Myyjä &lt;b&gt;Oy</SellerOrganisationName>", kSummat, kRivi,
                                maksu("IBAN\">FI2112345600000785", "00000001232"),
                                "<SellerInformationDetails><SellerWebaddressIdentifier>javascript:alert(1)</SellerWebaddressIdentifier>"
                                "<SellerAccountDetails><SellerAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785</SellerAccountID>"
                                "<SellerBic IdentificationSchemeName=\"BIC\">NDEAFIHH</SellerBic></SellerAccountDetails>"
                                "</SellerInformationDetails>\n");
    const FinvoiceSivu s = finv_MuunnaSivuksi(m);
    ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
    EXPECT_TRUE(s.html.contains("charset=UTF-8")) << s.html.left(400).constData();
    EXPECT_FALSE(s.html.contains("<b>"));
    EXPECT_TRUE(s.html.contains("Myyjä &lt;b&gt;Oy"));
    EXPECT_TRUE(s.html.contains("href=\"http://javascript:alert(1)\""));
    // Equal counts show that no link lacks the rel attribute. The check above has already shown
    // that the page has at least one link, so this is not a comparison of two zeros.
    EXPECT_EQ(s.html.count("<a "), s.html.count("rel=\"noopener noreferrer\""));
    // From here on the page is checked as a reader sees it. The values have changed form on the
    // way: 20250403 becomes 3.4.2025, EUR becomes "euroa", the account is grouped in fours and the
    // reference loses its leading zeros.
    const QString t = sivunTeksti(s.html);
    for (const char *osa : {"LASKU", "Myyjä <b>Oy", "Ostaja Oy", "Laskun päivä: 3.4.2025", "Laskunro: 12", "Työ",
                            "Maksettava: 124,00 euroa", "Eräpäivä: 17.4.2025", "IBAN: FI21 1234 5600 0007 85",
                            "Viitenumero: 1232", "LASKU YHTEENSÄ: 124,00 euroa", "Alv 24 % S: 24,00 euroa (100,00 euroa)",
                            "Alv (S) Normaali veroprosentti", "Alv-määrä 24,00 (24 %)", "Yksikköhinta veroton ja määrä 100,00 / h => 100,00",
                            "Yhteensä verollinen 124,00", "FI21 1234 5600 0007 85 / NDEAFIHH"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(osa))) << osa << "\n" << qPrintable(t);
    EXPECT_FALSE(t.contains(QStringLiteral("Suomi")));
}

TEST_F(FinvoicePage, FormattingRules)
{
    // The first two fields go straight to maksu(), so `tili` has its form of scheme name, quote,
    // bracket and account. The other two are the texts expected on the page.
    struct Tapaus {
        const char *tili, *viite, *odotettuTili, *odotettuViite;
    };
    // An IBAN is cut into fours from the left, so the last group may be short. A numeric reference
    // loses its leading zeros and is cut into fives from the right: 12345678 gives "123 45678". An
    // RF reference stays as written. A BBAN of 14 digits gets a hyphen after the sixth,
    // "123456-00000785", while the one of 13 digits is left alone.
    const Tapaus tapaukset[] = {
        {"IBAN\">FI2112345600000785", "00000001232", "FI21 1234 5600 0007 85", "1232"},
        {"IBAN\">FI211234", "12345678", "FI21 1234", "123 45678"},
        {"IBAN\">NO9386011117947123456789", "123456789012", "NO93 8601 1117 9471 2345 6789", "12 34567 89012"},
        {"BBAN\">12345600000785", "RF18 5390 0754 7034", "123456-00000785", "RF18 5390 0754 7034"},
        {"BBAN\">1234560000078", "0000012345", "1234560000078", "12345"},
    };
    for (const Tapaus &k : tapaukset) {
        const FinvoiceSivu s = finv_MuunnaSivuksi(viesti(kMyyja, kSummat, kRivi, maksu(k.tili, k.viite)));
        ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
        const QString t = sivunTeksti(s.html);
        // The label that follows is part of the expected text, so it marks where the account ends;
        // an account with characters too many or missing fails. Either label may come next. The
        // heading is "IBAN: " for the BBAN cases too.
        EXPECT_TRUE(t.contains(QStringLiteral("IBAN: ") + QLatin1String(k.odotettuTili + QByteArray(" BIC")))
                    || t.contains(QStringLiteral("IBAN: ") + QLatin1String(k.odotettuTili + QByteArray(" Viitenumero"))))
            << k.tili << "\n" << qPrintable(t);
        EXPECT_TRUE(t.contains(QStringLiteral("Viitenumero: ") + QLatin1String(k.odotettuViite))) << k.viite << "\n" << qPrintable(t);
    }
    // Zeros only: no reference row. Date with time, amount in another currency and none.
    const QByteArray muut = kSummat + "<PaymentTermsDetails><PaymentTermsFreeText>14 pv netto</PaymentTermsFreeText>"
                                      "<CashDiscountDate Format=\"CCYYMMDDHHMMSS\">20251231235958</CashDiscountDate>"
                                      "<CashDiscountBaseAmount AmountCurrencyIdentifier=\"EUR\">100,00</CashDiscountBaseAmount>"
                                      "<CashDiscountPercent>2,0</CashDiscountPercent>"
                                      "<CashDiscountAmount AmountCurrencyIdentifier=\"SEK\">2,00</CashDiscountAmount>"
                                      "<ReducedInvoiceVatIncludedAmount>122,00</ReducedInvoiceVatIncludedAmount>"
                                      "</PaymentTermsDetails>";
    // The status code must come out as words: PARTLYPAID becomes "Osa maksettu".
    const QByteArray tila = "<PaymentStatusDetails><PaymentStatusCode>PARTLYPAID</PaymentStatusCode></PaymentStatusDetails>";
    // The reference "000" is empty once its leading zeros are gone, and then the whole row is left
    // out, label included. The opening tag "<EpiDetails>" occurs once in the message, so the
    // status block is inserted in one place, just before it.
    const FinvoiceSivu s = finv_MuunnaSivuksi(viesti(kMyyja, muut, kRivi, maksu("IBAN\">FI2112345600000785", "000"))
                                                  .replace("<EpiDetails>", tila + "<EpiDetails>"));
    ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
    const QString t = sivunTeksti(s.html);
    EXPECT_FALSE(t.contains(QStringLiteral("Viitenumero")));
    // The 14-digit date gives a time as well: 20251231235958 becomes "31.12.2025 23:59:58". SEK
    // stays as a code where EUR is written out as "euroa".
    for (const char *osa : {"Käteisalennuspäivä: 31.12.2025 23:59:58", "%: 2,0 % (summasta 100,00 euroa)",
                            "Käteisalennus verollinen: 2,00 SEK", "Alennettu maksun määrä: 122,00 ", "Maksuehto: 14 pv netto",
                            "Maksun tilanne: Osa maksettu"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(osa))) << osa << "\n" << qPrintable(t);
}

TEST_F(FinvoicePage, HostileMessagesAreRefusedOrHarmless)
{
    // The sound message from which most of the refused ones are made, so that each differs from it
    // in one respect.
    const QByteArray kunnon = viesti(kMyyja, kSummat, kRivi, maksu("IBAN\">FI2112345600000785", "1232"));
    const QString salaisuus = home + QStringLiteral("/salainen.txt");
    {
        QFile f(salaisuus);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("SALAISUUS");
    }
    // Still well-formed, with 10 000 elements opened inside one another and closed again; the
    // depth of nesting is what must be refused.
    QByteArray syva = kunnon;
    syva.replace("</Finvoice>", QByteArray("<a>").repeated(10000) + QByteArray("</a>").repeated(10000) + "</Finvoice>");
    // The entities build on one another: a is 10 characters, b is 8 times a = 80, and c is 8 times
    // b = 640. The expanded text is small, and the message must be refused all the same.
    const QByteArray pommi =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Finvoice [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<Finvoice Version=\"2.01\">&c;</Finvoice>\n";
    // The entity points at the file written above. If it were resolved, the contents of that file
    // would become invoice text.
    const QByteArray ulkoinen = "<?xml version=\"1.0\"?>\n<!DOCTYPE Finvoice [<!ENTITY x SYSTEM \"file://" + salaisuus.toUtf8() +
                                "\">]>\n<Finvoice Version=\"2.01\">&x;</Finvoice>\n";
    // Uses an entity that is declared nowhere, which makes the message not well-formed. The copy
    // keeps `kunnon` unchanged, since replace() works in place.
    const QByteArray viittaus = QByteArray(kunnon).replace("Ostaja Oy", "&x;");
    // The message followed by one blank more than the limit, so the total is over it whatever the
    // message's own length. XML allows blanks after the root element, which leaves the size as the
    // reason for refusal.
    QByteArray iso(kSivunSuurinViesti + 1, ' ');
    iso.prepend(kunnon);
    for (const QByteArray &m : {pommi, ulkoinen, syva, iso, viittaus}) {
        const FinvoiceSivu s = finv_MuunnaSivuksi(m);
        EXPECT_FALSE(s.ok()) << m.left(80).constData();
        // A refusal must leave no partial page behind for a caller to show.
        EXPECT_TRUE(s.html.isEmpty());
    }
    // A document type naming a file, a stylesheet instruction to a remote address: passed over.
    QByteArray otsake = kunnon;
    // Both additions stand before the root element, as XML requires. Unlike the entity cases
    // above, this message must still give a page: the named file is not read into it, and the
    // built-in stylesheet is used in place of the one the instruction names.
    otsake.replace("<Finvoice Version", "<!DOCTYPE Finvoice SYSTEM \"" + salaisuus.toUtf8() +
                                            "\">\n<?xml-stylesheet type=\"text/xsl\" href=\"http://192.0.2.1/x.xsl\"?>\n<Finvoice Version");
    const FinvoiceSivu s = finv_MuunnaSivuksi(otsake);
    ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
    EXPECT_FALSE(s.html.contains("SALAISUUS"));
    EXPECT_TRUE(sivunTeksti(s.html).contains(QStringLiteral("LASKU YHTEENSÄ: 124,00 euroa")));

    // The file writer names the file and writes nothing.
    const QString polku = home + QStringLiteral("/pommi.xml");
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pommi);
    // Closing flushes the buffered bytes, so the converter finds the whole message when it opens
    // the same path.
    f.close();
    hook::clearShown();
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    EXPECT_FALSE(finv_KirjoitaFinvoiceSivu(polku, home + QStringLiteral("/sivu.html")));
    // The target must not exist at all after a failure, not even as an empty file.
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/sivu.html")));
    ASSERT_EQ(hook::shown().size(), 1);
    EXPECT_TRUE(hook::shown()[0].text.contains(polku));
}

TEST_F(FinvoicePage, PageLayoutCases)
{
    // Each case: the message as changed, the markup pieces that must stand in this order, the text
    // pieces (as a reader sees them) that must stand in this order, and pieces that must be missing
    // from the markup after `poissaAlkaen` (the whole page when empty).
    struct Tapaus {
        const char *nimi;
        QByteArray viesti;
        // When true, the case runs with `tyyli2`, in which the definitions are placed after the
        // rows.
        bool paikka2;
        std::vector<const char *> merkinnat, tekstit, poissa;
        // Must point to a string, never be null, because the loop below reads its first character
        // to see whether it is empty.
        const char *poissaAlkaen;
        int erottimia;  // rowSeparator rows, -1 when not counted
    };
    const QByteArray maksut = maksu("IBAN\">FI2112345600000785", "1232");
    // A row with just a name, plus whatever `sisalto` adds after it. It has no amounts, so a case
    // shows the effect of its own addition.
    const auto rivi = [](const QByteArray &nimi, const QByteArray &sisalto = {}) {
        return "<InvoiceRow><ArticleName>" + nimi + "</ArticleName>" + sisalto + "</InvoiceRow>\n";
    };
    const auto alarivi = [](const QByteArray &nimi) {
        return "<SubInvoiceRow><SubArticleName>" + nimi + "</SubArticleName></SubInvoiceRow>";
    };
    QByteArray maaritykset;
    // Seven is more than one line of the definition table holds: four fit, so the case expects a
    // second line with the remaining three.
    for (int i = 1; i <= 7; ++i)
        maaritykset += "<DefinitionDetails><DefinitionHeaderText>Määre" + QByteArray::number(i) +
                       "</DefinitionHeaderText><DefinitionValue>" + QByteArray::number(i) + "</DefinitionValue></DefinitionDetails>";
    const QByteArray viivakoodi = "<VirtualBankBarcode>421123456000007850001240000000000000000012320250417</VirtualBankBarcode>";
    const QByteArray vastaanottaja =
        "<InvoiceRecipientPartyDetails><InvoiceRecipientOrganisationName>Vastaanottaja Oy</InvoiceRecipientOrganisationName>"
        "</InvoiceRecipientPartyDetails>\n";
    const QByteArray erittely = "<SpecificationDetails><SpecificationFreeText>Erittelyteksti</SpecificationFreeText></SpecificationDetails>\n";
    const QByteArray osapuoli =
        "<AnyPartyDetails><AnyPartyText>Huolitsija</AnyPartyText><AnyPartyOrganisationName>Huolinta Oy</AnyPartyOrganisationName></AnyPartyDetails>\n";
    const QByteArray osamaksu =
        "<PartialPaymentDetails><PaidAmount AmountCurrencyIdentifier=\"EUR\">50,00</PaidAmount>"
        "<UnPaidAmount AmountCurrencyIdentifier=\"EUR\">74,00</UnPaidAmount>"
        "<PartialPaymentDueDate Format=\"CCYYMMDD\">20250501</PartialPaymentDueDate>"
        "<PartialPaymentVatIncludedAmount AmountCurrencyIdentifier=\"EUR\">74,00</PartialPaymentVatIncludedAmount>"
        "<PartialPaymentVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">59,68</PartialPaymentVatExcludedAmount>"
        "</PartialPaymentDetails>\n";
    // Puts `loppu` just before the closing root tag, which occurs once, so the blocks come after
    // EpiDetails in the order given.
    const auto lopussa = [&](const QByteArray &loppu, const QByteArray &details = kSummat, const QByteArray &rivit = kRivi) {
        return viesti(kMyyja, details, rivit, maksut).replace("</Finvoice>", loppu + "</Finvoice>");
    };

    // A row with sub-rows shows those and not its own text. Three rows have two separators, as
    // these stand between rows. A blank attachment identifier counts as no attachment. The footer
    // takes the class "afterSpecificationDetails" when the itemisation comes last, and
    // "sellerDetails" once other parties or partial payments are present. The footer repeats the
    // first seller name and not the second.
    const Tapaus tapaukset[] = {
        {"sub-rows only", viesti(kMyyja, kSummat, rivi("Pääriviteksti", alarivi("Ala1") + alarivi("Ala2")), maksut), false,
         {"class=\"invoiceRows\"", "class=\"rowSeparator\"", "Ala1", "class=\"rowSeparator\"", "Ala2"}, {}, {"Pääriviteksti"}, "", 2},
        {"separator rows", viesti(kMyyja, kSummat, rivi("Eka") + rivi("Toka") + rivi("Kolmas"), maksut), false,
         {"class=\"invoiceRows\"", "Eka", "class=\"rowSeparator\"", "Toka", "class=\"rowSeparator\"", "Kolmas"}, {}, {}, "", 2},
        {"numbered discounts",
         viesti(kMyyja, kSummat,
                rivi("Alennettu", "<RowProgressiveDiscountDetails><RowDiscountAmount AmountCurrencyIdentifier=\"EUR\">5,00</RowDiscountAmount>"
                                  "</RowProgressiveDiscountDetails><RowProgressiveDiscountDetails><RowDiscountPercent>10,0</RowDiscountPercent>"
                                  "<RowDiscountAmount AmountCurrencyIdentifier=\"EUR\">9,50</RowDiscountAmount></RowProgressiveDiscountDetails>"),
                maksut),
         false, {}, {"Alennus1 5,00 euroa", "Alennus2 10,0 %: 9,50 euroa"}, {}, "", 0},
        {"seven definitions as 4 + 3", viesti(kMyyja, kSummat + maaritykset, kRivi, maksut).replace("</Finvoice>", viivakoodi + "</Finvoice>"),
         false,
         {"class=\"DefinitionDetails\"", "class=\"DefinitionValue\"", "Määre1", "Määre2", "Määre3", "Määre4",
          "class=\"DefinitionValue\"", "Määre5", "Määre6", "Määre7", "class=\"invoiceRows\"", "class=\"VirtualBankBarcode\""},
         {}, {"class=\"DefinitionDetails\""}, "class=\"invoiceRows\"", -1},
        {"placement switch 2", viesti(kMyyja, kSummat + maaritykset, kRivi, maksut).replace("</Finvoice>", viivakoodi + "</Finvoice>"),
         true, {"class=\"invoiceRows\"", "class=\"VirtualBankBarcode\"", "class=\"DefinitionDetails\"", "Määre1", "Määre7"},
         {"Virtuaaliviivakoodi: 421123456000007850001240000000000000000012320250417"}, {}, "", -1},
        {"recipient before buyer", viesti(kMyyja, kSummat, kRivi, maksut, vastaanottaja), false,
         {"class=\"InvoiceRecipient\"", "class=\"InvoiceRecipientPartyDetails\"", "Vastaanottaja Oy", "class=\"BuyerPartyDetails\"",
          "Ostaja Oy", "class=\"invoiceTopRight\""},
         {}, {}, "", -1},
        {"buyer in the addressee place", viesti(kMyyja, kSummat, kRivi, maksut), false,
         {"class=\"InvoiceRecipient\"", "class=\"BuyerPartyDetails\"", "Ostaja Oy"}, {}, {"InvoiceRecipientPartyDetails"}, "", -1},
        {"attachments", lopussa("<AttachmentMessageDetails><AttachmentMessageIdentifier>LIITE-1</AttachmentMessageIdentifier>"
                                "</AttachmentMessageDetails>\n"),
         false, {}, {"Laskulla on liitteitä."}, {"LIITE-1"}, "", -1},
        {"no attachments", lopussa("<AttachmentMessageDetails><AttachmentMessageIdentifier> </AttachmentMessageIdentifier>"
                                   "</AttachmentMessageDetails>\n"),
         false, {}, {}, {"Laskulla on liitteit"}, "", -1},
        {"footer after the itemisation block", lopussa(erittely), false,
         {"class=\"SpecificationDetails\"", "Erittelyteksti", "<div class=\"afterSpecificationDetails\"",
          "<table class=\"afterSpecificationDetails\""},
         {}, {"sellerDetails"}, "", -1},
        {"footer with other parties", lopussa(erittely + osapuoli), false,
         {"class=\"SpecificationDetails\"", "class=\"AnyPartyDetails\"", "Huolinta Oy", "<div class=\"sellerDetails\""}, {},
         {"afterSpecificationDetails"}, "", -1},
        {"footer with partial payments", lopussa(erittely + osamaksu), false,
         {"class=\"PartialPaymentDetails\"", "<div class=\"sellerDetails\""}, {}, {"afterSpecificationDetails"}, "", -1},
        {"one seller name in the footer",
         viesti("<SellerOrganisationName>Myyjä Oy</SellerOrganisationName><SellerOrganisationName>Toinen Nimi</SellerOrganisationName>",
                kSummat, kRivi, maksut),
         false, {"class=\"SellerPartyDetails\"", "Myyjä Oy", "Toinen Nimi", "class=\"sellerDetails\"", "Myyjä Oy"}, {},
         {"Toinen Nimi"}, "class=\"sellerDetails\"", -1},
        {"partial payments without currency", lopussa(osamaksu), false, {},
         {"Osamaksuerä:", "Maksettu määrä: 50,00", "Maksamatta: 74,00", "1.5.2025 74,00 59,68"}, {"euroa", "EUR"},
         "class=\"PartialPaymentDetails\"", -1},
        {"row amounts without currency", viesti(kMyyja, kSummat, kRivi, maksut), false, {},
         {"Yksikköhinta veroton ja määrä 100,00 / h => 100,00 Alv", "Alv-määrä 24,00 (24 %) Yhteensä verollinen 124,00 "}, {},
         "", -1},
    };
    // Changes the placement variable from 1 to 2 in the stylesheet's bytes. replace() does nothing
    // if the text isn't found, so a renamed or reformatted variable shows up as a failure of the
    // "placement switch 2" case.
    const QByteArray tyyli2 = finv_EsitystiedostonTavut(Esitystiedosto::Xsl)
                                  .replace("name=\"InvoiceDetails_DefinitionDetails_paikka\">1<",
                                           "name=\"InvoiceDetails_DefinitionDetails_paikka\">2<");
    for (const Tapaus &k : tapaukset) {
        SCOPED_TRACE(k.nimi);
        const FinvoiceSivu s = k.paikka2 ? finv_MuunnaSivuksiTyylilla(k.viesti, tyyli2) : finv_MuunnaSivuksi(k.viesti);
        ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
        const QString html = QString::fromUtf8(s.html);
        // Leaves out the head, so that its title and any style text can't satisfy or spoil the
        // checks on the markup.
        const QString runko = html.mid(html.indexOf(QLatin1String("</head>")));
        qsizetype kohta = 0;
        for (const char *osa : k.merkinnat) {
            const qsizetype loytyi = runko.indexOf(QString::fromUtf8(osa), kohta);
            EXPECT_GE(loytyi, 0) << osa << " after " << kohta << "\n" << qPrintable(runko);
            // The next search starts one character after the last hit. That enforces the order and
            // makes a piece listed twice, such as the row separator, need two occurrences. A piece
            // that isn't found leaves the position alone, so the later ones are still checked from
            // the last hit.
            if (loytyi >= 0)
                kohta = loytyi + 1;
        }
        const QString t = sivunTeksti(s.html);
        // The positions so far belong to the markup; the text is another string, so the search
        // starts again from its beginning.
        kohta = 0;
        for (const char *osa : k.tekstit) {
            const qsizetype loytyi = t.indexOf(QString::fromUtf8(osa), kohta);
            EXPECT_GE(loytyi, 0) << osa << "\n" << qPrintable(t);
            if (loytyi >= 0)
                kohta = loytyi + 1;
        }
        // Lets a piece be required early in the page and forbidden later: "Toinen Nimi" must stand
        // in the seller's details but not from the footer on. The assertion stops the case if the
        // marker itself is missing, as nothing could then be said about what follows it.
        const qsizetype alku = *k.poissaAlkaen ? runko.indexOf(QLatin1String(k.poissaAlkaen)) : 0;
        ASSERT_GE(alku, 0) << k.poissaAlkaen;
        for (const char *osa : k.poissa)
            EXPECT_FALSE(runko.mid(alku).contains(QString::fromUtf8(osa))) << osa;
        if (k.erottimia >= 0)
            EXPECT_EQ(runko.count(QLatin1String("class=\"rowSeparator\"")), k.erottimia);
    }
}

TEST_F(FinvoicePage, TitlesOriginsAndCountries)
{
    // The first three fields become the type text, the origin code and the origin text of the
    // message; the last is the whole title expected.
    struct Otsikko {
        const char *tyyppi, *alkupera, *alkuperaTeksti, *odotettu;
    };
    // Swedish and English type texts give Finnish titles. An origin text is added in brackets when
    // the code is Copy or Cancel and the text isn't empty. Known words are translated, so "Kopia"
    // gives "(KOPIO)", and an unknown one such as "Jäljennös" is kept as it is. With the codes
    // Original and Duplicate it is left out, even when it says copy.
    const Otsikko otsikot[] = {
        {"Invoice", "Original", "", "LASKU"},
        {"faktura", "Original", "", "LASKU"},
        {"Kreditering", "Original", "", "HYVITYSLASKU"},
        {"Credit note", "Original", "", "HYVITYSLASKU"},
        {"direktbetalning", "Original", "", "SUORAMAKSU"},
        {"CONFIDENTIAL", "Original", "", "LUOTTAMUKSELLINEN"},
        {"PERUUTUSLASKU", "Original", "", "PERUUTUSLASKU"},
        {"LASKU", "Copy", "Kopia", "LASKU (KOPIO)"},
        {"LASKU", "Copy", "copy", "LASKU (KOPIO)"},
        {"LASKU", "Cancel", "Annullering", "LASKU (PERUUTUS)"},
        {"LASKU", "Cancel", "cancellation", "LASKU (PERUUTUS)"},
        {"LASKU", "Copy", "Jäljennös", "LASKU (Jäljennös)"},
        {"LASKU", "Copy", "", "LASKU"},
        {"LASKU", "Original", "Kopia", "LASKU"},
        {"LASKU", "Duplicate", "COPY", "LASKU"},
    };
    const QByteArray maksut = maksu("IBAN\">FI2112345600000785", "1232");
    for (const Otsikko &k : otsikot) {
        QByteArray m = viesti(kMyyja, kSummat, kRivi, maksut);
        m.replace("<InvoiceTypeText>LASKU</InvoiceTypeText>",
                  QByteArray("<InvoiceTypeText>") + k.tyyppi + "</InvoiceTypeText>");
        // viesti() has no OriginText, so the element is added here, in the cases with an empty
        // text too.
        m.replace("<OriginCode>Original</OriginCode>",
                  QByteArray("<OriginCode>") + k.alkupera + "</OriginCode><OriginText>" + k.alkuperaTeksti + "</OriginText>");
        const FinvoiceSivu s = finv_MuunnaSivuksi(m);
        ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
        const QString html = QString::fromUtf8(s.html);
        const QString odotettu = QString::fromUtf8(k.odotettu);
        // The closing tag is part of the expected text, so the title has to match in full: a plain
        // "LASKU" doesn't accept "LASKU (KOPIO)".
        EXPECT_TRUE(html.contains(QStringLiteral("<div class=\"InvoiceTypeText\">") + odotettu + QStringLiteral("</div>")))
            << k.tyyppi << " / " << k.alkupera << " / " << k.alkuperaTeksti;
        EXPECT_TRUE(html.contains(QStringLiteral("<title>") + odotettu + QStringLiteral(" - Myyjä Oy - 3.4.2025</title>")))
            << k.odotettu << "\n" << qPrintable(html.left(600));
    }

    // Finland is never named; any other country is, in each party's address.
    struct Maa {
        const char *koodi, *nimi;
        bool nakyy;
    };
    // Both hidden cases have the code FI, one with the Finnish name and one with the English. An
    // empty code doesn't hide the name, as the last case shows.
    const Maa maat[] = {{"FI", "Suomi", false}, {"FI", "Finland", false}, {"SE", "Ruotsi", true}, {"", "Norja", true}};
    for (const Maa &k : maat) {
        const QByteArray osoite = QByteArray("<StreetName>Katu 1</StreetName><TownName>Kaupunki</TownName>"
                                             "<PostCodeIdentifier>00100</PostCodeIdentifier><CountryCode>") +
                                  k.koodi + "</CountryCode><CountryName>" + k.nimi + "</CountryName>";
        // Turns the general names into those of one party: with "Seller", StreetName becomes
        // SellerStreetName. CountryCode and CountryName get no prefix. It works on a copy, since
        // the same address is needed again for the buyer.
        const auto osoitteeksi = [&](const char *osa) {
            return QByteArray(osoite).replace("StreetName", QByteArray(osa) + "StreetName")
                .replace("TownName", QByteArray(osa) + "TownName")
                .replace("PostCodeIdentifier", QByteArray(osa) + "PostCodeIdentifier");
        };
        QByteArray m = viesti(kMyyja + "<SellerPostalAddressDetails>" + osoitteeksi("Seller") + "</SellerPostalAddressDetails>",
                              kSummat, kRivi, maksut);
        m.replace("Ostaja Oy</BuyerOrganisationName>",
                  "Ostaja Oy</BuyerOrganisationName><BuyerPostalAddressDetails>" + osoitteeksi("Buyer") + "</BuyerPostalAddressDetails>");
        const FinvoiceSivu s = finv_MuunnaSivuksi(m);
        ASSERT_TRUE(s.ok()) << qPrintable(s.virhe);
        const QString t = sivunTeksti(s.html);
        // One hit for the seller and one for the buyer, with the postcode before the town. This
        // also gives the next check its meaning: a country counted zero times is then left out of
        // addresses that are on the page.
        EXPECT_EQ(t.count(QStringLiteral("00100 Kaupunki")), 2) << qPrintable(t);
        EXPECT_EQ(t.count(QString::fromUtf8(k.nimi)), k.nakyy ? 2 : 0) << k.koodi << " " << k.nimi << "\n" << qPrintable(t);
    }
}
