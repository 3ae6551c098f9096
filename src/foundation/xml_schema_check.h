#pragma once
// Checking a document against a published schema inside the program, with libxml2: the schemas are
// compiled into the program as resources, and nothing is fetched from outside (no DTD, entity or
// remote schema). The Finvoice messages and the payment files are checked here.
#include <QByteArray>
#include <QString>

namespace VareZevYht2 {

// While one lives, libxml2 loads nothing from outside (no DTD, entity or remote schema) and prints
// nothing of its own on the console.
class XmlUlkoisetEstetty {
public:
    XmlUlkoisetEstetty();
    ~XmlUlkoisetEstetty();
    XmlUlkoisetEstetty(const XmlUlkoisetEstetty &) = delete;
    XmlUlkoisetEstetty &operator=(const XmlUlkoisetEstetty &) = delete;

private:
    void (*m_vanha)();  // the loader before, as a plain function pointer
};

// The schema's complaints about one document, each on its own line with its line number; empty when
// the document meets the schema. `skeema` is the resource path of the schema (":/…/x.xsd"); a schema
// that is missing or does not compile is a complaint.
QString xml_Skeemavirheet(const QByteArray &asiakirja, const QString &skeema);

}  // namespace VareZevYht2
