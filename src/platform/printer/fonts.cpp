/*
 * Builds fonts from a FontSpec and measures text in twips, with caches that spare repeated
 * measuring. Measuring uses a font whose pixel size is its height in twips, so the metrics need no
 * conversion. makeFont() installs the family substitutions before it creates a font, which keeps
 * cached metrics valid afterwards. The caches belong to the thread and are emptied when full.
 */
#include "platform/printer/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>
#include <memory>
#include <mutex>
#include <vector>

namespace printer {


void installFontSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Times"), QStringLiteral("Liberation Serif"));
    });
}

QFont makeFont(const FontSpec &spec)
{
    installFontSubstitutions();
    QFont font(spec.name);
    // A size of zero or less becomes 10 points, as Qt does not take such a size.
    font.setPointSizeF(spec.size > 0 ? spec.size : 10.0);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethru);
    // Without hinting and kerning a line's width is the sum of unadjusted glyph advances, not
    // fitted to a pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QFont makeTwipsFont(const FontSpec &spec)
{
    QFont font = makeFont(spec);
    // One pixel stands for one twip: 10 points give 200 pixels, 8.25 give 165. The minimum of 1 is
    // there because Qt needs a pixel size above zero.
    font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 20.0)));
    return font;
}

namespace {

bool oneLine(const QString &text)
{
    return !text.contains(u'\r') && !text.contains(u'\n');
}

}  // namespace

QStringList textLines(const QString &text)
{
    if (oneLine(text))  // the usual case, without a regular expression
        return {text};
    // "\r\n" stands first so that the pair counts as one break. A break at the end gives an empty
    // last line, "a\n" being "a" and "", and the list has at least one entry, also for empty text.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

namespace {

// The fonts measured in this thread, each with the widths of the lines measured in it: a printed
// batch measures the same captions, numbers and names again and again. A font's metrics do not
// change while the program runs (the substitutions are made once, before any font).
struct MeasuredFont {
    FontSpec spec;
    QFontMetricsF metrics;
    double lineHeight;
    QHash<QString, double> widths;
};

MeasuredFont &measuredFont(const FontSpec &spec)
{
    // Held by pointer so that a returned reference survives growth of the vector. It does not
    // survive the clearing when a 65th font is asked for, so use it before measuring with another
    // spec.
    thread_local std::vector<std::unique_ptr<MeasuredFont>> fonts;
    for (const auto &f : fonts)
        if (f->spec == spec)
            return *f;
    if (fonts.size() >= 64)  // bounded: a layout uses a handful of fonts
        fonts.clear();
    const QFontMetricsF metrics(makeTwipsFont(spec));
    fonts.push_back(std::make_unique<MeasuredFont>(MeasuredFont{spec, metrics, metrics.height(), {}}));
    return *fonts.back();
}

double lineWidth(MeasuredFont &font, const QString &line)
{
    auto found = font.widths.constFind(line);
    if (found != font.widths.cend())
        return *found;
    // Drops all widths of this font when full; they are simply measured again on demand.
    if (font.widths.size() >= 16384)
        font.widths.clear();
    return *font.widths.insert(line, font.metrics.horizontalAdvance(line));
}

}  // namespace

double lineHeightTwips(const FontSpec &spec)
{
    return measuredFont(spec).lineHeight;
}

double textWidthTwips(const FontSpec &spec, const QString &text)
{
    MeasuredFont &font = measuredFont(spec);
    // One line (the usual case) is measured without splitting it.
    if (oneLine(text))
        return lineWidth(font, text);
    // The widest line counts, not the sum of the lines.
    double widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, lineWidth(font, line));
    return widest;
}

double textHeightTwips(const FontSpec &spec, const QString &text)
{
    // Empty text is one line high, and "a\n" two.
    return lineHeightTwips(spec) * (oneLine(text) ? 1 : textLines(text).size());
}

QStringList availableFonts()
{
    return QFontDatabase::families();
}

QStringList printerFontNames()
{
    // Needed before QFont::substitute() below, which returns the name itself when no substitution
    // is known.
    installFontSubstitutions();
    QStringList names;
    for (const char *layoutName : {"Arial", "Courier New", "Times New Roman"}) {
        const QString name = QString::fromLatin1(layoutName);
        // The layout names come first, in this order, and are listed when either the substitute or
        // the real family is installed.
        if (QFontDatabase::hasFamily(QFont::substitute(name)) || QFontDatabase::hasFamily(name))
            names.append(name);
    }
    QStringList families = availableFonts();
    families.sort(Qt::CaseInsensitive);
    for (const QString &family : families) {
        // Compared without case, so a family already listed above does not appear twice.
        if (!names.contains(family, Qt::CaseInsensitive))
            names.append(family);
    }
    return names;
}

}  // namespace printer
