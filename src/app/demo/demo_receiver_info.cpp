/*
 * Writes a bank's e-invoice receiver notice for one demo customer into a subfolder of the company
 * folder. The seller's sender address is read from the company's e-invoice settings, after a
 * default has been stored there if none was found, and is then placed in the notice. Settings
 * therefore come before the XML, so that both carry the same address.
 */
#include "app/demo/demo_receiver_info.h"

#include "foundation/error_reporter.h"
#include "foundation/settings_files.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QDir>

namespace luoyritys {

namespace {

// The customer of the demo registers whose e-invoices the bank's notice directs.
const QString kAsiakas = QStringLiteral("1002");

// Gives the notice as XML lines in the order they are written. Two values are put in from outside
// the text: the sender address and kAsiakas, which stands as the seller's identifier for the buyer
// under the heading "Asiakasnumero". The buyer's name is a plain placeholder, so the number is
// what links the notice to the register. Message date and time stamp are fixed, so repeated runs
// give the same notice as long as the address is unchanged.
QStringList ilmoituksenRivit(const QString &lahettaja)
{
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"),
        QStringLiteral("<FinvoiceReceiverInfo Version=\"1.0\">"),
        QStringLiteral("<MessageDetails>"),
        QStringLiteral("<MessageTypeCode>RECEIVERINFO</MessageTypeCode>"),
        QStringLiteral("<MessageTypeText>VASTAANOTTOILMOITUS</MessageTypeText>"),
        QStringLiteral("<MessageActionCode>ADD</MessageActionCode>"),
        QStringLiteral("<MessageDate Format=\"CCYYMMDD\">20260101</MessageDate>"),
        QStringLiteral("<SenderInfoIdentifier>ESIM1</SenderInfoIdentifier>"),
        QStringLiteral("</MessageDetails>"),
        QStringLiteral("<SellerPartyDetails>"),
        QStringLiteral("<SellerPartyIdentifier>1234567-1</SellerPartyIdentifier>"),
        QStringLiteral("<SellerOrganisationNames LanguageCode=\"FI\">"),
        QStringLiteral("<SellerOrganisationName>Esimerkki Oy</SellerOrganisationName>"),
        QStringLiteral("</SellerOrganisationNames>"),
        QStringLiteral("</SellerPartyDetails>"),
        QStringLiteral("<InvoiceSenderInformationDetails>"),
        QStringLiteral("<InvoiceSenderAddress>") + lahettaja + QStringLiteral("</InvoiceSenderAddress>"),
        QStringLiteral("<InvoiceSenderIntermediatorAddress>NDEAFIHH</InvoiceSenderIntermediatorAddress>"),
        QStringLiteral("</InvoiceSenderInformationDetails>"),
        QStringLiteral("<SellerInvoiceDetails>"),
        QStringLiteral("<PaymentInstructionIdentifier>ESIM</PaymentInstructionIdentifier>"),
        QStringLiteral("<SellerInvoiceTypeDetails>"),
        QStringLiteral("<SellerInvoiceIdentifierText LanguageCode=\"FI\">Asiakasnumero</SellerInvoiceIdentifierText>"),
        QStringLiteral("</SellerInvoiceTypeDetails>"),
        QStringLiteral("</SellerInvoiceDetails>"),
        QStringLiteral("<ReceiverInfoTimeStamp>2026-01-01T09:00:00</ReceiverInfoTimeStamp>"),
        QStringLiteral("<BuyerPartyDetails>"),
        QStringLiteral("<BuyerOrganisationName>Demoasiakas</BuyerOrganisationName>"),
        QStringLiteral("</BuyerPartyDetails>"),
        QStringLiteral("<InvoiceRecipientDetails>"),
        QStringLiteral("<InvoiceRecipientAddress>FI4950000120000010</InvoiceRecipientAddress>"),
        QStringLiteral("<InvoiceRecipientIntermediatorAddress>OKOYFIHH</InvoiceRecipientIntermediatorAddress>"),
        QStringLiteral("<SellerInvoiceIdentifier SellerInvoiceIdentifierType=\"09\">") + kAsiakas
            + QStringLiteral("</SellerInvoiceIdentifier>"),
        QStringLiteral("<InvoiceRecipientLanguageCode>FI</InvoiceRecipientLanguageCode>"),
        QStringLiteral("</InvoiceRecipientDetails>"),
        QStringLiteral("<BuyerServiceCode>00</BuyerServiceCode>"),
        QStringLiteral("</FinvoiceReceiverInfo>"),
    };
}

}  // namespace

bool luoEsittelyvastaanottoilmoitus(const QString &kansio)
{
    return VareZevYht2::trap({5, QStringLiteral("luoyritys"), QStringLiteral("luoEsittelyvastaanottoilmoitus")}, {}, false,
                             [&] {
                                 const QString laskuttaja = kansio + QStringLiteral("finvlask.oma");
                                 const QString avain = QStringLiteral("txtInvoiceSenderAddress");
                                 // An address already in the settings is kept; the default goes in
                                 // just when the reading comes back empty.
                                 if (VareZevYht2::fe_LueAsetus(laskuttaja, QString(), avain).isEmpty())
                                     VareZevYht2::se_IniKirjoita(laskuttaja, QString(), avain, QStringLiteral("003712345671"));
                                 // Read again after the possible write, so one path serves both
                                 // cases: the notice gets what the settings hold now, be it the
                                 // company's own address or the default.
                                 const QString lahettaja = VareZevYht2::fe_LueAsetus(laskuttaja, QString(), avain);
                                 // In the company's folder, as its bank's files: every folder of the data root
                                 // is a company of the company list.
                                 const QString ilmoitukset = kansio + QStringLiteral("vastaanottoilmoitukset/");
                                 // mkpath also succeeds when the folder is already there, so a
                                 // repeated run goes on. On failure the function ends with false
                                 // before anything is written to the folder, though the settings
                                 // may by then have got their default.
                                 if (!QDir().mkpath(ilmoitukset))
                                     return false;
                                 // The encoding must match the one named in the XML declaration of
                                 // the first line, or a reader would misread letters outside
                                 // ASCII. There is no check for an existing file here, unlike the
                                 // settings above: the notice is written on every run that gets
                                 // this far, and so follows a changed sender address.
                                 platform::text::writeLines(ilmoitukset + QStringLiteral("vastaanottoilmoitus.xml"),
                                                            ilmoituksenRivit(lahettaja), platform::text::Codec::Iso885915);
                                 return true;
                             });
}

}  // namespace luoyritys
