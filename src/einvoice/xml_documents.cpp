/*
 * Splits a file into the XML documents that stand in it one after another and builds a tree of
 * each. finv_JasennaXml decodes the bytes once, then calls Lukija::lue at the start of each
 * document; lue returns where that document ended, and the next call begins there. Both work on
 * the same XmlJasennys: finished documents are appended to it, and the first fault is recorded in
 * it and ends the reading. Offsets and line numbers are carried along so that they refer to the
 * whole file.
 */
#include "einvoice/xml_documents.h"

#include "platform/text/codepages.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace FinvoiceYhteiset {

// The name must match as written, prefix and letter case included. A missing attribute gives a
// null string.
QString XmlSolmu::attribuutti(const QString &nimi) const
{
    for (const auto &[n, arvo] : attribuutit)
        if (n == nimi)
            return arvo;
    return {};
}

// Only the local name is compared, so any prefix and any namespace will do.
bool XmlAsiakirja::kuori() const
{
    return juuri.paikallinen.compare(QLatin1String("Envelope"), Qt::CaseInsensitive) == 0;
}

namespace {

QString xmlTekstiksi(const QByteArray &tavut)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error too. The
    // encoding named in the declaration is not consulted: a lone E4 byte before an ASCII letter is
    // invalid UTF-8 and sends the whole text to ISO-8859-15.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString teksti = utf8.decode(tavut);
    if (!utf8.hasError())
        return teksti;
    return platform::text::decode(tavut, platform::text::Codec::Iso885915);
}

bool xmlVali(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The namespace bindings in force: each open element's own declarations over its parent's.
class Nimiavaruudet {
public:
    // Pushes a map for every element, even one that declares nothing, so that each sulje removes
    // exactly its own. The default namespace is kept under the empty key; "xmlns:eb" is stored as
    // "eb".
    void avaa(const QList<QPair<QString, QString>> &attribuutit)
    {
        QHash<QString, QString> sidokset = m_pino.isEmpty() ? QHash<QString, QString>() : m_pino.last();
        for (const auto &[nimi, arvo] : attribuutit) {
            if (nimi == QLatin1String("xmlns"))
                sidokset.insert(QString(), arvo);
            else if (nimi.startsWith(QLatin1String("xmlns:")))
                sidokset.insert(nimi.mid(6), arvo);
        }
        m_pino.append(sidokset);
    }
    void sulje() { m_pino.removeLast(); }
    // Needs at least one open element. An unbound prefix gives an empty string.
    QString uri(const QString &nimi) const
    {
        const qsizetype kaksoispiste = nimi.indexOf(u':');
        return m_pino.last().value(kaksoispiste < 0 ? QString() : nimi.left(kaksoispiste));
    }

private:
    QList<QHash<QString, QString>> m_pino;
};

class Lukija {
public:
    Lukija(const QString &teksti, XmlJasennys &tulos) : teksti(teksti), tulos(tulos) {}

    // Reads the one document that begins at `alku`; the position after it, or -1 after a fault.
    qsizetype lue(qsizetype alku, int riviAlussa);

private:
    // Returns -1 so that a caller can record the fault and leave in one statement.
    qsizetype virhe(const QString &syy, int rivi)
    {
        tulos.virhe = syy;
        tulos.virheRivi = rivi;
        return -1;
    }

    const QString &teksti;
    XmlJasennys &tulos;
};

qsizetype Lukija::lue(qsizetype alku, int riviAlussa)
{
    QXmlStreamReader lukija(QStringView(teksti).mid(alku).toString());
    // With namespace processing off, names keep their prefixes and xmlns declarations stay among
    // the attributes. Nimiavaruudet resolves the prefixes instead.
    lukija.setNamespaceProcessing(false);
    XmlAsiakirja asiakirja;
    asiakirja.rivi = riviAlussa;
    QList<XmlSolmu> pino;
    Nimiavaruudet nimiavaruudet;
    while (!lukija.atEnd()) {
        const QXmlStreamReader::TokenType tyyppi = lukija.readNext();
        const int rivi = riviAlussa + int(lukija.lineNumber()) - 1;
        switch (tyyppi) {
        // The sixth character must be white space, or "<?xml-stylesheet" would pass for a
        // declaration.
        case QXmlStreamReader::StartDocument:
            // Also reported for a document without a declaration.
            asiakirja.julistus = QStringView(teksti).mid(alku, 6).startsWith(QLatin1String("<?xml"))
                                 && xmlVali(teksti.at(alku + 5));
            asiakirja.merkisto = lukija.documentEncoding().toString();
            break;
        case QXmlStreamReader::DTD:
            return virhe(QStringLiteral("Asiakirjatyypin määrittely (DOCTYPE) ei ole sallittu."), rivi);
        case QXmlStreamReader::EntityReference:
            return virhe(QStringLiteral("Tuntematon entiteetti &") + lukija.name().toString() + u';', rivi);
        case QXmlStreamReader::Comment:
            // An empty stack means the root has not begun; comments inside the root are dropped.
            if (pino.isEmpty())
                asiakirja.esiosat.append({true, {}, lukija.text().toString()});
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (pino.isEmpty())
                asiakirja.esiosat.append(
                    {false, lukija.processingInstructionTarget().toString(), lukija.processingInstructionData().toString()});
            break;
        case QXmlStreamReader::StartElement: {
            // Tested before the push, so 64 nested levels pass and the 65th is refused.
            if (pino.size() >= kXmlSuurinSyvyys)
                return virhe(QStringLiteral("Elementtejä on sisäkkäin yli %1 tasoa.").arg(kXmlSuurinSyvyys), rivi);
            XmlSolmu s;
            s.nimi = lukija.qualifiedName().toString();
            // Without a colon indexOf gives -1, and mid(0) keeps the whole name.
            s.paikallinen = s.nimi.mid(s.nimi.indexOf(u':') + 1);
            for (const QXmlStreamAttribute &a : lukija.attributes())
                s.attribuutit.append({a.qualifiedName().toString(), a.value().toString()});
            // Must come before the lookup below, since an element's own declarations already apply
            // to its own prefix.
            nimiavaruudet.avaa(s.attribuutit);
            s.nimiavaruus = nimiavaruudet.uri(s.nimi);
            s.rivi = rivi;
            // The reader reports "<x/>" and "<x></x>" alike as a start and an end, so the source
            // text just before the current position tells them apart.
            const qsizetype loppu = alku + lukija.characterOffset();
            s.itsesulkeutuva = loppu >= 2 && QStringView(teksti).mid(loppu - 2, 2) == QLatin1String("/>");
            pino.append(s);
            break;
        }
        case QXmlStreamReader::Characters:
            // Text may arrive in several pieces, between child elements too, and is therefore
            // appended.
            if (!pino.isEmpty())
                pino.last().teksti += lukija.text();
            break;
        case QXmlStreamReader::EndElement: {
            nimiavaruudet.sulje();
            XmlSolmu valmis = pino.takeLast();
            if (!pino.isEmpty()) {
                // Children are stored by value, so an element joins its parent only when complete;
                // a copy made earlier would miss its later content.
                pino.last().lapset.append(valmis);
                break;
            }
            asiakirja.juuri = valmis;
            // Only a document whose root has closed reaches the result. Returning here keeps the
            // reader from meeting the next document, which it would treat as an error.
            tulos.asiakirjat.append(asiakirja);
            return alku + lukija.characterOffset();
        }
        case QXmlStreamReader::Invalid:
            return virhe(QStringLiteral("XML-virhe: ") + lukija.errorString(), rivi);
        default:
            break;
        }
    }
    return virhe(QStringLiteral("XML-virhe: asiakirja päättyy kesken."), riviAlussa + int(lukija.lineNumber()) - 1);
}

XmlJasennys liianSuuri()
{
    XmlJasennys tulos;
    // The size in this text must follow kXmlSuurinKoko if that changes.
    tulos.virhe = QStringLiteral("Tiedosto on suurempi kuin 20 Mt.");
    tulos.virheRivi = 1;
    return tulos;
}

}  // namespace

