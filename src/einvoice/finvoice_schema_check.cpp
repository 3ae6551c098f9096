#include "einvoice/finvoice_schema_check.h"

#include "foundation/xml_schema_check.h"

// The schemas are compiled into the program library; a static library registers them on first use
// (outside any namespace, as the resource macro requires).
static void alustaFinvoiceSkeemat()
{
    Q_INIT_RESOURCE(finvoice_schemas);
}

namespace FinvoiceYhteiset {

QString finv_SkeemaJuurelle(const QString &juuri, const QString &versio)
{
    if (juuri == QLatin1String("Envelope"))
        return QStringLiteral("envelope.xsd");
    if (juuri == QLatin1String("Finvoice") && (versio == QLatin1String("2.01") || versio == QLatin1String("3.0")))
        return QStringLiteral("Finvoice") + versio + QStringLiteral(".xsd");
    return {};
}

QString finv_Skeemavirheet(const QByteArray &asiakirja, const QString &nimi)
{
    static const bool alustettu = [] {
        alustaFinvoiceSkeemat();
        return true;
    }();
    (void)alustettu;
    if (nimi.isEmpty())
        return QStringLiteral("Skeemaa ? ei ole.");
    return VareZevYht2::xml_Skeemavirheet(asiakirja, QStringLiteral(":/finvoice-xsd/") + nimi);
}

}  // namespace FinvoiceYhteiset
