/*
 * Draws barcodes, frames and right-aligned text straight onto the current printer. Both barcode
 * entry points refuse empty bits, save the printer's settings in a Palautus object and let palkit
 * draw; the settings come back when that object goes out of scope. The frame and text routines
 * work in whatever scale and font the caller has set.
 */
#include "report_engine/bars_boxes.h"

#include "platform/printer/printers.h"

#include <cmath>

namespace raamit {

namespace {

// Sets every drawing property it relies on, so the caller's settings don't affect the bars. They
// are left changed here, and the callers hold a Palautus for that reason.
void palkit(const QString &bitit, double x, double y, double korkeus, double leveys)
{
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontTransparent(false);
    p.setDrawStyle(0);
    p.setDrawMode(1);
    p.setFillColor(Qt::black);
    p.setForeColor(Qt::black);
    p.setFillStyle(0);
    p.setDrawWidth(1);
    // The bits must not be empty, as the width is divided by their count. For example, 10 cm over
    // 200 bits makes modules of 0.05 cm.
    const double m = leveys / bitit.size();
    double kohta = x;
    for (const QChar c : bitit) {
        if (c == u'1')
            p.line(kohta, y, kohta + m, y + korkeus, printer::LineShape::FilledBox);
        // Moves on for gaps too. Neighbouring "1" bits share an edge and so print as one wider
        // bar.
        kohta += m;
    }
}

// Zero stands for "not given", so a barcode can't be placed at exactly x 0 or y 0 through these
// defaults.
void oletukset(double &x, double &y, double &korkeus, double &leveys)
{
    if (x == 0)
        x = 5;
    if (y == 0)
        y = 25;
    if (korkeus == 0)
        korkeus = 1.1;
    if (leveys == 0)
        leveys = 10;
}

// Puts back the printer's scale and drawing settings that the bar drawers change.
class Palautus {
public:
    // Keeps the printer itself along with its settings, so that they go back to the same one. It
    // has to be created before the first change.
    Palautus()
        : m_p(printer::current()), m_skaala(m_p.scaleMode()), m_leveys(m_p.drawWidth()), m_tyyli(m_p.drawStyle()),
          m_tapa(m_p.drawMode()), m_tayttotyyli(m_p.fillStyle()), m_taytto(m_p.fillColor()), m_vari(m_p.foreColor()),
          m_lapinakyva(m_p.fontTransparent())
    {
    }
    ~Palautus()
    {
        m_p.setScaleMode(m_skaala);
        m_p.setDrawWidth(m_leveys);
        m_p.setDrawStyle(m_tyyli);
        m_p.setDrawMode(m_tapa);
        m_p.setFillStyle(m_tayttotyyli);
        m_p.setFillColor(m_taytto);
        m_p.setForeColor(m_vari);
        m_p.setFontTransparent(m_lapinakyva);
    }

private:
    printer::Printer &m_p;
    printer::ScaleMode m_skaala;
    int m_leveys, m_tyyli, m_tapa, m_tayttotyyli;
    QColor m_taytto, m_vari;
    bool m_lapinakyva;
};

}  // namespace

void PiirraViivakoodi(const QString &bitit, double &x, double &y, double &korkeus, double &leveys)
{
    if (bitit.isEmpty())
        return;
    Palautus palautus;
    oletukset(x, y, korkeus, leveys);
    palkit(bitit, x, y, korkeus, leveys);
}

void PiirraLaatikko(double x1, double y1, double x2, double y2, double viivaMm, double dx, double dy)
{
    printer::Printer &p = printer::current();
    // 567 twips make a centimetre. A 0.5 mm line at 600 dpi (2.4 twips a pixel) is 28.35 / 2.4 =
    // 11.8, cut to 11 pixels. Thin lines can come to 0, which the next line raises to 1.
    const int pikseleita = static_cast<int>(std::floor(567.0 * (viivaMm / 10.0) / p.twipsPerPixelX()));
    p.setDrawWidth(qMax(1, pikseleita));
    p.line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, printer::LineShape::Box);
}

void TulostaOikeaanReunaan(const QString &teksti, double oikeaX)
{
    printer::Printer &p = printer::current();
    // The width is measured in the current font and scale, so both must be set before the call and
    // oikeaX given in that scale.
    p.setCurrentX(oikeaX - p.textWidth(teksti));
    p.print(teksti);
}

}  // namespace raamit

namespace VareZevYhteinen {

// Takes the measures as they are, without filling in defaults for zeros.
void se_PiirraViivakoodiViivoin(const QString &bitit, double &x, double &y, double &korkeus, double &leveys)
{
    if (bitit.isEmpty())
        return;
    raamit::Palautus palautus;
    raamit::palkit(bitit, x, y, korkeus, leveys);
}

}  // namespace VareZevYhteinen