XmlJasennys finv_JasennaXml(const QByteArray &tavut)
{
    if (tavut.size() > kXmlSuurinKoko)
        return liianSuuri();
    XmlJasennys tulos;
    const QString teksti = xmlTekstiksi(tavut);
    Lukija lukija(teksti, tulos);
    qsizetype kohta = 0;
    int rivi = 1;
    while (true) {
        const qsizetype ohitettu = kohta;
        // White space is skipped first because the reader accepts an XML declaration only at the
        // very start of its input.
        while (kohta < teksti.size() && xmlVali(teksti.at(kohta)))
            ++kohta;
        rivi += int(QStringView(teksti).mid(ohitettu, kohta - ohitettu).count(u'\n'));
        // Also the normal end: an empty file gives no documents and no fault.
        if (kohta >= teksti.size())
            return tulos;
        const qsizetype loppu = lukija.lue(kohta, rivi);
        if (loppu < 0)
            return tulos;
        rivi += int(QStringView(teksti).mid(kohta, loppu - kohta).count(u'\n'));
        kohta = loppu;
    }
}

XmlJasennys finv_JasennaXmlTiedosto(const QString &polku)
{
    if (QFileInfo(polku).size() > kXmlSuurinKoko)
        return liianSuuri();
    QFile tiedosto(polku);
    if (!tiedosto.open(QIODevice::ReadOnly)) {
        XmlJasennys tulos;
        tulos.virhe = QStringLiteral("Tiedostoa ei voi lukea.");
        return tulos;
    }
    // Asks for one byte over the limit, so a file that has grown since the size check is still
    // refused by finv_JasennaXml.
    return finv_JasennaXml(tiedosto.read(kXmlSuurinKoko + 1));
}

}  // namespace FinvoiceYhteiset
