/*
 * Gives the form drawings a known printer state and small helpers for placing text on the current
 * printer. A drawing creates a Piirtotila first, because the helpers' positions and limits are in
 * millimetres, and its end puts the caller's state back. The font set through fontti stays in
 * force for the text and line-step helpers that follow.
 */
#include "invoice_print/form_drawing.h"

#include "platform/forms/gridformat.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"

#include <cmath>

namespace PsPiirto {

namespace {

printer::Printer &p() { return printer::current(); }

}  // namespace

Piirtotila::Piirtotila()
{
    printer::Printer &pr = p();
    // The position is read before the scale changes, so it is in the caller's units, and before
    // the blank is printed, so that does not shift it.
    m_x = pr.currentX();
    m_y = pr.currentY();
    m_skaala = pr.scaleMode();
    m_fontti = pr.fontName();
    m_koko = pr.fontSize();
    m_lihava = pr.fontBold();
    m_kursiivi = pr.fontItalic();
    m_leveys = pr.drawWidth();

    pr.setScaleMode(printer::ScaleMode::Millimeters);
    pr.setFontName(QStringLiteral("Times New Roman"));
    pr.print(QStringLiteral(" "), true);
    pr.setFontName(QStringLiteral("Arial"));
    pr.setFontBold(false);
    pr.setFontItalic(false);
    pr.setFontUnderline(false);
    pr.setFontStrikethru(false);
    pr.setFontTransparent(true);
}

Piirtotila::~Piirtotila()
{
    if (!m_palautettu) {
        try {
            // An exception leaving a destructor would end the program, so a failure to restore is
            // swallowed.
            palauta();
        } catch (...) {
            // The error that ended the drawing is the one its requester reports.
        }
    }
}

void Piirtotila::palauta(double dy)
{
    // Set first, so the destructor neither undoes the dy shift nor tries again after a failure
    // halfway.
    m_palautettu = true;
    printer::Printer &pr = p();
    // The scale goes back before the position, because the saved x and y are in that scale.
    pr.setScaleMode(m_skaala);
    pr.setCurrentX(m_x);
    pr.setCurrentY(m_y + dy);
    pr.setFontName(m_fontti);
    pr.setFontSize(m_koko);
    pr.setFontBold(m_lihava);
    pr.setFontItalic(m_kursiivi);
    pr.setDrawWidth(m_leveys);
}

double leveys() { return std::floor(p().scaleWidth()); }
double korkeus() { return p().scaleHeight(); }

double lomakkeenYla(double siirtymaMm, double lyhyella)
{
    const double h = korkeus();
    // With a height of 287 the top is 184.4 plus the offset. With 260.7 and `lyhyella` 80 it is
    // 260 - 80 = 180.
    if (h - 184.4 > 82)
        return 184.4 + siirtymaMm;
    return std::floor(h) - lyhyella;
}

void fontti(double koko, bool lihava)
{
    p().setFontSize(koko);
    p().setFontBold(lihava);
}

void teksti(double x, double y, const QString &s)
{
    p().setCurrentX(x);
    p().setCurrentY(y);
    p().print(s);
}

void tekstiRivilla(double x, double y, const QString &s)
{
    p().setCurrentX(x);
    p().setCurrentY(y);
    p().print(s, true);
}

void seuraavalle(double x, const QString &s)
{
    p().setCurrentX(x);
    p().print(s);
}

// Measured in the font in force, so set the font before asking.
double datarivi() { return 1.1 * p().textHeight(QStringLiteral("dq")); }

void mahtuen(double x, double y, const QString &s, double leveys)
{
    p().setCurrentX(x);
    p().setCurrentY(y);
    QVariant arvo = s;
    KoRsTulosta::TulostaSaraanMahtuen(arvo, leveys);
}

double sovitaTilifontti(double koko, const std::function<double(double koko)> &leveinRivi)
{
    // The size is checked after measuring, so the last call of `leveinRivi` is with the size
    // returned. From 8, a line that fits at 6 is measured at 8, 7 and 6.
    while (leveinRivi(koko) > 86 && koko > 4)
        koko -= 1;
    return koko;
}

QString summa(double x) { return platform::forms::formatNumberPattern(x, QStringLiteral("### ### ### ##0.00")); }

}  // namespace PsPiirto
