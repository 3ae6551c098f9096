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

// The whole frame: its head up to the message id, then fv1.
void finv_SoapKehys(FinvoiceKirjoitin &kirjoitin, const SoapKehys &kehys, FvAsetukset asetukset = {});
// The frame from the time stamp to the end of the envelope.
void fv1(FinvoiceKirjoitin &kirjoitin);

}  // namespace FinvoiceYhteiset
