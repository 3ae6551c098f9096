#include "invoice_print/layout_print_services.h"

#include "app/globals.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/printer/printers.h"

#include <optional>

namespace LsTulosta {

namespace {

std::optional<QString> &ensimmainenTulostin()
{
    static std::optional<QString> nimi;
    return nimi;
}

QString fonttitaulunArvo(const QString &avain, int rivi)
{
    return VareZevYht2::fe_LueAsetus(QmvAloitus::gTyoHakemisto + QStringLiteral("fontit.oma"), QString(),
                                     QStringLiteral("%1(%2)").arg(avain).arg(rivi));
}

void asetaFonttitaulunRivi(printer::Printer &p, int rivi)
{
    const QString nimi = fonttitaulunArvo(QStringLiteral("txtFontName"), rivi);
    if (!nimi.trimmed().isEmpty()) {
        p.setFontName(nimi);
        p.setFontBold(false);
    }
    const double koko = VareZevYht2::fe_yleisval(fonttitaulunArvo(QStringLiteral("txtFontSize"), rivi));
    if (koko > 0)
        p.setFontSize(koko);
    if (fonttitaulunArvo(QStringLiteral("chkFontBold"), rivi) == QLatin1String("1"))
        p.setFontBold(true);
    if (fonttitaulunArvo(QStringLiteral("chkFontItalic"), rivi) == QLatin1String("1"))
        p.setFontItalic(true);
}

}  // namespace

void asetaLomakkeenPerusfontti()
{
    printer::Printer &p = printer::current();
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setFontItalic(false);
    if (!fonttitaulunArvo(QStringLiteral("txtFontName"), 1).trimmed().isEmpty())
        asetaFonttitaulunRivi(p, 1);
}

void asetaLomakkeenFontti(const QString &spec)
{
    asetaLomakkeenPerusfontti();
    if (spec.isEmpty())
        return;
    printer::Printer &p = printer::current();
    int rivi = 1;
    if (spec == QLatin1String("otsikko")) {
        rivi = 0;
        p.setFontSize(14);
        p.setFontBold(true);
    } else if (spec != QLatin1String("normaali")) {
        bool luku = false;
        const int n = spec.trimmed().toInt(&luku);
        if (luku)
            rivi = n + 1;
    }
    asetaFonttitaulunRivi(p, rivi);
}

void tulostaLomakkeenVakioteksti(const QString &teksti, const QString &lihavointiPois)
{
    printer::Printer &p = printer::current();
    QString tulostettava = teksti;
    if (teksti.contains(u']')) {
        const qsizetype alku = teksti.indexOf(u'[');
        const qsizetype loppu = teksti.indexOf(u']', alku + 1);
        asetaLomakkeenFontti(alku >= 0 && loppu > alku ? teksti.mid(alku + 1, loppu - alku - 1) : QString());
        tulostettava = alku >= 0 ? teksti.left(alku) : teksti;
    }
    p.setFontBold(lihavointiPois != QLatin1String("2"));
    p.print(tulostettava, true);
    p.setFontBold(false);
}

void valitseLomakkeenTulostin(const QString &laite)
{
    if (!ensimmainenTulostin())
        ensimmainenTulostin() = printer::current().deviceName();
    const QString nimi = laite.isEmpty() ? *ensimmainenTulostin() : laite;
    if (nimi.isEmpty() || nimi.compare(printer::defaultPrinterName(), Qt::CaseInsensitive) == 0)
        printer::selectDefaultPrinter();
    else
        printer::selectPrinter(nimi);
    printer::Printer &p = printer::current();
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontTransparent(false);
}

QString ensimmaisenTulostimenNimi()
{
    return ensimmainenTulostin() ? *ensimmainenTulostin() : printer::current().deviceName();
}

void unohdaEnsimmainenTulostin()
{
    ensimmainenTulostin().reset();
}

}  // namespace LsTulosta
