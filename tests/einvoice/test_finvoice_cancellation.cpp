// The cancellation of a sent Finvoice file: the written lines against the line rule and the
// schemas, the rule's single cases, the payer filter, the refusals of files that cannot be
// cancelled or read, and the window's checks.
#include "einvoice/cancellation_fixture.h"
#include "einvoice/xml_documents.h"
#include "einvoice/xml_schemas.h"
#include "company/company_fixture.h"

#include "einvoice/finvoice_cancellation.h"
#include "einvoice/frmFinvoicePeruutus.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/textfiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QXmlStreamReader>

#include <algorithm>

using namespace FinvoiceYhteiset;
using namespace platform::forms;
using peruutusTesti::Lasku;

namespace {

// Splits only at CR LF, so a line ended in another way stays joined to the next and shows up as a
// difference. The final line end leaves one empty piece, which is dropped; an empty file gives an
// empty list.
QStringList rivit(const QByteArray &tavut)
{
    QStringList r = platform::text::decode(tavut, platform::text::Codec::Iso885915).split(QStringLiteral("\r\n"));
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// The written file's documents: each frame and each message apart, for the schemas.
QByteArrayList asiakirjat(const QByteArray &tavut)
{
    // The file is a row of XML documents, one after another, and so not one well-formed document.
    // A schema can be applied only to the pieces.
    QByteArrayList osat;
    qsizetype alku = 0;
    while (alku < tavut.size()) {
        // The search starts one past the current start. From `alku` itself it would find the mark
        // the piece begins with, give an empty piece and never move on.
        const qsizetype kehys = tavut.indexOf("<SOAP-ENV:Envelope", alku + 1);
        const qsizetype julistus = tavut.indexOf("<?xml version", alku + 1);
        // The nearer of the two marks ends the piece. A missing mark is -1 and would win in
        // std::min, so the minimum is taken only when both are found: with a frame at 900 and no
        // declaration left, the end is 900.
        qsizetype seuraava = kehys < 0 ? julistus : julistus < 0 ? kehys : std::min(kehys, julistus);
        if (seuraava < 0)
            seuraava = tavut.size();
        // The last piece runs to the end of the file. Nothing is skipped between pieces, so stray
        // bytes stay in one and reach the schema check.
        osat << tavut.mid(alku, seuraava - alku);
        alku = seuraava;
    }
    return osat;
}

// Joins the errors of all the pieces, so an empty text means that every piece passed. An empty
// file has no pieces and gives an empty text as well, so callers also have to look at the content
// itself.
QString skeemavirheet(const QByteArray &tavut, const QString &versio)
{
    QString virheet;
    for (const QByteArray &osa : asiakirjat(tavut)) {
        // A piece begins exactly at its mark, so its first characters tell a frame from a message.
        // Frames have one schema; messages go by the Finvoice version.
        const bool kuori = osa.startsWith("<SOAP-ENV:Envelope");
        virheet += testikaytto::skeemanVirheet(
            osa, testikaytto::finvoiceSkeema(kuori ? QStringLiteral("envelope.xsd") : "Finvoice" + versio + ".xsd"));
    }
    return virheet;
}

// The time stamp of the present moment is compared by its form only.
void tasaaAikaleimat(QStringList &r)
{
    for (QString &rivi : r)
        if (rivi.startsWith(QLatin1String("<eb:Timestamp>"))) {
            // The present time cannot be known beforehand, so only the length is compared. The
            // line is then cut to a fixed form, which the expected lines must carry as well.
            EXPECT_EQ(rivi.size(), QStringLiteral("<eb:Timestamp>2026-12-16T03:00:00+02:00</eb:Timestamp>").size()) << rivi.toStdString();
            rivi = QStringLiteral("<eb:Timestamp>*");
        }
}

// Sixteen runs: two versions, with and without frames, one or two messages, whole file or
// filtered. Each is compared line by line with the expected lines and then against the schemas,
// since lines can follow the rule and still not be valid.
TEST(FinvoiceCancellation, WrittenFilesFollowTheLineRuleAndMeetTheirSchemas)
{
    for (const QString &versio : {QStringLiteral("2.01"), QStringLiteral("3.0")})
        for (const bool kehys : {false, true})
            for (const int kpl : {1, 2})
                for (const bool rajattu : {false, true}) {
                    SCOPED_TRACE((versio + (kehys ? " kehys " : " ") + QString::number(kpl) + (rajattu ? " rajattu" : "")).toStdString());
                    QList<Lasku> laskut;
                    for (int i = 0; i < kpl; ++i) {
                        Lasku l;
                        l.versio = versio;
                        l.ostaja = i == 0 ? QStringLiteral("Ostaja Oy") : QStringLiteral("Toinen Ab");
                        // The second message has the credit flag on, so the two-message runs also
                        // take a message of that kind through the rule.
                        l.hyvitys = i == 1;
                        // Only the framed runs set a message id, 5/1 and 6/1; without one the
                        // message is written bare.
                        if (kehys)
                            l.viestiId = QStringLiteral("%1/1").arg(5 + i);
                        laskut << l;
                    }
                    // The source has to be valid first. Otherwise a schema error in the result
                    // could come from the test's own data and not from the cancellation.
                    ASSERT_EQ(skeemavirheet(peruutusTesti::tiedosto(laskut), versio), QString());
                    // The filter text Oy is found in "Ostaja Oy" but not in "Toinen Ab", so a
                    // filtered run cancels one message whether the file holds one or two.
                    const Peruutus p = finv_Peruutus(peruutusTesti::tiedosto(laskut), QStringLiteral("lasku.xml"),
                                                     rajattu ? std::optional(PeruutuksenRajaus{QStringLiteral("BuyerOrganisationName"), QStringLiteral("Oy")})
                                                             : std::nullopt);
                    ASSERT_EQ(p.virhe, QString());
                    EXPECT_EQ(p.viesteja, rajattu ? 1 : kpl);
                    // The expected lines are made from the source lines of the chosen messages.
                    // The second argument is true only for the whole-file run, which renews the
                    // frames; the third turns on what applies to 3.0 alone.
                    const QStringList odotetut = rajattu ? peruutusTesti::viivasaanto(peruutusTesti::rivit({laskut.first()}), false, versio == "3.0")
                                                         : peruutusTesti::viivasaanto(peruutusTesti::rivit(laskut), true, versio == "3.0");
                    QStringList saadut = rivit(p.tavut);
                    // A filtered run keeps the frame's own time stamps, so there they are compared
                    // in full.
                    if (!rajattu)
                        tasaaAikaleimat(saadut);
                    EXPECT_EQ(saadut, odotetut);
                    EXPECT_EQ(skeemavirheet(p.tavut, versio), QString());
                }
}

// One message through the rule; its lines from the one after `alku` up to the one before `loppu`.
QStringList valilta(const Lasku &l, const char *alku, const char *loppu, const std::optional<PeruutuksenRajaus> &r = {})
{
    const QStringList k = rivit(finv_Peruutus(peruutusTesti::tiedosto({l}), QStringLiteral("x"), r).tavut);
    // The start line is found by its beginning, since it goes on with an attribute and an amount;
    // the end line must match whole. If either is not found, the result is the single line
    // "puuttuu", which tells a missing mark from an empty range.
    const qsizetype a = std::find_if(k.cbegin(), k.cend(), [&](const QString &r) { return r.startsWith(QString::fromUtf8(alku)); }) - k.cbegin();
    const qsizetype b = k.indexOf(QString::fromUtf8(loppu), a + 1);
    return a >= k.size() || b < 0 ? QStringList{"puuttuu"} : k.mid(a + 1, b - a - 1);
}

const QString kTeksti = QStringLiteral("<InvoiceFreeText>LASKU PERUUTETTU LASKUTTAJAN TOIMESTA</InvoiceFreeText>");

// Both schemas allow a free text only after every VAT group: the text stands once, after the last.
TEST(FinvoiceCancellation, TheCancellationTextStandsOnceAfterTheLastVatGroup)
{
    // Each row gives the VAT groups, the free texts in the source and the cancellation texts
    // expected. Existing free texts are replaced one for one, so 1 group and 2 texts give 2. With
    // groups but no text, one is added, so 3 and 0 give 1. With neither, none is added.
    const struct {
        int kantoja, tekstit, peruutustekstit;
    } tapaukset[] = {{3, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 2}, {0, 0, 0}, {0, 1, 1}};
    for (const auto &t : tapaukset) {
        Lasku l;
        l.alvKantoja = t.kantoja;
        l.vapaatekstit = t.tekstit;
        // The slice covers the part between the invoice total and the payment terms, where the VAT
        // groups and the free texts stand.
        const QStringList r = valilta(l, "<InvoiceTotalVatIncludedAmount ", "<PaymentTermsDetails>");
        EXPECT_EQ(r.count(kTeksti), t.peruutustekstit) << t.kantoja << " " << t.tekstit << r.join(u'\n').toStdString();
        // With no VAT group this is -1, and the loop below then finds no closing line to check.
        const qsizetype viimeinen = r.lastIndexOf(QStringLiteral("</VatSpecificationDetails>"));
        // After a closed VAT group the next line must open another group, or be the cancellation
        // text if the group was the last. `value` gives an empty text past the end, so a closing
        // line that ends the slice fails the check and does not read outside the list.
        for (qsizetype i = 0; i < r.size(); ++i) {
            if (r[i] == QLatin1String("</VatSpecificationDetails>"))
                EXPECT_EQ(r.value(i + 1), i == viimeinen ? kTeksti : QStringLiteral("<VatSpecificationDetails>"));
        }
        // Replacing means that the old wording is gone: a text added beside the old one would have
        // the right count above and fail here.
        EXPECT_FALSE(r.join(QString()).contains(QLatin1String("Kiitos")));
        EXPECT_EQ(skeemavirheet(finv_Peruutus(peruutusTesti::tiedosto({l}), QStringLiteral("x")).tavut, l.versio), QString())
            << t.kantoja << " " << t.tekstit;
    }
}

TEST(FinvoiceCancellation, LinesOfTheRule)
{
    const auto peruuta = [](const QString &versio, const QString &rivi) {
        const QString teksti = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\r\n<Finvoice Version=\"" + versio +
                               "\">\r\n<InvoiceRow>\r\n" + rivi + "\r\n</InvoiceRow>\r\n</Finvoice>\r\n";
        const QStringList r = rivit(finv_Peruutus(teksti.toLatin1(), QStringLiteral("x")).tavut);
        return r.value(3);
    };
    // Listed amounts in EUR change sign: 123,45 becomes -123,45, -50,10 becomes 50,10, and 0,00
    // gets no minus. SEK, or another attribute before the currency, leaves the line alone. The
    // unit price stays because the quantity turns: 2 pieces at 5,00 become -2 at 5,00, and turning
    // both would make the row positive again. The row total changes only in 3.0.
    const struct {
        const char *versio, *rivi, *odotettu;
    } tapaukset[] = {
        {"3.0", "<EpiInstructedAmount AmountCurrencyIdentifier=\"EUR\">123,45</EpiInstructedAmount>",
         "<EpiInstructedAmount AmountCurrencyIdentifier=\"EUR\">-123,45</EpiInstructedAmount>"},
        {"3.0", "<RowAmount AmountCurrencyIdentifier=\"EUR\">-50,10</RowAmount>", "<RowAmount AmountCurrencyIdentifier=\"EUR\">50,10</RowAmount>"},
        {"3.0", "<VatRateAmount AmountCurrencyIdentifier=\"EUR\">0,00</VatRateAmount>", "<VatRateAmount AmountCurrencyIdentifier=\"EUR\">0,00</VatRateAmount>"},
        {"3.0", "<RowAmount AmountCurrencyIdentifier=\"SEK\">5,00</RowAmount>", "<RowAmount AmountCurrencyIdentifier=\"SEK\">5,00</RowAmount>"},
        {"3.0", "<RowAmount Lisa=\"1\" AmountCurrencyIdentifier=\"EUR\">5,00</RowAmount>", "<RowAmount Lisa=\"1\" AmountCurrencyIdentifier=\"EUR\">5,00</RowAmount>"},
        {"3.0", "<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\">5,00</UnitPriceAmount>", "<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\">5,00</UnitPriceAmount>"},
        {"3.0", "<RowsTotalVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">7,00</RowsTotalVatExcludedAmount>",
         "<RowsTotalVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">-7,00</RowsTotalVatExcludedAmount>"},
        {"2.01", "<RowsTotalVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">7,00</RowsTotalVatExcludedAmount>",
         "<RowsTotalVatExcludedAmount AmountCurrencyIdentifier=\"EUR\">7,00</RowsTotalVatExcludedAmount>"},
        {"3.0", "<InvoiceTypeCode>INV01</InvoiceTypeCode>", "<InvoiceTypeCode CodeListAgencyIdentifier=\"SPY\">INV02</InvoiceTypeCode>"},
        {"3.0", "<InvoiceTypeCodeUN>380</InvoiceTypeCodeUN>", "<InvoiceTypeCodeUN>380</InvoiceTypeCodeUN>"},
        {"3.0", "<OriginCode>Original</OriginCode>", "<OriginCode>Cancel</OriginCode>"},
        {"3.0", "<InvoiceTypeText>LASKU</InvoiceTypeText>", "<InvoiceTypeText>PERUUTUSLASKU</InvoiceTypeText>"},
        {"3.0", "<DeliveredQuantity QuantityUnitCode=\"kpl\">2</DeliveredQuantity>", "<DeliveredQuantity QuantityUnitCode=\"kpl\">-2</DeliveredQuantity>"},
        {"3.0", "<DeliveredQuantity>1,5</DeliveredQuantity>", "<DeliveredQuantity>-1,5</DeliveredQuantity>"},
        {"3.0", "<ArticleName>A &amp; B</ArticleName>", "<ArticleName>A &amp; B</ArticleName>"},
    };
    for (const auto &t : tapaukset)
        EXPECT_EQ(peruuta(QString::fromLatin1(t.versio), QString::fromUtf8(t.rivi)), QString::fromUtf8(t.odotettu)) << t.rivi;
}

// A 3.0 message with a discount and a charge: the cancellation takes back every amount its totals
// are made of, so that its rows less its discounts and with its charges still make its total.
TEST(FinvoiceCancellation, DiscountsAndChargesChangeSignWithTheirTotals)
{
    // Builds an amount line in the exact form of the source, as it serves both to find the lines
    // to replace and to write the new ones.
    const auto euro = [](const char *nimi, const char *summa) {
        return QStringLiteral("<%1 AmountCurrencyIdentifier=\"EUR\">%2</%1>").arg(QLatin1String(nimi), QLatin1String(summa));
    };
    // The ready message is edited as text and encoded again in the same character set, so that its
    // bytes agree with how it is read.
    QString teksti = platform::text::decode(peruutusTesti::tiedosto({Lasku()}), platform::text::Codec::Iso885915);
    // A discount of 5,00 and a charge of 10,00 are added beside the row total of 100,00. The
    // invoice total without VAT has to follow: 100 - 5 + 10 = 105.
    teksti.replace(euro("RowsTotalVatExcludedAmount", "100,00"), euro("RowsTotalVatExcludedAmount", "100,00") + "\r\n" +
                                                                     euro("DiscountsTotalVatExcludedAmount", "5,00") + "\r\n" +
                                                                     euro("ChargesTotalVatExcludedAmount", "10,00"));
    teksti.replace(euro("InvoiceTotalVatExcludedAmount", "100,00"), euro("InvoiceTotalVatExcludedAmount", "105,00"));
    // The groups that explain the two sums go right after the payment terms, a place the schema
    // check below accepts.
    teksti.replace(QStringLiteral("</PaymentTermsDetails>\r\n"),
                   "</PaymentTermsDetails>\r\n<DiscountDetails>\r\n<FreeText>Alennus</FreeText>\r\n" + euro("Amount", "5,00") +
                       "\r\n" + euro("BaseAmount", "100,00") + "\r\n</DiscountDetails>\r\n<ChargeDetails>\r\n"
                       "<ReasonText>Toimitus</ReasonText>\r\n" + euro("Amount", "10,00") + "\r\n" + euro("BaseAmount", "100,00") +
                       "\r\n</ChargeDetails>\r\n");
    const QByteArray lahde = platform::text::encode(teksti, platform::text::Codec::Iso885915);
    // Tells a wrongly built source from a fault in the cancellation.
    ASSERT_EQ(skeemavirheet(lahde, QStringLiteral("3.0")), QString());

    const Peruutus p = finv_Peruutus(lahde, QStringLiteral("x"));
    ASSERT_EQ(p.virhe, QString());
    EXPECT_EQ(skeemavirheet(p.tavut, QStringLiteral("3.0")), QString());
    // Each amount in cents, by its group and name.
    QMap<QString, qint64> sentit;
    // The result is read as XML and not as lines, because Amount and BaseAmount occur in both
    // groups and only the parent element tells them apart.
    QXmlStreamReader r(p.tavut);
    QStringList polku;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            // The path grows at each start and shrinks at each end, so its last two names are the
            // parent and the element itself: DiscountDetails/Amount and ChargeDetails/Amount get
            // separate keys. Amounts with the same key are added together.
            polku << r.name().toString();
            if (r.attributes().hasAttribute(QStringLiteral("AmountCurrencyIdentifier")))
                sentit[polku.value(polku.size() - 2) + u'/' + polku.last()] +=
                    VareZevYht2::Raha::luvusta(VareZevYht2::fe_yleisval(r.readElementText())).sentit();
        }
        // This must not be an else branch. readElementText moves the reader on to the end of the
        // same element, so that end has to be handled in this same round; otherwise the name would
        // stay on the path and later keys would get the wrong parent.
        if (r.isEndElement())
            polku.removeLast();
    }
    // The loop also stops at a reading error, so without this check a broken result could pass for
    // one that merely has fewer amounts.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    // An amount that was not found counts as 0 cents, so a lost element fails the comparisons with
    // fixed sums below.
    const auto s = [&](const char *nimi) { return sentit.value(QString::fromLatin1(nimi)); };
    EXPECT_EQ(s("InvoiceDetails/RowsTotalVatExcludedAmount"), -10000);
    EXPECT_EQ(s("InvoiceDetails/DiscountsTotalVatExcludedAmount"), -500);
    EXPECT_EQ(s("InvoiceDetails/ChargesTotalVatExcludedAmount"), -1000);
    EXPECT_EQ(s("DiscountDetails/Amount"), s("InvoiceDetails/DiscountsTotalVatExcludedAmount"));
    EXPECT_EQ(s("ChargeDetails/Amount"), s("InvoiceDetails/ChargesTotalVatExcludedAmount"));
    EXPECT_EQ(s("DiscountDetails/BaseAmount"), -10000);
    EXPECT_EQ(s("ChargeDetails/BaseAmount"), -10000);
    // In cents: -10000 - (-500) + (-1000) = -10500. Had the discount kept its sign, the sum would
    // be -11500 and not match the total.
    EXPECT_EQ(s("InvoiceDetails/RowsTotalVatExcludedAmount") - s("InvoiceDetails/DiscountsTotalVatExcludedAmount") +
                  s("InvoiceDetails/ChargesTotalVatExcludedAmount"),
              s("InvoiceDetails/InvoiceTotalVatExcludedAmount"));
    EXPECT_EQ(s("InvoiceDetails/InvoiceTotalVatExcludedAmount"), -10500);
}

TEST(FinvoiceCancellation, OnlyTheWholeFileRunRenewsTheFrame)
{
    // The message id gives this message a frame, and the same bytes are then cancelled twice, once
    // whole and once filtered.
    Lasku l;
    l.viestiId = QStringLiteral("5/1");
    const QByteArray tiedosto = peruutusTesti::tiedosto({l});
    const QStringList koko = rivit(finv_Peruutus(tiedosto, QStringLiteral("x")).tavut);
    // The whole-file run adds /P to the message id and replaces the time stamp, so the frame
    // differs from the one already sent.
    EXPECT_TRUE(koko.contains(QStringLiteral("<eb:MessageId>5/1/P</eb:MessageId>")));
    EXPECT_FALSE(koko.contains(QStringLiteral("<eb:Timestamp>2026-12-15T10:00:00+02:00</eb:Timestamp>")));
    // The empty filter text lets through a message whose buyer name is not empty. The message is
    // cancelled here too, yet its frame keeps the old id and time.
    const QStringList rajattu =
        rivit(finv_Peruutus(tiedosto, QStringLiteral("x"), PeruutuksenRajaus{QStringLiteral("BuyerOrganisationName"), {}}).tavut);
    EXPECT_TRUE(rajattu.contains(QStringLiteral("<eb:MessageId>5/1</eb:MessageId>")));
    EXPECT_TRUE(rajattu.contains(QStringLiteral("<eb:Timestamp>2026-12-15T10:00:00+02:00</eb:Timestamp>")));
}

TEST(FinvoiceCancellation, ThePayerFilterTakesTheFirstElementOfItsName)
{
    // Three messages that differ only in the buyer's name, the last having an empty one, so the
    // count tells which of them the filter took.
    Lasku oy, ab, tyhja;
    oy.ostaja = QStringLiteral("Ostaja Oy");
    ab.ostaja = QStringLiteral("Toinen Ab");
    tyhja.ostaja.clear();
    const QByteArray tiedosto = peruutusTesti::tiedosto({oy, ab, tyhja});
    const auto viestit = [&](const QString &elementti, const QString &teksti) {
        return finv_Peruutus(tiedosto, QStringLiteral("x"), PeruutuksenRajaus{elementti, teksti}).viesteja;
    };
    // The value is matched as a part of the text and by case, so Oy finds one and oy none. The
    // element's own name is matched without regard to case, as the third check shows.
    EXPECT_EQ(viestit(QStringLiteral("BuyerOrganisationName"), QStringLiteral("Oy")), 1);
    EXPECT_EQ(viestit(QStringLiteral("BuyerOrganisationName"), QStringLiteral("oy")), 0);
    EXPECT_EQ(viestit(QStringLiteral("buyerorganisationname"), QStringLiteral("Ab")), 1);
    EXPECT_EQ(viestit(QStringLiteral("BuyerOrganisationName"), QString()), 2);  // an empty value does not match
    EXPECT_EQ(viestit(QStringLiteral("BuyerEmailaddressIdentifier"), QString()), 0);  // no such element
    // The identifier is the same in all three messages, so an empty buyer name does not keep a
    // message out when the filter looks at another element.
    EXPECT_EQ(viestit(QStringLiteral("BuyerPartyIdentifier"), QStringLiteral("1001")), 3);
    EXPECT_EQ(finv_PeruutuksenRajausKentat().size(), 6);
    EXPECT_EQ(finv_PeruutuksenRajausElementti(0), "BuyerOrganisationName");
    EXPECT_EQ(finv_PeruutuksenRajausElementti(5), "BuyerPartyIdentifier");
    // Nothing matches: an empty cancellation.
    const Peruutus p = finv_Peruutus(tiedosto, QStringLiteral("x"), PeruutuksenRajaus{QStringLiteral("BuyerStreetName"), QStringLiteral("Katu")});
    // No match is not a refusal: both the error and the output are empty. A caller that looks only
    // at the error would take this for a finished cancellation.
    EXPECT_EQ(p.virhe, QString());
    EXPECT_TRUE(p.tavut.isEmpty());
}

TEST(FinvoiceCancellation, FilesThatCannotBeCancelledOrReadAreRefused)
{
    QStringList vanha = peruutusTesti::viesti(Lasku());
    vanha[3] = QStringLiteral("<Finvoice Version=\"1.3\">");
    const QByteArray syva = "<?xml version=\"1.0\"?>" + QByteArray("<a>").repeated(70) + QByteArray("</a>").repeated(70);
    // The expected text is only the beginning of the message. Where it ends in a colon and a
    // blank, the reader's own explanation follows, and its wording is not fixed here.
    const struct {
        QByteArray tiedosto;
        const char *viesti;
    } tapaukset[] = {
        {vanha.join(QStringLiteral("\r\n")).toLatin1(), "Finvoice 1.3 -aineistoa ei voi peruuttaa."},
        {"<?xml version=\"1.0\"?>\r\n<FinvoiceSenderInfo Version=\"2.0\"/>\r\n", "Tiedostossa lasku.xml ei ole Finvoice-laskuja."},
        {"<?xml version=\"1.0\"?>\r\n<Finvoice Version=\"3.0\">\r\n<InvoiceDetails>\r\n</Finvoice>\r\n",
         "Tiedostoa lasku.xml ei voi lukea (rivi 4): "},
        {"<?xml version=\"1.0\"?>\r\n<!DOCTYPE Finvoice [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\r\n<Finvoice>&x;</Finvoice>",
         "Tiedostoa lasku.xml ei voi lukea (rivi 2): Asiakirjatyypin määrittely (DOCTYPE) ei ole sallittu."},
        {"<?xml version=\"1.0\"?>\r\n<Finvoice Version=\"3.0\">&lol9;</Finvoice>", "Tiedostoa lasku.xml ei voi lukea (rivi 2): "},
        {syva, "Tiedostoa lasku.xml ei voi lukea (rivi 1): Elementtejä on sisäkkäin yli 64 tasoa."},
        {QByteArray(kXmlSuurinKoko + 1, ' '), "Tiedostoa lasku.xml ei voi lukea (rivi 1): Tiedosto on suurempi kuin 20 Mt."},
    };
    // Each refusal has to leave the output empty as well, so that half a cancellation can never be
    // taken for a whole one.
    for (const auto &t : tapaukset) {
        const Peruutus p = finv_Peruutus(t.tiedosto, QStringLiteral("lasku.xml"));
        EXPECT_TRUE(p.virhe.startsWith(QString::fromUtf8(t.viesti))) << p.virhe.toStdString();
        EXPECT_TRUE(p.tavut.isEmpty());
    }
}

// Puts the test files in the fixture's home folder and returns their full paths, which the
// window's fields are then filled with.
class CancellationWindow : public CompanyFixture {
protected:
    QString kirjoita(const QString &nimi, const QByteArray &tavut)
    {
        const QString polku = home + u'/' + nimi;
        QFile f(polku);
        // An EXPECT and not an ASSERT, since ASSERT returns without a value and cannot be used in
        // a function that returns a path. The file is closed as `f` goes out of scope, so the
        // bytes are written before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tavut);
        return polku;
    }
};

TEST_F(CancellationWindow, StartsEmptyAndChecksItsFilesBeforeWriting)
{
    frmFinvoicePeruutus w;
    EXPECT_TRUE(w.txtPeruutettavaFinvoice->text().isEmpty());
    EXPECT_FALSE(w.chkPeruutaVainYksi->isChecked());
    EXPECT_EQ(w.lstRajausKentta->count(), 6);
    EXPECT_EQ(w.lstRajausKentta->currentText(), "nimi");
    EXPECT_FALSE(w.lstRajausKentta->isEditable());
    EXPECT_EQ(w.windowTitle(), "Suoramaksun (ja e-laskun) peruutus");

    const QString lahde = kirjoita(QStringLiteral("lasku.xml"), peruutusTesti::tiedosto({Lasku()}));
    // The target exists beforehand with known content, which both brings up the overwrite question
    // and shows whether the file was touched.
    const QString kohde = kirjoita(QStringLiteral("peruutus.xml"), "vanha");
    testhook::clearShown();
    // The answer is queued before the click, because the message box opens and is answered inside
    // it.
    testhook::queueMsgBoxAnswer(vbOK);
    w.txtPeruutettavaFinvoice->setText(home + QStringLiteral("/ei.xml"));
    w.txtFinvoicePeruutustiedosto->setText(kohde);
    w.cmdOK->click();
    // The second click gets past the source check and stops at the overwrite question, which is
    // answered No.
    testhook::queueMsgBoxAnswer(vbNo);
    w.txtPeruutettavaFinvoice->setText(lahde);
    w.cmdOK->click();
    // One box for each click: the missing source is told before the existing target is asked
    // about, so the first click does not ask. The count is asserted because the boxes are then
    // read by index.
    ASSERT_EQ(testhook::shown().size(), 2);
    EXPECT_EQ(testhook::shown()[0].text, "Tiedostoa " + home + "/ei.xml ei ole olemassa");
    EXPECT_EQ(testhook::shown()[1].text, "Tiedosto " + kohde + " on jo olemassa.\nTallennetaanko vanhan päälle?");
    EXPECT_EQ(testhook::shown()[1].title, "Tiedosto on jo olemassa");
    // After No the old bytes must still be there, so the target may not be opened for writing
    // before the question.
    EXPECT_EQ(platform::text::readBytes(kohde), "vanha");
    EXPECT_TRUE(w.isVisible() || !w.result());

    platform::shell::ShellRecorder shell;
    // The same window goes on after the two stops, now with a filter and the answer Yes, and has
    // to finish from there.
    testhook::queueMsgBoxAnswer(vbYes);
    w.chkPeruutaVainYksi->setChecked(true);
    w.lstRajausKentta->setCurrentIndex(4);  // Y-tunnus: BuyerPartyIdentifier
    w.txtRajausTeksti->setText(QStringLiteral("1001"));
    w.cmdOK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(platform::text::readBytes(kohde).contains("<OriginCode>Cancel</OriginCode>"));
    // The Yes was used up, so the overwrite question came up this time too.
    EXPECT_EQ(testhook::pendingAnswers(), 0);
}

TEST_F(CancellationWindow, ARefusalOrAFailedWriteLeavesNoFileAndIsToldOnce)
{
    // The first of three failures in one window: a version that cannot be cancelled. The target
    // does not exist yet, so no overwrite question comes between and exactly one box is expected.
    QStringList vanha = peruutusTesti::viesti(Lasku());
    vanha[3] = QStringLiteral("<Finvoice Version=\"1.3\">");
    const QString lahde = kirjoita(QStringLiteral("vanha.xml"), vanha.join(QStringLiteral("\r\n")).toLatin1());
    frmFinvoicePeruutus w;
    w.txtPeruutettavaFinvoice->setText(lahde);
    w.txtFinvoicePeruutustiedosto->setText(home + QStringLiteral("/peruutus.xml"));
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdOK->click();
    ASSERT_EQ(testhook::shown().size(), 1);
    EXPECT_EQ(testhook::shown()[0].text, "Finvoice 1.3 -aineistoa ei voi peruuttaa.");
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/peruutus.xml")));
    EXPECT_NE(w.result(), QDialog::Accepted);

    // A cancellation that fails its schema (here an element no version knows): refused, told, not kept.
    QStringList vieras = peruutusTesti::viesti(Lasku());
    // The unknown element is well formed and the line rule lets it through, so it is the schema
    // check of the finished cancellation that stops it, before anything is saved.
    vieras.insert(vieras.indexOf(QStringLiteral("<OriginCode>Original</OriginCode>")), QStringLiteral("<Vieras>1</Vieras>"));
    w.txtPeruutettavaFinvoice->setText(kirjoita(QStringLiteral("vieras.xml"), vieras.join(QStringLiteral("\r\n")).toLatin1()));
    testhook::clearShown();
    testhook::queueMsgBoxAnswer(vbOK);
    w.cmdOK->click();
    ASSERT_EQ(testhook::shown().size(), 1);
    // The message names the target without its folder and goes on with the schema's errors, so the
    // unknown element's name must be found in it as well.
    EXPECT_TRUE(testhook::shown()[0].text.startsWith(
        QStringLiteral("Peruutusaineisto ei kelpaa Finvoice-skeemaan, eikä tiedostoa peruutus.xml tallennettu.")))
        << testhook::shown()[0].text.toStdString();
    EXPECT_TRUE(testhook::shown()[0].text.contains(QLatin1String("Vieras")));
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/peruutus.xml")));
    EXPECT_NE(w.result(), QDialog::Accepted);

    // A folder that does not exist: the writer's failure is reported once; nothing is left behind.
    w.txtPeruutettavaFinvoice->setText(kirjoita(QStringLiteral("lasku.xml"), peruutusTesti::tiedosto({Lasku()})));
    // Source and cancellation are both valid here, so the write is the only step left that can
    // fail.
    w.txtFinvoicePeruutustiedosto->setText(home + QStringLiteral("/puuttuu/peruutus.xml"));
    testhook::clearShown();
    expectReport();
    w.cmdOK->click();
    EXPECT_EQ(testhook::pendingAnswers(), 0);
    EXPECT_EQ(testhook::shown().size(), 1);  // the problem dialog only
    // The missing folder must not be created on the way to the failed write.
    EXPECT_FALSE(QDir(home + QStringLiteral("/puuttuu")).exists());
    // The dialog is not accepted after a failed write either, so whoever opened it cannot take the
    // cancellation as saved.
    EXPECT_NE(w.result(), QDialog::Accepted);
}

}  // namespace
