/*
 * Builds invoice files in memory from Lasku values and works out what their cancellation should
 * look like. For each Lasku, rivit puts the optional frame from kehys before the message from
 * viesti, and tiedosto turns those lines into the bytes of a file. viivasaanto takes the same
 * unencoded lines and returns the expected cancellation, also as lines. The two halves share one
 * contract: an element with a value stands whole on its own list entry, because viivasaanto
 * recognises and rewrites elements one line at a time.
 */
#pragma once
// Sent Finvoice files for the cancellation tests, line by line as the Finvoice writer writes them
// (one element a line, CR LF, ISO-8859-15; a frame in ASCII before each message when framed), and
// the cancellation's line rule applied to such lines, as a second reading of the rule to compare
// the written cancellation with.
#include "foundation/money.h"
#include "foundation/numbers_money.h"
#include "platform/text/codepages.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace peruutusTesti {

// What varies from invoice to invoice; everything else in the message is fixed text, such as
// invoice number 5 and the one row of 2 h at 50,00. The values go into the XML unescaped, so a
// name with a special character must be given already escaped.
struct Lasku {
    // Only exactly "3.0" adds the elements of that version; another value still goes into the
    // Version attribute and the schema file name.
    QString versio = QStringLiteral("3.0");
    QString ostaja = QStringLiteral("Ostaja Oy");
    // Number of identical 24 % VAT groups, each 100 + 24. The header totals grow with it, but the
    // single row stays at 124.
    int alvKantoja = 1;
    // 0, 1 and 2 take different paths in viivasaanto: the cancellation text is added, takes the
    // place of the only text, or takes the place of both.
    int vapaatekstit = 1;
    // A credit note: amounts and quantity turn negative, while the unit price stays positive.
    bool hyvitys = false;
    QString viestiId;  // the frame's MessageId; empty: no frame
};

// Does not check for an empty viestiId; rivit decides whether a message gets a frame. MessageId
// and Timestamp each have a line to themselves, since viivasaanto rewrites them when it handles a
// whole file.
inline QStringList kehys(const QString &viestiId)
{
    const QString eb = QStringLiteral("http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd");
    QStringList r{
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:eb=\"" + eb + "\">",
        "<SOAP-ENV:Header>",
        "<eb:MessageHeader xmlns:eb=\"" + eb + "\" SOAP-ENV:mustUnderstand=\"1\" eb:version=\"2.0\">"};
    // Each entry is the direction, the party id and the role, and becomes four lines. The
    // direction serves as both the opening and the closing tag.
    const char *osapuolet[][3] = {{"From", "003712345678", "Sender"},
                                  {"From", "NDEAFIHH", "Intermediator"},
                                  {"To", "FI4950000120000010", "Receiver"},
                                  {"To", "OKOYFIHH", "Intermediator"}};
    for (const auto &o : osapuolet)
        r << QStringLiteral("<eb:%1>").arg(QLatin1String(o[0])) << QStringLiteral("<eb:PartyId>%1</eb:PartyId>").arg(QLatin1String(o[1]))
          << QStringLiteral("<eb:Role>%1</eb:Role>").arg(QLatin1String(o[2])) << QStringLiteral("</eb:%1>").arg(QLatin1String(o[0]));
    r << "<eb:CPAId>yoursandmycpa</eb:CPAId>" << "<eb:ConversationId>nnnnn</eb:ConversationId>"
      << "<eb:Service>Routing</eb:Service>" << "<eb:Action>ProcessInvoice</eb:Action>" << "<eb:MessageData>"
      << "<eb:MessageId>" + viestiId + "</eb:MessageId>" << "<eb:Timestamp>2026-12-15T10:00:00+02:00</eb:Timestamp>"
      << "</eb:MessageData>" << "</eb:MessageHeader>" << "</SOAP-ENV:Header>" << "<SOAP-ENV:Body>"
      << "<eb:Manifest eb:id=\"Manifest\" eb:version=\"2.0\">"
      << "<eb:Reference eb:id=\"Finvoice\" xlink:href=\"20020209-133003\">"
      << "<eb:Schema eb:location=\"http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoice.xsd\" eb:version=\"2.0\"/>"
      << "</eb:Reference>" << "</eb:Manifest>" << "</SOAP-ENV:Body>" << "</SOAP-ENV:Envelope>";
    return r;
}

