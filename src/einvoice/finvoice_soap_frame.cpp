/*
 * Writes the SOAP envelope with its ebXML message header as a run of calls on a writer the caller
 * owns. An invoice enters through finv_SoapKehys, which fits its ids to their lengths and hands
 * them to kirjoitaKehys; that function opens the envelope and header, writes the parties and
 * message id, and leaves the rest to kehyksenLoppu. Since groups are opened and closed by separate
 * calls, the order of calls is the nesting of the XML, and a moved or dropped ryhmanLoppu puts
 * every later element at the wrong depth.
 */
#include "einvoice/finvoice_soap_frame.h"

#include "einvoice/finvoice_writer.h"

namespace FinvoiceYhteiset {
namespace {

const QString kSoapNimiavaruus = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXlinkNimiavaruus = QStringLiteral("http://www.w3.org/1999/xlink");
const QString kEbNimiavaruus = QStringLiteral("http://www.oasis-open.org/committees/ebxml-msg/schema/msg-header-2_0.xsd");

// "<eb:From>" or "<eb:To>" with one party id and its role.
void osapuoli(FinvoiceKirjoitin &k, const QString &suunta, const QString &tunnus, const QString &rooli)
{
    k.ryhma(suunta);
    k.elementti(QStringLiteral("eb:PartyId"), tunnus);
    k.elementti(QStringLiteral("eb:Role"), rooli);
    k.ryhmanLoppu();
}

// The frame from the time stamp to the end of the envelope.
void kehyksenLoppu(FinvoiceKirjoitin &k, const KehyksenRivit &rivit)
{
    // Relies on four groups being open on entry, outermost first: Envelope, Header, MessageHeader
    // and MessageData. The first three closings below end the inner ones, and the last line of the
    // function ends the Envelope, after the Body has been written inside it.
    k.elementti(QStringLiteral("eb:Timestamp"), finv_Aikaleima());
    k.ryhmanLoppu();  // eb:MessageData
    k.ryhmanLoppu();  // eb:MessageHeader
    k.ryhmanLoppu();  // SOAP-ENV:Header
    k.ryhma(QStringLiteral("SOAP-ENV:Body"));
    k.ryhma(QStringLiteral("eb:Manifest"), {{QStringLiteral("eb:id"), QStringLiteral("Manifest")},
                                            {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    k.ryhma(QStringLiteral("eb:Reference"), {{QStringLiteral("eb:id"), rivit.viite},
                                             {QStringLiteral("xlink:href"), rivit.viitteenOsoite}});
    k.attribuuttielementti(rivit.skeemaElementti, {{QStringLiteral("eb:location"), rivit.skeema},
                                                   {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    k.ryhmanLoppu();  // eb:Reference
    k.ryhmanLoppu();  // eb:Manifest
    k.ryhmanLoppu();  // SOAP-ENV:Body
    k.ryhmanLoppu();  // SOAP-ENV:Envelope
}

}  // namespace

void kirjoitaKehys(FinvoiceKirjoitin &k, const KehyksenRivit &rivit)
{
    k.ryhma(QStringLiteral("SOAP-ENV:Envelope"), {{QStringLiteral("xmlns:SOAP-ENV"), kSoapNimiavaruus},
                                                  {QStringLiteral("xmlns:xlink"), kXlinkNimiavaruus},
                                                  {QStringLiteral("xmlns:eb"), kEbNimiavaruus}});
    k.ryhma(QStringLiteral("SOAP-ENV:Header"));
    // The eb prefix is bound here to the same address as on the envelope, so element names mean
    // the same under either. In SOAP 1.1, mustUnderstand "1" obliges the receiver to process this
    // header or answer with a fault.
    k.ryhma(QStringLiteral("eb:MessageHeader"), {{QStringLiteral("xmlns:eb"), kEbNimiavaruus},
                                                 {QStringLiteral("SOAP-ENV:mustUnderstand"), QStringLiteral("1")},
                                                 {QStringLiteral("eb:version"), QStringLiteral("2.0")}});
    const QString from = QStringLiteral("eb:From"), to = QStringLiteral("eb:To");
    const QString valittaja = QStringLiteral("Intermediator");
    // Each side is written as two blocks of the same element name, the party first and its
    // intermediator second; only eb:Role tells the two apart.
    osapuoli(k, from, rivit.lahettaja, QStringLiteral("Sender"));
    osapuoli(k, from, rivit.lahettajanValittaja, valittaja);
    osapuoli(k, to, rivit.vastaanottaja, QStringLiteral("Receiver"));
    osapuoli(k, to, rivit.vastaanottajanValittaja, valittaja);
    k.elementti(QStringLiteral("eb:CPAId"), QStringLiteral("yoursandmycpa"));
    if (rivit.keskustelu.isEmpty())
        k.attribuuttielementti(QStringLiteral("eb:ConversationId"), {});
    else
        k.elementti(QStringLiteral("eb:ConversationId"), rivit.keskustelu);
    k.elementti(QStringLiteral("eb:Service"), QStringLiteral("Routing"));
    k.elementti(QStringLiteral("eb:Action"), QStringLiteral("ProcessInvoice"));
    k.ryhma(QStringLiteral("eb:MessageData"));
    k.elementti(QStringLiteral("eb:MessageId"), rivit.viestiId);
    // MessageData is still open here, because the time stamp belongs in it beside the message id.
    kehyksenLoppu(k, rivit);
}

void finv_SoapKehys(FinvoiceKirjoitin &k, const SoapKehys &kehys, FvAsetukset asetukset)
{
    // Only the party ids and the message id are set; the conversation, reference and schema lines
    // keep the defaults of KehyksenRivit.
    KehyksenRivit rivit;
    rivit.lahettaja = fe_fv(kehys.lahettaja, 35, 2, asetukset);
    rivit.lahettajanValittaja = fe_fv(kehys.lahettajanValittaja, 35, 2, asetukset);
    rivit.vastaanottaja = fe_fv(kehys.vastaanottaja, 35, 2, asetukset);
    rivit.vastaanottajanValittaja = fe_fv(kehys.vastaanottajanValittaja, 35, 2, asetukset);
    rivit.viestiId = fe_fv(kehys.viestiId, 48, 2, asetukset);
    kirjoitaKehys(k, rivit);
}

// Default lines are enough, as the tail reads only the reference and schema fields, which
// finv_SoapKehys leaves at their defaults too. The caller must have the same four groups open as
// kehyksenLoppu needs.
void fv1(FinvoiceKirjoitin &k) { kehyksenLoppu(k, KehyksenRivit()); }

}  // namespace FinvoiceYhteiset
