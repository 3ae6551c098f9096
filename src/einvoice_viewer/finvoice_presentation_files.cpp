#include "einvoice_viewer/finvoice_presentation_files.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QFile>

// The files are compiled into the program library; a static library registers them on first use
// (outside any namespace, as the resource macro requires).
static void alustaFinvoiceEsitysResurssit()
{
    Q_INIT_RESOURCE(finvoice_presentation);
}

namespace FinvoiceKatselu {

namespace {

// The resources are kept in UTF-8 with LF line ends in the source tree; the written files get the
// encoding and the line ends the browser and the older viewers expect.
QByteArray esitysResurssi(const QString &nimi)
{
    static const bool alustettu = [] {
        alustaFinvoiceEsitysResurssit();
        return true;
    }();
    (void)alustettu;
    QFile f(QStringLiteral(":/finvoice/") + nimi);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void kirjoitaEsitystiedosto(const QVariant &hakemisto2, const QVariant &tapa, Esitystiedosto tiedosto)
{
    const QString hakemisto = hakemisto2.toString();
    const QString polku = finv_EsitystiedostonPolku(hakemisto, tiedosto);
    if (tapa.toString() != QLatin1String("2") && VareZevYht2::fe_OnkoTiedosto(polku))
        return;
    if (!VareZevYht2::fe_OnkoHakemisto(hakemisto.trimmed())) {
        QString luotava = hakemisto.trimmed();
        if (!VareZevYht2::fe_LuoHakemisto(luotava))
            platform::forms::MsgBox(QStringLiteral("Hakemiston ") + hakemisto + QStringLiteral(" luonti ei onnistunut"),
                                    platform::forms::vbOKOnly, QStringLiteral("Hakemiston luonti ei onnistunut"));
    }
    // A file of the name in another letter case is replaced where it stands.
    platform::text::writeFileAtomic(VareZevYht2::foundPath(polku), finv_EsitystiedostonTavut(tiedosto));
}

}  // namespace

QString finv_EsitystiedostonNimi(Esitystiedosto tiedosto)
{
    switch (tiedosto) {
    case Esitystiedosto::Dtd:
        return QStringLiteral("Finvoice.dtd");
    case Esitystiedosto::Xsl:
        return QStringLiteral("Finvoice.xsl");
    case Esitystiedosto::Css:
        break;
    }
    return QStringLiteral("Finvoice.css");
}

QByteArray finv_EsitystiedostonTavut(Esitystiedosto tiedosto)
{
    const QString teksti = QString::fromUtf8(esitysResurssi(finv_EsitystiedostonNimi(tiedosto)));
    QString crlf = teksti;
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (tiedosto == Esitystiedosto::Xsl)
        return platform::text::encode(crlf, platform::text::Codec::Iso885915);
    return crlf.toLatin1();
}

QString finv_EsitystiedostonPolku(const QString &hakemisto, Esitystiedosto tiedosto)
{
    QString kansio = hakemisto.trimmed();
    if (!kansio.endsWith(u'/'))
        kansio += u'/';
    return kansio + finv_EsitystiedostonNimi(tiedosto);
}

void LuoDTD(const QVariant &hakemisto2, const QVariant &tapa)
{
    VareZevYht2::trap({8506, QStringLiteral("frmFinvoiceKatselu"), QStringLiteral("LuoDTD")}, {},
                      [&] { kirjoitaEsitystiedosto(hakemisto2, tapa, Esitystiedosto::Dtd); });
}

void LuoXSL(const QVariant &hakemisto2, const QVariant &tapa)
{
    kirjoitaEsitystiedosto(hakemisto2, tapa, Esitystiedosto::Xsl);
}

void LuoCSS(const QVariant &hakemisto2, const QVariant &tapa)
{
    kirjoitaEsitystiedosto(hakemisto2, tapa, Esitystiedosto::Css);
}

}  // namespace FinvoiceKatselu