// Writes the invoice from top to bottom in a fixed order. The free texts must come straight after
// the last VAT group, because viivasaanto looks for that spot by comparing neighbouring lines.
inline QStringList viesti(const Lasku &l)
{
    const bool v30 = l.versio == QLatin1String("3.0");
    // The sign is turned here and nowhere else for amounts, so callers pass positive figures: 124
    // is written as 124 for an invoice and as -124 for a credit note.
    const auto summa = [&](double x) {
        return VareZevYht2::Raha::luvusta(l.hyvitys ? -x : x).teksti();
    };
    // %1 occurs twice in the pattern, so one name fills both the opening and the closing tag. The
    // attribute text must match the one viivasaanto searches for, or the amount would keep its
    // sign there.
    const auto euro = [&](const char *nimi, double x) {
        return QStringLiteral("<%1 AmountCurrencyIdentifier=\"EUR\">%2</%1>").arg(QLatin1String(nimi), summa(x));
    };
    QStringList r{"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>", "<!-- Created by Velmor laskutus -->",
                  "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>",
                  "<Finvoice Version=\"" + l.versio + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xsi:noNamespaceSchemaLocation=\"Finvoice" + l.versio + ".xsd\">",
                  "<SellerPartyDetails>", "<SellerPartyIdentifier>1234567-8</SellerPartyIdentifier>",
                  "<SellerOrganisationName>Myyjä Oy</SellerOrganisationName>", "</SellerPartyDetails>",
                  "<BuyerPartyDetails>", "<BuyerPartyIdentifier>1001</BuyerPartyIdentifier>",
                  "<BuyerOrganisationName>" + l.ostaja + "</BuyerOrganisationName>", "<BuyerPostalAddressDetails>",
                  "<BuyerStreetName>Tie 2</BuyerStreetName>", "<BuyerTownName>Tampere</BuyerTownName>",
                  "<BuyerPostCodeIdentifier>33100</BuyerPostCodeIdentifier>", "</BuyerPostalAddressDetails>",
                  "</BuyerPartyDetails>", "<InvoiceDetails>",
                  l.hyvitys ? "<InvoiceTypeCode>INV02</InvoiceTypeCode>" : "<InvoiceTypeCode>INV01</InvoiceTypeCode>"};
    if (v30)
        r << (l.hyvitys ? "<InvoiceTypeCodeUN>381</InvoiceTypeCodeUN>" : "<InvoiceTypeCodeUN>380</InvoiceTypeCodeUN>");
    r << (l.hyvitys ? "<InvoiceTypeText>HYVITYSLASKU</InvoiceTypeText>" : "<InvoiceTypeText>LASKU</InvoiceTypeText>")
      << "<OriginCode>Original</OriginCode>" << "<InvoiceNumber>5</InvoiceNumber>"
      << "<InvoiceDate Format=\"CCYYMMDD\">20261215</InvoiceDate>";
    // With alvKantoja 2 these are 200 and 48, so the total with VAT, and the amount to pay further
    // down, is 248.
    const double veroton = 100.0 * l.alvKantoja, vero = 24.0 * l.alvKantoja;
    if (v30)
        r << euro("RowsTotalVatExcludedAmount", veroton);
    r << euro("InvoiceTotalVatExcludedAmount", veroton) << euro("InvoiceTotalVatAmount", vero)
      << euro("InvoiceTotalVatIncludedAmount", veroton + vero);
    for (int i = 0; i < l.alvKantoja; ++i)
        r << "<VatSpecificationDetails>" << euro("VatBaseAmount", 100) << "<VatRatePercent>24</VatRatePercent>"
          << euro("VatRateAmount", 24) << "</VatSpecificationDetails>";
    for (int i = 0; i < l.vapaatekstit; ++i)
        r << "<InvoiceFreeText>Kiitos tilauksesta</InvoiceFreeText>";
    // The quantity does not pass through summa, so its sign is chosen separately. UnitPriceAmount
    // is fixed, which keeps -2 x 50 = -100 in step with the row amount of a credit note.
    r << "<PaymentTermsDetails>" << "<PaymentTermsFreeText>14 pv netto</PaymentTermsFreeText>"
      << "<InvoiceDueDate Format=\"CCYYMMDD\">20261229</InvoiceDueDate>" << "</PaymentTermsDetails>"
      << "</InvoiceDetails>" << "<InvoiceRow>" << "<ArticleName>Suunnittelu</ArticleName>"
      << (l.hyvitys ? "<DeliveredQuantity QuantityUnitCode=\"h\">-2</DeliveredQuantity>"
                    : "<DeliveredQuantity QuantityUnitCode=\"h\">2</DeliveredQuantity>")
      << "<UnitPriceAmount AmountCurrencyIdentifier=\"EUR\">50,00</UnitPriceAmount>"
      << "<RowVatRatePercent>24</RowVatRatePercent>" << euro("RowVatAmount", 24) << euro("RowVatExcludedAmount", 100)
      << euro("RowAmount", 124) << "</InvoiceRow>" << "<EpiDetails>" << "<EpiIdentificationDetails>"
      << "<EpiDate Format=\"CCYYMMDD\">20261215</EpiDate>" << "<EpiReference>0</EpiReference>"
      << "</EpiIdentificationDetails>" << "<EpiPartyDetails>" << "<EpiBfiPartyDetails>"
      << "<EpiBfiIdentifier IdentificationSchemeName=\"BIC\">NDEAFIHH</EpiBfiIdentifier>" << "</EpiBfiPartyDetails>"
      << "<EpiBeneficiaryPartyDetails>" << "<EpiNameAddressDetails>Myyjä Oy</EpiNameAddressDetails>"
      << "<EpiAccountID IdentificationSchemeName=\"IBAN\">FI2112345600000785</EpiAccountID>"
      << "</EpiBeneficiaryPartyDetails>" << "</EpiPartyDetails>" << "<EpiPaymentInstructionDetails>"
      << "<EpiRemittanceInfoIdentifier IdentificationSchemeName=\"SPY\">1232</EpiRemittanceInfoIdentifier>"
      << euro("EpiInstructedAmount", veroton + vero) << "<EpiCharge ChargeOption=\"SLEV\">SLEV</EpiCharge>"
      << "<EpiDateOptionDate Format=\"CCYYMMDD\">20261229</EpiDateOptionDate>" << "</EpiPaymentInstructionDetails>"
      << "</EpiDetails>" << "</Finvoice>";
    return r;
}

