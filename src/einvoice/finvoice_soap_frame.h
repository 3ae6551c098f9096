#pragma once
// The SOAP frame (an ebXML message header in a SOAP 1.1 envelope) that the banks' e-invoice channel
// expects in front of each message. The envelope is closed before the message begins. Its own
// writer, without an XML declaration: written as ASCII, other characters as references.
#include "einvoice/finvoice_text.h"

#include <QString>

namespace FinvoiceYhteiset {

class FinvoiceKirjoitin;

struct SoapKehys {
    QString lahettaja;                // txtfspid: the sender's address
    QString lahettajanValittaja;      // txtfipid: the sender's intermediator
    QString vastaanottaja;            // the receiver's address
    QString vastaanottajanValittaja;  // the receiver's intermediator
    QString viestiId;                 // the invoice number
};

// The published address of the Finvoice schema, named by an invoice's frame.
inline const QString kFinvoiceSkeema = QStringLiteral("http://www.pankkiyhdistys.fi/verkkolasku/finvoice/finvoice.xsd");

// The lines of a frame whose values stand as they are written (the caller applied its value rule).
// The invoice's frame fills the party ids and the message id; the notices and proposals fill the rest too.
struct KehyksenRivit {
    QString lahettaja, lahettajanValittaja, vastaanottaja, vastaanottajanValittaja;
    QString keskustelu = QStringLiteral("nnnnn");  // eb:ConversationId; "" writes the element empty
    QString viestiId;
    QString viite = QStringLiteral("Finvoice");  // eb:Reference's eb:id and xlink:href
    QString viitteenOsoite = QStringLiteral("20020209-133003");
    QString skeemaElementti = QStringLiteral("eb:Schema");  // the element naming the message's schema
    QString skeema = kFinvoiceSkeema;
};
void kirjoitaKehys(FinvoiceKirjoitin &kirjoitin, const KehyksenRivit &rivit);

// The whole frame of an invoice: its head up to the message id, then fv1.
void finv_SoapKehys(FinvoiceKirjoitin &kirjoitin, const SoapKehys &kehys, FvAsetukset asetukset = {});
// The invoice frame from the time stamp to the end of the envelope.
void fv1(FinvoiceKirjoitin &kirjoitin);

}  // namespace FinvoiceYhteiset
