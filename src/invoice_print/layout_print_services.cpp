/*
 * Passes font and constant text calls on to the report engine and switches the current printer by
 * device name. The first switch stores the name of the printer in use, and an empty name later
 * leads back to it until unohdaEnsimmainenTulostin() clears the store.
 */
#include "invoice_print/layout_print_services.h"

#include "foundation/session_globals.h"
#include "foundation/printer_fonts.h"
#include "report_engine/print_utilities.h"
#include "platform/printer/printers.h"

#include <optional>

namespace LsTulosta {

namespace {

// One value for the whole process; an unset optional means that no printer has been chosen yet.
std::optional<QString> &ensimmainenTulostin()
{
    static std::optional<QString> nimi;
    return nimi;
}

}  // namespace

void asetaLomakkeenPerusfontti()
{
    QmvGlobaalit::AsetaPerusfontti();
}

void asetaLomakkeenFontti(const QString &spec)
{
    QmvGlobaalit::AsetaFontti(spec);
}

void tulostaLomakkeenVakioteksti(const QString &teksti, const QString &lihavointiPois)
{
    QmvGlobaalit::TulostaVakioteksti(teksti, lihavointiPois);
}

void valitseLomakkeenTulostin(const QString &laite)
{
    // Has to run before the switch, while the current printer is still the original one.
    if (!ensimmainenTulostin())
        ensimmainenTulostin() = printer::current().deviceName();
    const QString nimi = laite.isEmpty() ? *ensimmainenTulostin() : laite;
    if (nimi.isEmpty() || nimi.compare(printer::defaultPrinterName(), Qt::CaseInsensitive) == 0)
        printer::selectDefaultPrinter();
    else
        printer::selectPrinter(nimi);
    // Fetched after the selection, so that the settings go to the newly chosen printer.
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
