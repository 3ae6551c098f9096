#include "foundation/text_printing.h"

#include "platform/forms/screen.h"
#include "platform/forms/vbconstants.h"
#include "platform/printer/printers.h"

#include <QStringList>

namespace VareZevYhteinen {

namespace {

// The text's lines: each up to the next carriage return (a line feed right after it is skipped),
// trailing blanks removed. Text after the last carriage return is a line when not empty.
QStringList tekstinRivit(const QString &text)
{
    QStringList rivit;
    qsizetype alku = 0;
    while (alku < text.size()) {
        qsizetype cr = text.indexOf(u'\r', alku);
        const qsizetype loppu = cr < 0 ? text.size() : cr;
        QString rivi = text.mid(alku, loppu - alku);
        while (rivi.endsWith(u' '))
            rivi.chop(1);
        rivit.append(rivi);
        if (cr < 0)
            break;
        alku = cr + 1;
        if (alku < text.size() && text.at(alku) == u'\n')
            ++alku;
    }
    return rivit;
}

// The longest beginning of the text no wider than the width; at least one character.
qsizetype mahtuvaAlku(const printer::Printer &p, const QString &teksti, double leveys)
{
    qsizetype n = teksti.size();
    while (n > 1 && p.textWidth(teksti.left(n)) > leveys)
        --n;
    return n;
}

// The output lines of one input line wider than the width.
QStringList rivita(const printer::Printer &p, const QString &rivi, double leveys)
{
    qsizetype sisennysPituus = 0;
    while (sisennysPituus < rivi.size() && rivi.at(sisennysPituus) == u' ')
        ++sisennysPituus;
    const QString sisennys = rivi.left(sisennysPituus);
    QStringList palat = rivi.mid(sisennysPituus).split(u' ');

    QStringList tulos;
    while (!palat.isEmpty()) {
        QString lahto = sisennys;
        bool jotainLisatty = false;
        while (!palat.isEmpty()) {
            const QString ehdokas = lahto + palat.first();
            if (p.textWidth(ehdokas) <= leveys) {
                lahto = ehdokas + u' ';
                palat.removeFirst();
                jotainLisatty = true;
                continue;
            }
            if (!jotainLisatty) {
                // A piece wider than the whole line: as much of it as fits, the rest on the next line.
                const qsizetype n = mahtuvaAlku(p, ehdokas, leveys);
                const qsizetype otetaan = qMax<qsizetype>(1, n - lahto.size());
                lahto += palat.first().left(otetaan);
                palat.first().remove(0, otetaan);
                if (palat.first().isEmpty())
                    palat.removeFirst();
            }
            break;
        }
        if (lahto.endsWith(u' '))
            lahto.chop(1);
        tulos.append(lahto);
    }
    return tulos;
}

}  // namespace

void se_TulostaTekstiRivittaen(const QString &text)
{
    platform::forms::setMousePointer(platform::forms::vbDefault);
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontTransparent(false);
    p.setFontName(QStringLiteral("Courier New"));
    p.print(QStringLiteral(" "), true);
    printer::FontSpec font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 12;
    p.setFont(font);

    const double vasen = 1.5;
    const double leveys = p.scaleWidth() - 1.5 - 1;
    const double askel = 1.2 * p.textHeight(QStringLiteral("dq"));
    double y = p.currentY();
    for (const QString &rivi : tekstinRivit(text)) {
        const QStringList tulostettavat = p.textWidth(rivi) <= leveys ? QStringList{rivi} : rivita(p, rivi, leveys);
        for (const QString &pala : tulostettavat) {
            if (y > 0 && y + askel > p.scaleHeight()) {
                p.newPage();
                y = 0;
            }
            p.setCurrentX(vasen);
            p.setCurrentY(y);
            p.print(pala);
            y += askel;
        }
    }
    p.endDoc();
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace VareZevYhteinen
