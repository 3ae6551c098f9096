#pragma once
// Reading the values of a bank's ReceiverInfo notice with the XML parser (xml_documents.h). The text
// may hold several documents one after another (a SOAP envelope before each message, or a compact
// file of two messages on one line); every document that is not an envelope is a message.
#include "einvoice/xml_documents.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace FinvoiceYhteiset {

inline constexpr qint64 kRiSuurinKoko = kXmlSuurinKoko;
inline constexpr int kRiSuurinSyvyys = kXmlSuurinSyvyys;

// One element of a message: its local name, its SellerInvoiceIdentifierType attribute, its own
// text, the line it starts on (counted in the whole text, from 1) and whether it holds elements.
struct RiElementti {
    QString nimi;
    QString tyyppi;
    QString arvo;
    int rivi = 0;
    bool sisaltaaElementteja = false;
};

// One message: its elements in document order.
struct RiViesti {
    QList<RiElementti> elementit;
    int rivi = 0;
};

struct RiJasennys {
    QList<RiViesti> viestit;
    QString virhe;      // empty when the whole text parsed
    int virheRivi = 0;  // the line of the fault in the whole text
    bool ok() const { return virhe.isEmpty(); }
};

// The messages of the text. The bytes are read as UTF-8 when they are valid UTF-8, else as
// ISO-8859-15. One fault anywhere makes the whole text faulty (its messages are still listed).
RiJasennys finv_JasennaReceiverInfo(const QByteArray &tavut);
// The same for a file; a file above the size limit is refused without being read.
RiJasennys finv_JasennaReceiverInfoTiedosto(const QString &polku);

// The values the reader applies, each from its own message (element names compared ignoring case).
struct RiArvot {
    bool receiverInfo = false;  // some MessageTypeCode is RECEIVERINFO
    QString lahettajanOsoite;   // the first InvoiceSenderAddress, every space removed
    QString asiakasnumero;      // the first SellerInvoiceIdentifier without a type or of type 09, 08, 99
    QString vastaanottajanOsoite;  // the last InvoiceRecipientAddress
    QString valittaja;             // the last InvoiceRecipientIntermediatorAddress
    QString palvelukoodi;          // the last BuyerServiceCode
    QString toiminto;              // the last MessageActionCode
    int osoiteRivi = 0;
    int valittajaRivi = 0;
    bool osoiteSisaltaaElementteja = false;
    bool valittajaSisaltaaElementteja = false;
};
RiArvot finv_ReceiverInfonArvot(const RiViesti &viesti);

// Why the routing of the values may not be written (the schema's limits; "+" separates the parts
// of the stored routing): a Finnish text and the line, or an empty text when it may.
struct RiReititysvirhe {
    QString teksti;
    int rivi = 0;
};
RiReititysvirhe finv_ReitityksenVirhe(const RiArvot &arvot);

}  // namespace FinvoiceYhteiset
