/*
 * Produces two kinds of test input as bytes and writes such bytes to disk. Kuittaus values go
 * through kuittaus and palaute into a feedback file, while aineistonViesti builds one framed
 * message at a time and aineisto joins several into a material file. The frames come from
 * peruutusTesti::kehys, so the message id given here is what a feedback's viestiId must equal to
 * point at that message. Both files are ISO-8859-15, and kirjoita stores the finished bytes
 * unchanged.
 */
#pragma once
// Error feedback files of a bank (Finvoiceack) and framed material files (a receiver proposal and a
// biller notice) for the error-feedback tests and the road.
#include "einvoice/cancellation_fixture.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace palauteTesti {

// One acknowledgement. Some fields hold a whole element and others only its text, so a test can
// replace or drop the element itself where that matters.
struct Kuittaus {
    QString viestiId = QStringLiteral("RP-1");
    // The whole element, tags included, so a test can give another form of it. An empty value
    // leaves an empty line in its place.
    QString koodi = QStringLiteral("<Code>31</Code>");
    // Only the text; the tags are added in kuittaus, without escaping.
    QString teksti = QStringLiteral("Virheellinen tilinumero");
    // The whole element again; when empty, the line is left out altogether.
    QString aikaleima = QStringLiteral("<eb:Timestamp>2026-12-15T10:00:00+02:00</eb:Timestamp>");
};

// The lines of one complete acknowledgement document with its own XML declaration.
inline QStringList kuittaus(const Kuittaus &k)
{
    QStringList r{"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
                  "<Finvoiceack Version=\"2.0\" xmlns=\"http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoiceack.xsd\" "
                  "xmlns:eb=\"http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd\">",
                  "<Acknowledgement>"};
    // The directions are the reverse of those in peruutusTesti::kehys: the bank OKOYFIHH, there
    // the receiving intermediator, answers here, and the sender address 003712345678 is now the
    // receiver.
    const char *osapuolet[][3] = {{"From", "OKOYFIHH", "Sender"},
                                  {"From", "OKOYFIHH", "Intermediator"},
                                  {"To", "003712345678", "Receiver"},
                                  {"To", "NDEAFIHH", "Intermediator"}};
    for (const auto &o : osapuolet)
        r << QStringLiteral("<eb:%1>").arg(QLatin1String(o[0])) << QStringLiteral("<eb:PartyId>%1</eb:PartyId>").arg(QLatin1String(o[1]))
          << QStringLiteral("<eb:Role>%1</eb:Role>").arg(QLatin1String(o[2])) << QStringLiteral("</eb:%1>").arg(QLatin1String(o[0]));
    // MessageData has no eb prefix here, unlike in the frame, though the elements inside it do.
    r << "<MessageData>" << "<eb:MessageId>" + k.viestiId + "</eb:MessageId>";
    if (!k.aikaleima.isEmpty())
        r << k.aikaleima;
    r << "</MessageData>" << "<Reason>" << k.koodi << "<Text>" + k.teksti + "</Text>" << "</Reason>"
      << "</Acknowledgement>" << "</Finvoiceack>";
    return r;
}

// Several acknowledgements follow each other, each with its own XML declaration, so a file of two
// is not one XML document and has to be split before parsing. erotin goes between all lines and
// after the last, which lets a test try other line breaks.
inline QByteArray palaute(const QList<Kuittaus> &kuittaukset, const QString &erotin = QStringLiteral("\r\n"))
{
    QStringList r;
    for (const Kuittaus &k : kuittaukset)
        r << kuittaus(k);
    return platform::text::encode(r.join(erotin) + erotin, platform::text::Codec::Iso885915);
}

