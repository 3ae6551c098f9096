#include "einvoice/finvoice_soap_frame.h"

#include "einvoice/finvoice_writer.h"

namespace FinvoiceYhteiset {
namespace {

const QString kSoapNimiavaruus = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXlinkNimiavaruus = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kEbNimiavaruus = QStringLiteral("http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd");
const QString kFinvoiceSkeema = QStringLiteral("http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoice.xsd");

// "<eb:From>" or "<eb:To>" with one party id and its role.
void osapuoli(FinvoiceKirjoitin &k, const QString &suunta, const QString &tunnus, const QString &rooli,
              FvAsetukset asetukset)
{
    k.ryhma(suunta);
    k.elementti(QStringLiteral("eb:PartyId"), fe_fv(tunnus, 35, 2, asetukset));
    k.elementti(QStringLiteral("eb:Role"), rooli);
    k.ryhmanLoppu();
}

}  // namespace

void finv_SoapKehys(FinvoiceKirjoitin &k, const SoapKehys &kehys, FvAsetukset asetukset)
{
    k.ryhma(QStringLiteral("SOAP-ENV:Envelope"), {{QStringLiteral("xmlns:SOAP-ENV"), kSoapNimiavaruus},
                                                  {QStringLiteral("xmlns:xlink"), kXlinkNimiavaruus},
                                                  {QStringLiteral("xmlns:eb"), kEbNimiavaruus}});
    k.ryhma(QStringLiteral("SOAP-ENV:Header"));
    k.ryhma(QStringLiteral("eb:MessageHeader"), {{QStringLiteral("xmlns:eb"), kEbNimiavaruus},
                                                 {QStringLiteral("SOAP-ENV:mustUnderstand"), QStringLiteral("1")},
                                                 {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    const QString from = QStringLiteral("eb:From"), to = QStringLiteral("eb:To");
    const QString valittaja = QStringLiteral("Intermediator");
    osapuoli(k, from, kehys.lahettaja, QStringLiteral("Sender"), asetukset);
    osapuoli(k, from, kehys.lahettajanValittaja, valittaja, asetukset);
    osapuoli(k, to, kehys.vastaanottaja, QStringLiteral("Receiver"), asetukset);
    osapuoli(k, to, kehys.vastaanottajanValittaja, valittaja, asetukset);
    k.elementti(QStringLiteral("eb:CPAId"), QStringLiteral("yoursandmycpa"));
    k.elementti(QStringLiteral("eb:ConversationId"), QStringLiteral("nnnnn"));
    k.elementti(QStringLiteral("eb:Service"), QStringLiteral("Routing"));
    k.elementti(QStringLiteral("eb:Action"), QStringLiteral("ProcessInvoice"));
    k.ryhma(QStringLiteral("eb:MessageData"));
    k.elementti(QStringLiteral("eb:MessageId"), fe_fv(kehys.viestiId, 48, 2, asetukset));
    fv1(k);
}

void fv1(FinvoiceKirjoitin &k)
{
    k.elementti(QStringLiteral("eb:Timestamp"), finv_Aikaleima());
    k.ryhmanLoppu();  // eb:MessageData
    k.ryhmanLoppu();  // eb:MessageHeader
    k.ryhmanLoppu();  // SOAP-ENV:Header
    k.ryhma(QStringLiteral("SOAP-ENV:Body"));
    k.ryhma(QStringLiteral("eb:Manifest"), {{QStringLiteral("eb:id"), QStringLiteral("Manifest")},
                                            {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    k.ryhma(QStringLiteral("eb:Reference"), {{QStringLiteral("eb:id"), QStringLiteral("Finvoice")},
                                             {QStringLiteral("xlink:href"), QStringLiteral("20020209-133003")}});
    k.attribuuttielementti(QStringLiteral("eb:Schema"), {{QStringLiteral("eb:location"), kFinvoiceSkeema},
                                                         {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    k.ryhmanLoppu();  // eb:Reference
    k.ryhmanLoppu();  // eb:Manifest
    k.ryhmanLoppu();  // SOAP-ENV:Body
    k.ryhmanLoppu();  // SOAP-ENV:Envelope
}

}  // namespace FinvoiceYhteiset
