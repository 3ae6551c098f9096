#include "platform/printer/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <mutex>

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
    font.setPointSizeF(spec.size > 0 ? spec.size : 10.0);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikethru);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QFont makeTwipsFont(const FontSpec &spec)
{
    QFont font = makeFont(spec);
    font.setPixelSize(std::max(1, qRound(font.pointSizeF() * 20.0)));
    return font;
}

QStringList textLines(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

double lineHeightTwips(const FontSpec &spec)
{
    return QFontMetricsF(makeTwipsFont(spec)).height();
}

double textWidthTwips(const FontSpec &spec, const QString &text)
{
    const QFontMetricsF metrics(makeTwipsFont(spec));
    double widest = 0;
    for (const QString &line : textLines(text))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

double textHeightTwips(const FontSpec &spec, const QString &text)
{
    return lineHeightTwips(spec) * textLines(text).size();
}

QStringList availableFonts()
{
    return QFontDatabase::families();
}

QStringList printerFontNames()
{
    installFontSubstitutions();
    QStringList names;
    for (const char *layoutName : {"Arial", "Courier New", "Times New Roman"}) {
        const QString name = QString::fromLatin1(layoutName);
        if (QFontDatabase::hasFamily(QFont::substitute(name)) || QFontDatabase::hasFamily(name))
            names.append(name);
    }
    QStringList families = availableFonts();
    families.sort(Qt::CaseInsensitive);
    for (const QString &family : families) {
        if (!names.contains(family, Qt::CaseInsensitive))
            names.append(family);
    }
    return names;
}

}  // namespace printer