// A framed message of the material: a receiver proposal, or a biller notice when `ilmoitus`.
// `ilman` names an element left out.
inline QStringList aineistonViesti(const QString &viestiId, bool ilmoitus, const QString &ilman = {})
{
    QStringList r = peruutusTesti::kehys(viestiId);
    r << "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
      << (ilmoitus ? "<FinvoiceSenderInfo Version=\"2.0\">" : "<ReceiverProposal Version=\"1.0\">") << "<MessageDetails>"
      << (ilmoitus ? "<MessageTypeText>LASKUTTAJAN ILMOITUS</MessageTypeText>"
                   : "<MessageTypeText>VASTAANOTTOEHDOTUS</MessageTypeText>")
      << "<MessageActionCode>ADD</MessageActionCode>" << "<MessageDate Format=\"CCYYMMDD\">20261215</MessageDate>"
      << "</MessageDetails>";
    // The fields stand directly under the root element, without grouping elements. Attributes are
    // written as part of the name. Both branches spell out the list type because a bare braced
    // list cannot be an operand of the conditional operator.
    const QList<std::pair<const char *, const char *>> kentat =
        ilmoitus ? QList<std::pair<const char *, const char *>>{{"SellerPartyIdentifier", "1234567-8"},
                                                                {"SellerOrganisationName", "Myyjä Oy"},
                                                                {"InvoiceSenderAddress", "003712345678"},
                                                                {"InvoiceSenderIntermediatorAddress", "NDEAFIHH"},
                                                                {"SellerAccountID IdentificationSchemeName=\"BBAN\"", "12345600000785"},
                                                                {"SellerAccountID IdentificationSchemeName=\"IBAN\"", "FI2112345600000785"},
                                                                {"SellerBic IdentificationSchemeName=\"BIC\"", "NDEAFIHH"},
                                                                {"SellerDirectDebitIdentifier", "SV123"},
                                                                {"PaymentInstructionIdentifier", "PI1"},
                                                                {"SellerServiceCode", "00"}}
                 : QList<std::pair<const char *, const char *>>{{"SellerOrganisationName", "Myyjä Oy"},
                                                                {"InvoiceSenderAddress", "003712345678"},
                                                                {"InvoiceSenderIntermediatorAddress", "NDEAFIHH"},
                                                                {"SellerDirectDebitIdentifier", "SV123"},
                                                                {"SellerInvoiceTypeText", "Palvelulaskut"},
                                                                {"BuyerOrganisationName", "Ostaja Oy"},
                                                                {"InvoiceRecipientIntermediatorAddress", "OKOYFIHH"},
                                                                {"SellerInvoiceIdentifier", "1001"},
                                                                {"BuyerDDAccountId", "12345600000785"}};
    for (const auto &[tagi, arvo] : kentat) {
        const QString t = QString::fromUtf8(tagi);
        // Compared without attributes, so "SellerAccountID" leaves out both the BBAN and the IBAN
        // line. The default matches no field. Only the fields of this list can be left out, not
        // those of MessageDetails or the frame.
        if (t.section(u' ', 0, 0) == ilman)
            continue;
        // The closing tag takes the name up to the first space: a SellerBic line opens with its
        // attribute and closes with the bare name.
        r << u'<' + t + u'>' + QString::fromUtf8(arvo) + "</" + t.section(u' ', 0, 0) + u'>';
    }
    r << (ilmoitus ? "</FinvoiceSenderInfo>" : "</ReceiverProposal>");
    return r;
}

// Proposals and notices can be mixed, in the order given; each entry is the lines of one message
// from aineistonViesti.
inline QByteArray aineisto(const QList<QStringList> &viestit)
{
    QStringList r;
    for (const QStringList &v : viestit)
        r << v;
    return platform::text::encode(r.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), platform::text::Codec::Iso885915);
}

// Creates the missing folders first, since opening a file for writing does not create them. An
// existing file is replaced. If the file cannot be opened, nothing is written.
inline void kirjoita(const QString &polku, const QByteArray &tavut)
{
    QDir().mkpath(QFileInfo(polku).path());
    QFile f(polku);
    if (f.open(QIODevice::WriteOnly))
        f.write(tavut);
}

}  // namespace palauteTesti
