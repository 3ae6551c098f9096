/*
 * Collects the current printer's properties as text lines, writes them to a file and opens that
 * file. A table pairs each property name with a function that reads it, and a loop calls these one
 * at a time, so that a failing property costs only its own line. Numbers, truth values and colours
 * pass through small formatters that fix their written form.
 */
#include "foundation/printer_settings_dump.h"

#include "foundation/error_reporter.h"
#include "foundation/notepad_opener.h"
#include "platform/printer/colors.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"

#include <functional>

namespace QmvGlobaalit {

namespace {

QString luku(double arvo)
{
    // Up to 15 significant digits without padding zeros, then a decimal comma whatever the
    // system's locale: 12.5 becomes "12,5".
    return QString::number(arvo, 'g', 15).replace(u'.', u',');
}

QString totuus(bool arvo)
{
    return arvo ? QStringLiteral("True") : QStringLiteral("False");
}

QString vari(const QColor &arvo)
{
    // The colour is written as one whole number, not as separate red, green and blue parts.
    return QString::number(printer::toVbColor(arvo));
}

}  // namespace

QStringList tulostimenAsetusrivit()
{
    const printer::Printer &p = printer::current();
    using Lukija = std::function<QString()>;
    // The table order is the order of the lines. Nothing is read while the table is built: each
    // function waits for the loop below, where its errors can be caught. They hold the printer by
    // reference, so they must not outlive this call.
    const QList<std::pair<const char *, Lukija>> ominaisuudet{
        {"Copies", [&] { return QString::number(p.copies()); }},
        {"CurrentX", [&] { return luku(p.currentX()); }},
        {"CurrentY", [&] { return luku(p.currentY()); }},
        {"DeviceName", [&] { return p.deviceName(); }},
        {"DrawMode", [&] { return QString::number(p.drawMode()); }},
        {"DrawStyle", [&] { return QString::number(p.drawStyle()); }},
        {"DrawWidth", [&] { return QString::number(p.drawWidth()); }},
        {"FillColor", [&] { return vari(p.fillColor()); }},
        {"FillStyle", [&] { return QString::number(p.fillStyle()); }},
        {"Font", [&] { return p.fontName(); }},
        {"FontBold", [&] { return totuus(p.fontBold()); }},
        {"FontCount", [&] { return QString::number(p.fontCount()); }},
        {"FontItalic", [&] { return totuus(p.fontItalic()); }},
        {"FontName", [&] { return p.fontName(); }},
        {"FontSize", [&] { return luku(p.fontSize()); }},
        {"FontStrikethru", [&] { return totuus(p.fontStrikethru()); }},
        {"FontTransparent", [&] { return totuus(p.fontTransparent()); }},
        {"FontUnderline", [&] { return totuus(p.fontUnderline()); }},
        {"ForeColor", [&] { return vari(p.foreColor()); }},
        {"height", [&] { return luku(p.height()); }},
        {"Orientation", [&] { return QString::number(p.orientation()); }},
        {"Page", [&] { return QString::number(p.page()); }},
        {"PaperBin", [&] { return QString::number(p.paperBin()); }},
        {"PaperSize", [&] { return QString::number(p.paperSize()); }},
        {"ScaleHeight", [&] { return luku(p.scaleHeight()); }},
        {"ScaleLeft", [&] { return luku(p.scaleLeft()); }},
        {"ScaleMode", [&] { return QString::number(int(p.scaleMode())); }},
        {"ScaleTop", [&] { return luku(p.scaleTop()); }},
        {"ScaleWidth", [&] { return luku(p.scaleWidth()); }},
        {"TwipsPerPixelX", [&] { return luku(p.twipsPerPixelX()); }},
        {"TwipsPerPixelY", [&] { return luku(p.twipsPerPixelY()); }},
        {"width", [&] { return luku(p.width()); }},
    };
    QStringList rivit;
    for (const auto &[nimi, lue] : ominaisuudet) {
        // The guard stands inside the loop; around it, the first failing property would end the
        // list. The whole line is put together before it is appended, so a failing read leaves no
        // half line behind.
        VareZevYht2::ignoreErrors([&] {
            rivit << QStringLiteral("Printer.") + QString::fromLatin1(nimi) + QStringLiteral(" = ") + lue();
        });
    }
    return rivit;
}

void se_TulostimenAsetuksetTiedostoon(const QString &polku)
{
    VareZevYht2::trap({4051, QStringLiteral("QmvGlobaalit"), QStringLiteral("se_TulostimenAsetuksetTiedostoon")}, {},
                      [&] {
                          // The file must be complete before it is opened. If writing throws, the
                          // opening is never reached.
                          platform::text::writeLines(polku, tulostimenAsetusrivit());
                          VareZevVemu::se_AvaaMuistioon(polku);
                      });
}

}  // namespace QmvGlobaalit