// The lines of the file: each message with its frame when it has an id.
inline QStringList rivit(const QList<Lasku> &laskut)
{
    QStringList r;
    // The frame is chosen message by message, so framed and bare invoices can stand in the same
    // list.
    for (const Lasku &l : laskut)
        r << (l.viestiId.isEmpty() ? QStringList() : kehys(l.viestiId)) << viesti(l);
    return r;
}

// The last line is also closed with a line break; an empty list gives a file of just that line
// break.
inline QByteArray tiedosto(const QList<Lasku> &laskut)
{
    return platform::text::encode(rivit(laskut).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                  platform::text::Codec::Iso885915);
}

// The line rule read from its description, on lines of text: the cancellation of `rivit` (one
// message, or the whole file when `kokoTiedosto`). A new time stamp is given as "<eb:Timestamp>*".
inline QStringList viivasaanto(const QStringList &rivit, bool kokoTiedosto, bool v30)
{
    const QString peruutus = QStringLiteral("<InvoiceFreeText>LASKU PERUUTETTU LASKUTTAJAN TOIMESTA</InvoiceFreeText>");
    // The text between the first > and the first closing tag, so the line must hold the whole
    // element: a DeliveredQuantity line of two hours gives "2".
    const auto arvo = [](const QString &r) {
        const qsizetype a = r.indexOf(u'>') + 1;
        return r.mid(a, r.indexOf(QLatin1String("</")) - a);
    };
    // Elements whose amount changes sign. UnitPriceAmount is absent on purpose of the arithmetic:
    // the quantity is negated instead, and negating both would make the row positive again.
    QStringList summat{"EpiInstructedAmount",  "InvoiceTotalVatExcludedAmount", "InvoiceTotalVatAmount",
                       "InvoiceTotalVatIncludedAmount", "VatBaseAmount", "VatRateAmount", "RowVatExcludedAmount",
                       "RowAmount", "RowVatAmount", "RowDiscountAmount", "CashDiscountBaseAmount",
                       "CashDiscountAmount"};
    if (v30)
        summat << "RowsTotalVatExcludedAmount";
    QStringList tulos;
    // The previous source line, not the previous output line; it shows when a VAT group has just
    // closed. With two groups, the first closing line is followed by another opening line, so
    // nothing is inserted until after the second.
    QString edellinen;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        QString r = rivit.at(i);
        // The text once, after the last VAT group of the message.
        if (edellinen.contains(QLatin1String("</VatSpecificationDetails")) && !r.contains(QLatin1String("<VatSpecificationDetails>"))) {
            tulos << peruutus;
            // The inserted text takes the place of the first free text, which is skipped. One free
            // text thus stays one and none becomes one. A second is replaced by the chain below,
            // so two stay two.
            if (r.contains(QLatin1String("<InvoiceFreeText>"))) {
                if (++i >= rivit.size())
                    break;
                r = rivit.at(i);
            }
        }
        // Set after a possible skip, so the closing VAT line is no longer the previous one and the
        // text is not inserted again.
        edellinen = r;
        QString uusi = r;
        // The first match wins, and a line that matches nothing is copied as it is.
        // InvoiceTypeCodeUN begins like InvoiceTypeCode and is excluded explicitly, so 380 stays
        // 380. A quantity of 2 becomes -2, with a decimal comma where there are decimals, and a
        // message id "A1" becomes "A1/P".
        if (r.contains(QLatin1String("<OriginCode>")))
            uusi = QStringLiteral("<OriginCode>Cancel</OriginCode>");
        else if (r.contains(QLatin1String("<InvoiceTypeCode")) && !r.contains(QLatin1String("<InvoiceTypeCodeUN")))
            uusi = QStringLiteral("<InvoiceTypeCode CodeListAgencyIdentifier=\"SPY\">INV02</InvoiceTypeCode>");
        else if (r.contains(QLatin1String("<InvoiceTypeText>")))
            uusi = QStringLiteral("<InvoiceTypeText>PERUUTUSLASKU</InvoiceTypeText>");
        else if (r.contains(QLatin1String("<InvoiceFreeText>")))
            uusi = peruutus;
        else if (r.contains(QLatin1String("<DeliveredQuantity")))
            uusi = r.left(r.indexOf(u'>') + 1) + QString::number(-VareZevYht2::fe_yleisval(arvo(r))).replace(u'.', u',')
                   + QStringLiteral("</DeliveredQuantity>");
        else if (kokoTiedosto && r.contains(QLatin1String("<eb:MessageId>")))
            uusi = QStringLiteral("<eb:MessageId>") + arvo(r) + QStringLiteral("/P</eb:MessageId>");
        else if (kokoTiedosto && r.contains(QLatin1String("<eb:Timestamp>")))
            uusi = QStringLiteral("<eb:Timestamp>*");
        else
            for (const QString &s : summat) {
                // The leading bracket and the attribute after the name make the match exact, so an
                // element whose name only contains a listed one is left alone. An amount that is
                // already negative, as in a credit note, comes out positive.
                const QString alku = QStringLiteral("<") + s + QStringLiteral(" AmountCurrencyIdentifier=\"EUR\">");
                if (r.contains(alku)) {
                    uusi = alku + (-VareZevYht2::Raha::luvusta(VareZevYht2::fe_yleisval(arvo(r)))).teksti() + "</" + s + '>';
                    break;
                }
            }
        tulos << uusi;
    }
    return tulos;
}

}  // namespace peruutusTesti
