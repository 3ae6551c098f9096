/*
 * Turns the bytes of one Finvoice message into an HTML page with libxml2 and libxslt, or gives the
 * reason for refusing it. The bytes are checked first, then the parsed tree, and only a message
 * that passes both reaches the stylesheet, which runs with file and network access forbidden. A
 * refusal travels as text in virhe: empty means that all is well so far, and the first text set
 * ends the work. The function that writes the page to disk wraps the same transformation in
 * reading, an atomic write and a message box.
 */
#include "einvoice_viewer/finvoice_page.h"

#include "einvoice_viewer/finvoice_presentation_files.h"
#include "foundation/xml_schema_check.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace FinvoiceKatselu {

namespace {

// These deleters let the early returns of the transformation release whatever was built so far.
// unique_ptr calls them only for a non-null pointer.
struct XmlDocPoisto {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct XslPoisto {
    void operator()(xsltStylesheetPtr s) const { xsltFreeStylesheet(s); }
};
struct XslKontekstiPoisto {
    void operator()(xsltTransformContextPtr c) const { xsltFreeTransformContext(c); }
};
struct XslSuojausPoisto {
    void operator()(xsltSecurityPrefsPtr p) const { xsltFreeSecurityPrefs(p); }
};
using XmlDoc = std::unique_ptr<xmlDoc, XmlDocPoisto>;

void vaiennaVirheet(void *, const char *, ...) {}

// Nothing is ever loaded from outside the message: no DTD, no entity, no document; neither libxml2
// nor libxslt prints anything.
class UlkoisetEstetty {
public:
    // The handler is set for libxslt as a whole and is not put back when the object goes.
    UlkoisetEstetty() { xsltSetGenericErrorFunc(nullptr, vaiennaVirheet); }

private:
    VareZevYht2::XmlUlkoisetEstetty m_xml;
};

// The prolog's document type declaration and entity declarations, read from the bytes before
// the parser sees them.
QString tarkistaEsiosa(const QByteArray &viesti)
{
    // Tested first, which also keeps the size within the int that jasenna hands to the parser. A
    // message of exactly 20971520 bytes still passes.
    if (viesti.size() > kSivunSuurinViesti)
        return QStringLiteral("tiedosto on suurempi kuin 20 Mt.");
    // The whole message is searched, so the text is refused inside a comment or a CDATA section
    // too.
    if (viesti.toUpper().contains("<!ENTITY"))
        return QStringLiteral("tiedostossa on entiteetin määrittely.");
    const qsizetype alku = viesti.toUpper().indexOf("<!DOCTYPE");
    if (alku < 0)
        return {};
    char lainaus = 0;
    // Starts after the 9 characters of the keyword and skips quoted text, where a bracket neither
    // opens nor ends anything. With SYSTEM "a>b.dtd"> the first ">" is passed over and the second
    // ends the scan as accepted.
    for (qsizetype i = alku + 9; i < viesti.size(); ++i) {
        const char c = viesti.at(i);
        if (lainaus) {
            if (c == lainaus)
                lainaus = 0;
        } else if (c == '"' || c == '\'') {
            lainaus = c;
        } else if (c == '[') {
            return QStringLiteral("asiakirjatyypin määrittelyssä on sisäisiä määrittelyjä.");
        } else if (c == '>') {
            return {};
        }
    }
    return QStringLiteral("asiakirjatyypin määrittely päättyy kesken.");
}

// The tree's depth and entity references, walked without recursion.
QString tarkistaPuu(xmlNodePtr juuri)
{
    // The root is level 1, so with the limit of 64 an element on level 65 is refused.
    int syvyys = 1;
    xmlNodePtr n = juuri;
    while (n) {
        // References are still nodes of their own here because jasenna parses without
        // XML_PARSE_NOENT.
        if (n->type == XML_ENTITY_REF_NODE || n->type == XML_ENTITY_NODE || n->type == XML_ENTITY_DECL)
            return QStringLiteral("tiedostossa on entiteettiviittaus.");
        if (n->type == XML_ELEMENT_NODE && syvyys > kSivunSuurinSyvyys)
            return QStringLiteral("elementtejä on sisäkkäin yli %1 tasoa.").arg(kSivunSuurinSyvyys);
        if (n->children && n->type == XML_ELEMENT_NODE) {
            n = n->children;
            ++syvyys;
            continue;
        }
        // Climbs to the nearest node with a next sibling, taking one off syvyys for each level
        // left. Stopping at juuri keeps the walk from going on to what follows the root, such as a
        // closing comment.
        while (n && !n->next && n != juuri) {
            n = n->parent;
            --syvyys;
        }
        if (!n || n == juuri)
            break;
        n = n->next;
    }
    return {};
}

// Gives null and fills virhe when the text is not well-formed XML. On success virhe is left as it
// was, so a caller's empty text goes on meaning success.
XmlDoc jasenna(const QByteArray &tavut, const char *nimi, QString &virhe)
{
    // Without this an error left by an earlier parse could be reported for this text.
    xmlResetLastError();
    XmlDoc doc(xmlReadMemory(tavut.constData(), int(tavut.size()), nimi, nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError *e = xmlGetLastError();
        virhe = e && e->message ? QStringLiteral("XML-virhe rivillä %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                                : QStringLiteral("XML-virhe.");
    }
    return doc;
}

}  // namespace

FinvoiceSivu finv_MuunnaSivuksiTyylilla(const QByteArray &viesti, const QByteArray &tyylisivu)
{
    FinvoiceSivu sivu;
    sivu.virhe = tarkistaEsiosa(viesti);
    if (!sivu.ok())
        return sivu;
    xmlInitParser();
    UlkoisetEstetty estetty;
    XmlDoc doc = jasenna(viesti, "finvoice.xml", sivu.virhe);
    if (!doc)
        return sivu;
    // Repeats the byte check on what the parser built, which also covers encodings such as UTF-16
    // where the byte patterns do not match. A document type line that only names a file gives an
    // intSubset without children and passes.
    if (doc->intSubset && doc->intSubset->children) {
        sivu.virhe = QStringLiteral("asiakirjatyypin määrittelyssä on sisäisiä määrittelyjä.");
        return sivu;
    }
    xmlNodePtr juuri = xmlDocGetRootElement(doc.get());
    // The name is compared without any namespace prefix, and letter case counts.
    if (!juuri || xmlStrcmp(juuri->name, BAD_CAST "Finvoice") != 0) {
        sivu.virhe = QStringLiteral("tiedosto ei ole Finvoice-lasku.");
        return sivu;
    }
    sivu.virhe = tarkistaPuu(juuri);
    if (!sivu.ok())
        return sivu;

    QString tyylinVirhe;
    XmlDoc tyyliDoc = jasenna(tyylisivu, "Finvoice.xsl", tyylinVirhe);
    // On success the stylesheet takes over the document and frees it with itself, hence the
    // release below. On failure tyyliDoc still owns the document and frees it.
    std::unique_ptr<xsltStylesheet, XslPoisto> tyyli(tyyliDoc ? xsltParseStylesheetDoc(tyyliDoc.get()) : nullptr);
    if (!tyyli) {
        sivu.virhe = QStringLiteral("esitystyylin virhe. ") + tyylinVirhe;
        return sivu;
    }
    tyyliDoc.release();  // the stylesheet owns it now
    // The page is written in UTF-8 whatever the message's encoding; the serializer writes the
    // matching meta line.
    xmlFree(const_cast<xmlChar *>(tyyli->encoding));
    // The text must come from libxml2's allocator, because xsltFreeStylesheet frees this field.
    tyyli->encoding = xmlStrdup(BAD_CAST "UTF-8");

    // Declared before the context so that it is destroyed after it: the context only points to
    // these preferences.
    std::unique_ptr<xsltSecurityPrefs, XslSuojausPoisto> suojaus(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(suojaus.get(), o, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, XslKontekstiPoisto> konteksti(xsltNewTransformContext(tyyli.get(), doc.get()));
    if (!konteksti || xsltSetCtxtSecurityPrefs(suojaus.get(), konteksti.get()) != 0) {
        sivu.virhe = QStringLiteral("muunnosta ei voi aloittaa.");
        return sivu;
    }
    XmlDoc tulos(xsltApplyStylesheetUser(tyyli.get(), doc.get(), nullptr, nullptr, nullptr, konteksti.get()));
    // A result can exist although the run was stopped, for example by an xsl:message with
    // terminate="yes", so the state is checked as well.
    if (!tulos || konteksti->state != XSLT_STATE_OK) {
        sivu.virhe = QStringLiteral("muunnos ei onnistunut.");
        return sivu;
    }
    xmlChar *html = nullptr;
    int pituus = 0;
    // An empty result document gives success with a null text, which is counted as a failure here.
    if (xsltSaveResultToString(&html, &pituus, tulos.get(), tyyli.get()) != 0 || !html) {
        sivu.virhe = QStringLiteral("sivua ei voi muodostaa.");
        return sivu;
    }
    sivu.html = QByteArray(reinterpret_cast<const char *>(html), pituus);
    xmlFree(html);
    return sivu;
}

FinvoiceSivu finv_MuunnaSivuksi(const QByteArray &viesti)
{
    // The stylesheet comes from the program's resources, so a Finvoice.xsl edited in the work
    // folder does not change this page.
    return finv_MuunnaSivuksiTyylilla(viesti, finv_EsitystiedostonTavut(Esitystiedosto::Xsl));
}

bool finv_KirjoitaFinvoiceSivu(const QString &viestiPolku, const QString &sivuPolku)
{
    FinvoiceSivu sivu;
    QFile f(viestiPolku);
    // The size is asked before opening so that too large a file is never read into memory. A
    // missing file has size 0 and is caught by the failing open.
    if (QFileInfo(viestiPolku).size() > kSivunSuurinViesti)
        sivu.virhe = QStringLiteral("tiedosto on suurempi kuin 20 Mt.");
    else if (!f.open(QIODevice::ReadOnly))
        sivu.virhe = QStringLiteral("tiedostoa ei voi lukea.");
    else
        sivu = finv_MuunnaSivuksi(f.readAll());
    // A failed write sets virhe and falls through, so it ends in the same message box as a refused
    // message.
    if (sivu.ok()) {
        try {
            platform::text::writeFileAtomic(sivuPolku, sivu.html);
            return true;
        } catch (const platform::VbError &e) {
            sivu.virhe = QStringLiteral("sivua ei voi kirjoittaa (") + e.description() + u')';
        }
    }
    platform::forms::MsgBox(QStringLiteral("Finvoice-laskua ") + viestiPolku + QStringLiteral(" ei voi näyttää: ") + sivu.virhe,
                            platform::forms::vbOKOnly | platform::forms::vbExclamation, QStringLiteral("Finvoice-lasku"));
    return false;
}

}  // namespace FinvoiceKatselu
