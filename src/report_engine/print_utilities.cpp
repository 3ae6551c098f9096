/*
 * Draws on the current printer object, which carries position, font and scale from one call to the
 * next. The heading sets up the report geometry first and then works down the page, while the
 * barcode routine switches the printer to pixels before it draws. The heading and the fixed text
 * run as lambdas inside an error wrapper; the barcode routine has no wrapper, so its errors go to
 * the caller.
 */
#include "report_engine/print_utilities.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/printer_fonts.h"
#include "foundation/settings_files.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"
#include "report_engine/report_errors.h"
#include "report_engine/report_furniture.h"

#include <cmath>

namespace VareZevYht2 {

void se_PaperilleOtsikko(const QString &otsikko, const QString &alaotsikko1, const QString &alaotsikko2)
{
    raportinVirheet({2031, QStringLiteral("euro"), QStringLiteral("se_PaperilleOtsikko")}, [&] {
        se_AsetaRaportinGeometria();
        const RaportinGeometria &g = raportinGeometria();
        printer::Printer &p = printer::current();

        tulostaPaivaJaOtsikko(otsikko);

        p.print();
        se_Print(QmvAloitus::gYrityksenNimi);
        if (!alaotsikko1.isEmpty())
            se_Print(alaotsikko1);
        if (!alaotsikko2.isEmpty())
            se_Print(alaotsikko2);
        p.print();
        // Steps back up over the empty line just printed and 0.1 down, so that the rule follows
        // the text closely instead of a full line later.
        p.setCurrentY(p.currentY() - fe_Rivivali() + 0.1);
        PaperilleViiva(g.vasenMarginaali);
    });
}

void se_PiirraViivakoodiLaatikoin(const QString &bitit, double &x, double &y, double &korkeus, const QString &)
{
    if (bitit.isEmpty())
        return;
    printer::Printer &p = printer::current();
    if (x == 0)
        x = 5;
    if (y == 0)
        y = 25;
    // The position is set in the caller's scale and read back after the switch to pixels, so the
    // printer does the conversion.
    p.setCurrentX(x);
    p.setCurrentY(y);
    // At 2.4 twips per pixel 5953.5 gives 2480 pixels, and the integer division by 332 makes a
    // module 7 pixels wide; the bits "101" then put bars at x and x + 14.
    const int moduuli = static_cast<int>(std::floor(5953.5 / p.twipsPerPixelX())) / 332;
    const int h = static_cast<int>(std::floor(623.7 / p.twipsPerPixelY()));
    korkeus = h;
    p.setDrawWidth(qMax(1, moduuli));
    p.setScaleMode(printer::ScaleMode::Pixels);
    // Positions in whole pixels, so that every bar and gap is an exact number of device pixels.
    x = std::round(p.currentX());
    y = std::round(p.currentY());
    p.setDrawStyle(0);
    p.setFillStyle(0);
    p.setForeColor(Qt::black);
    p.setFillColor(Qt::black);
    for (int i = 0; i < bitit.size(); ++i) {
        if (bitit.at(i) != u'1')
            continue;
        const double vasen = x + i * moduuli;
        p.line(vasen, y, vasen + moduuli, y + h, printer::LineShape::FilledBox);
    }
}

}  // namespace VareZevYht2

namespace QmvGlobaalit {

void TulostaVakioteksti(const QString &teksti, const QString &tapa)
{
    VareZevYht2::trap({4051, QStringLiteral("QmvGlobaalit"), QStringLiteral("TulostaVakioteksti")}, {}, [&] {
        QString tulostettava = teksti;
        if (teksti.contains(u']')) {
            // The closing bracket is searched from the opening one on. Without a "[" the whole
            // text is printed and the role is empty.
            const qsizetype alku = teksti.indexOf(u'[');
            const qsizetype loppu = alku < 0 ? -1 : teksti.indexOf(u']', alku);
            const QString rooli = alku < 0 || loppu < 0 ? QString() : teksti.mid(alku + 1, loppu - alku - 1);
            tulostettava = alku < 0 ? teksti : teksti.left(alku);
            AsetaFontti(rooli);
        }
        printer::Printer &p = printer::current();
        // Mode "2" prints without bold, also in a role whose font is bold (the headings).
        p.setFontBold(tapa != QStringLiteral("2"));
        p.print(tulostettava, true);
        p.setFontBold(false);
    });
}

}  // namespace QmvGlobaalit
