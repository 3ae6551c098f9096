#include "foundation/text_printing.h"

#include "platform/forms/screen.h"
#include "platform/forms/vbconstants.h"
#include "platform/printer/printers.h"

#include <QStringList>

namespace VareZevYhteinen {

namespace {

// The line cut at blanks into pieces no wider than `width`; a word wider than that stands alone.
QStringList wrapped(printer::Printer &p, const QString &line, double width)
{
    QStringList pieces;
    QString current;
    bool started = false;
    for (const QString &word : line.split(u' ')) {
        const QString candidate = started ? current + u' ' + word : word;
        if (started && p.textWidth(candidate) > width) {
            pieces.append(current);
            current = word;
        } else {
            current = candidate;
        }
        started = true;
    }
    pieces.append(current);
    return pieces;
}

}  // namespace

void se_TulostaTekstiRivittaen(const QString &text)
{
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    printer::FontSpec font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 12;
    p.setFont(font);
    const double left = 1.5;
    const double width = p.scaleWidth() - 2.5;
    const double step = 1.2 * p.textHeight(QStringLiteral("dq"));
    double y = p.currentY();
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString &line : lines) {
        for (const QString &piece : wrapped(p, line, width)) {
            if (y > 0 && y + step > p.scaleHeight()) {
                p.newPage();
                y = 0;
            }
            p.setCurrentX(left);
            p.setCurrentY(y);
            p.print(piece);
            y += step;
        }
    }
    p.endDoc();
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace VareZevYhteinen
