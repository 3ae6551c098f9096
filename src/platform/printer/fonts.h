#pragma once
// Fonts of the printer: the names the layouts use ("Arial", "Courier New", "Times New Roman")
// resolve to the metric-compatible Liberation fonts, and text is measured in twips the same
// way on every device, so that widths and line breaks do not depend on the printer.
#include "platform/printer/Document.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace printer {

// Registers the font substitutions once; every font of this layer is made after it.
void installFontSubstitutions();

// The Qt font of a font spec: sizes in points, no hinting, no kerning (as the old text output).
QFont makeFont(const FontSpec &spec);
// The same font sized in twips (one pixel = one twip), to measure and to draw in twips
// whatever the device: its size is exact to a twentieth of a point.
QFont makeTwipsFont(const FontSpec &spec);

// Width of the widest line and height of all lines of a text, in twips. Lines end at CR LF,
// CR or LF; an empty text is one line high.
double textWidthTwips(const FontSpec &spec, const QString &text);
double textHeightTwips(const FontSpec &spec, const QString &text);
// Height of one text line, in twips.
double lineHeightTwips(const FontSpec &spec);

// The text split into its lines as the printer prints them.
QStringList textLines(const QString &text);

// Font families the printer can use.
QStringList availableFonts();
// What a font dialog of the printer offers: the names the layouts use that resolve to the installed
// metric-compatible fonts ("Arial", "Courier New", "Times New Roman"), then the families above, in
// alphabetical order without repeats.
QStringList printerFontNames();

}  // namespace printer
