/*
 * Builds an XML message in m_teksti through m_xml, one line per call. Start and empty tags stay
 * open inside the stream writer while attributes are added, and the next characters written close
 * them. The methods therefore go in a fixed order: tag, attributes, value if there is one, then
 * rivinLoppu. tavut turns the collected text into bytes at the end.
 */
#include "einvoice/finvoice_writer.h"

namespace FinvoiceYhteiset {

FinvoiceKirjoitin::FinvoiceKirjoitin() : m_xml(&m_teksti) {}

// Goes through m_xml, not straight into m_teksti: the writer may still hold a start tag open, and
// its ">" or "/>" has to come before the line end.
void FinvoiceKirjoitin::rivinLoppu() { m_xml.writeCharacters(QStringLiteral("\r\n")); }

void FinvoiceKirjoitin::attribuutit(Attribuutit attribuutit)
{
    for (const auto &[nimi, arvo] : attribuutit)
        m_xml.writeAttribute(nimi, arvo);
}

void FinvoiceKirjoitin::julistus(const QString &merkisto)
{
    // The encoding named here is only text; the caller must pass the matching codec to tavut.
    m_xml.writeProcessingInstruction(QStringLiteral("xml"),
                                     QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(merkisto));
    rivinLoppu();
}

void FinvoiceKirjoitin::kommentti(const QString &teksti)
{
    m_xml.writeComment(teksti);
    rivinLoppu();
}

void FinvoiceKirjoitin::kasittelyohje(const QString &kohde, const QString &tiedot)
{
    m_xml.writeProcessingInstruction(kohde, tiedot);
    rivinLoppu();
}

void FinvoiceKirjoitin::ryhma(const QString &nimi, Attribuutit attribuutit)
{
    m_xml.writeStartElement(nimi);
    // "this->" is needed because the parameter hides the method of the same name.
    this->attribuutit(attribuutit);
    rivinLoppu();
}

void FinvoiceKirjoitin::ryhmanLoppu()
{
    // Needs a group still open, so calls nest like the tags themselves.
    m_xml.writeEndElement();
    rivinLoppu();
}

void FinvoiceKirjoitin::elementti(const QString &nimi, const QString &arvo, Attribuutit attribuutit)
{
    m_xml.writeStartElement(nimi);
    this->attribuutit(attribuutit);
    m_xml.writeCharacters(arvo);  // also when empty: the start tag is closed, no "<x/>"
    m_xml.writeEndElement();
    rivinLoppu();
}

void FinvoiceKirjoitin::attribuuttielementti(const QString &nimi, Attribuutit attribuutit)
{
    m_xml.writeEmptyElement(nimi);
    this->attribuutit(attribuutit);
    rivinLoppu();
}

void FinvoiceKirjoitin::luetutAttribuutit(const AttribuuttiLista &attribuutit)
{
    for (const auto &[nimi, arvo] : attribuutit)
        m_xml.writeAttribute(nimi, arvo);
}

void FinvoiceKirjoitin::luettuRyhma(const QString &nimi, const AttribuuttiLista &attribuutit)
{
    m_xml.writeStartElement(nimi);
    luetutAttribuutit(attribuutit);
    rivinLoppu();
}

void FinvoiceKirjoitin::luettuElementti(const QString &nimi, const QString &arvo, const AttribuuttiLista &attribuutit)
{
    m_xml.writeStartElement(nimi);
    luetutAttribuutit(attribuutit);
    // Takes decoded text: "A & B" is written as "A &amp; B", while a value already escaped would
    // be escaped twice.
    m_xml.writeCharacters(arvo);
    m_xml.writeEndElement();
    rivinLoppu();
}

void FinvoiceKirjoitin::luettuAttribuuttielementti(const QString &nimi, const AttribuuttiLista &attribuutit)
{
    m_xml.writeEmptyElement(nimi);
    luetutAttribuutit(attribuutit);
    rivinLoppu();
}

QByteArray FinvoiceKirjoitin::tavut(platform::text::Codec merkisto) const
{
    // Encoding comes after the XML escaping, so the "&" of a character reference is not escaped
    // again.
    return platform::text::encode(m_teksti, merkisto, platform::text::Unencodable::XmlReference);
}

}  // namespace FinvoiceYhteiset
