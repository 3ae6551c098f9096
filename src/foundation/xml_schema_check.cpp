/*
 * Validates an XML document in memory against a schema file with libxml2 and returns the findings
 * as text, empty when the document is valid. A guard object first blocks external entities and
 * mutes the library's general error output; under it the schema is taken from a cache or compiled,
 * the document parsed, and the validation errors collected as lines.
 */
#include "foundation/xml_schema_check.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

namespace VareZevYht2 {

namespace {

xmlParserInputPtr eiUlkoisia(const char *, const char *, xmlParserCtxtPtr)
{
    return nullptr;
}

void vaienna(void *, const char *, ...) {}

// The error handler's argument as this libxml2 version declares it (const from 2.12 on).
template <typename F>
struct SkeemaVirheenTyyppi;
// Picks the second parameter out of the handler's pointer type, so skeemaKeraaVirhe compiles with
// either declaration.
template <typename R, typename K, typename V>
struct SkeemaVirheenTyyppi<R (*)(K, V)> {
    using tyyppi = V;
};

void skeemaKeraaVirhe(void *kohde, SkeemaVirheenTyyppi<xmlStructuredErrorFunc>::tyyppi virhe)
{
    auto *virheet = static_cast<QStringList *>(kohde);
    if (!virhe || !virhe->message)
        return;
    // Gives lines such as "rivi 12: ..."; trimming drops the line feed that ends libxml2's
    // messages.
    virheet->append(QStringLiteral("rivi %1: %2").arg(virhe->line).arg(QString::fromUtf8(virhe->message).trimmed()));
}

// The compiled schemas, kept for the program's life; a schema that does not compile is null.
xmlSchemaPtr skeema(const QString &polku)
{
    static QMutex lukko;
    static QHash<QString, xmlSchemaPtr> skeemat;
    // Held during the compiling too, so two threads asking for the same schema compile it once.
    const QMutexLocker lukittu(&lukko);
    const auto loydetty = skeemat.constFind(polku);
    if (loydetty != skeemat.cend())
        return *loydetty;
    xmlSchemaPtr tulos = nullptr;
    QFile f(polku);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray tavut = f.readAll();
        // The context reads straight from these bytes, so they must outlive xmlSchemaParse.
        xmlSchemaParserCtxtPtr j = xmlSchemaNewMemParserCtxt(tavut.constData(), static_cast<int>(tavut.size()));
        if (j) {
            QStringList ohitettavat;
            xmlSchemaSetParserStructuredErrors(j, skeemaKeraaVirhe, &ohitettavat);
            tulos = xmlSchemaParse(j);
            xmlSchemaFreeParserCtxt(j);
        }
    }
    // A null is stored as well: a schema that failed once is not tried again while the program
    // runs.
    skeemat.insert(polku, tulos);
    return tulos;
}

}  // namespace

XmlUlkoisetEstetty::XmlUlkoisetEstetty() : m_vanha(reinterpret_cast<void (*)()>(xmlGetExternalEntityLoader()))
{
    // The loader is one setting for the whole process, hence the old one is kept for the
    // destructor.
    xmlSetExternalEntityLoader(eiUlkoisia);
    xmlSetGenericErrorFunc(nullptr, vaienna);
}

XmlUlkoisetEstetty::~XmlUlkoisetEstetty()
{
    xmlSetExternalEntityLoader(reinterpret_cast<xmlExternalEntityLoader>(m_vanha));
}

QString xml_Skeemavirheet(const QByteArray &asiakirja, const QString &polku)
{
    const XmlUlkoisetEstetty estetty;
    const xmlSchemaPtr s = skeema(polku);
    if (!s)
        return QStringLiteral("Skeemaa ") + QFileInfo(polku).fileName() + QStringLiteral(" ei ole.");
    QStringList virheet;
    xmlDocPtr doc = xmlReadMemory(asiakirja.constData(), static_cast<int>(asiakirja.size()), "asiakirja.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return QStringLiteral("Asiakirja ei ole kelvollista XML:ää.");
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    // Stays -1 when no validation context could be made; only 0 means valid.
    int tulos = -1;
    if (v) {
        xmlSchemaSetValidStructuredErrors(v, skeemaKeraaVirhe, &virheet);
        tulos = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
    }
    xmlFreeDoc(doc);
    if (tulos == 0)
        return {};
    // An empty result would read as valid, so a failure without messages gets a text of its own.
    if (virheet.isEmpty())
        virheet << QStringLiteral("Skeematarkistus ei onnistunut.");
    return virheet.join(u'\n');
}

}  // namespace VareZevYht2
