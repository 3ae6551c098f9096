/*
 * Builds the light and dark modules of a Code 39 symbol and draws them on the current printer with
 * the text beneath. fe_Code39Bitit joins the table patterns of the framed text, and
 * se_TulostaCode39 turns each dark module into a filled box. Bars and captions both count on 14
 * modules per character, so a change in pattern length must reach the caption position too.
 */
#include "foundation/code39.h"

#include "platform/printer/printers.h"

namespace {

constexpr double kModuuli = 0.0092;  // inches
constexpr double kKorkeus = 0.4;     // inches

struct Code39Merkki {
    char merkki;
    const char *moduulit;
};

const Code39Merkki kTaulukko[44] = {
    {'0', "101001101101"}, {'1', "110100101011"}, {'2', "101100101011"}, {'3', "110110010101"},
    {'4', "101001101011"}, {'5', "110100110101"}, {'6', "101100110101"}, {'7', "101001011011"},
    {'8', "110100101101"}, {'9', "101100101101"}, {'A', "110101001011"}, {'B', "101101001011"},
    {'C', "110110100101"}, {'D', "101011001011"}, {'E', "110101100101"}, {'F', "101101100101"},
    {'G', "101010011011"}, {'H', "110101001101"}, {'I', "101101001101"}, {'J', "101011001101"},
    {'K', "110101010011"}, {'L', "101101010011"}, {'M', "110110101001"}, {'N', "101011010011"},
    {'O', "110101101001"}, {'P', "101101101001"}, {'Q', "101010110011"}, {'R', "110101011001"},
    {'S', "101101011001"}, {'T', "101011011001"}, {'U', "110010101011"}, {'V', "100110101011"},
    {'W', "110011010101"}, {'X', "100101101011"}, {'Y', "110010110101"}, {'Z', "100110110101"},
    {'-', "100101011011"}, {'.', "110010101101"}, {' ', "100110101101"}, {'*', "100101101101"},
    {'$', "100100100101"}, {'/', "100100101001"}, {'+', "100101001001"}, {'%', "101001001001"},
};

// The table has capitals but no small letters, so "a" comes out as a blank gap as wide as a
// symbol.
QString merkinModuulit(QChar c)
{
    for (const Code39Merkki &m : kTaulukko)
        if (c == QLatin1Char(m.merkki))
            return QLatin1String(m.moduulit) + QLatin1String("00");
    return QString(14, QLatin1Char('0'));
}

}  // namespace

namespace VareZevYhteinen {

// "A" is framed as "*A*" and gives 42 modules.
QString fe_Code39Bitit(const QString &teksti)
{
    QString tulos;
    for (QChar c : QLatin1Char('*') + teksti + QLatin1Char('*'))
        tulos += merkinModuulit(c);
    return tulos;
}

void se_TulostaCode39(const QString &teksti)
{
    const QString bitit = fe_Code39Bitit(teksti);
    printer::Printer &p = printer::current();
    // These settings are read before anything is changed, so that they can be put back at the end.
    const printer::ScaleMode mittakaava = p.scaleMode();
    const bool lapinakyva = p.fontTransparent();
    const QString fontti = p.fontName();
    const double koko = p.fontSize();

    p.setScaleMode(printer::ScaleMode::Inches);
    p.setFontTransparent(false);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontUnderline(false);
    // Read after the switch to inches, so that the position has the same unit as the module and
    // height constants.
    const double x = p.currentX();
    const double y = p.currentY();
    for (qsizetype i = 0; i < bitit.size(); ++i) {
        if (bitit.at(i) != QLatin1Char('1'))
            continue;
        // A wide bar is two boxes that touch. Module 2 starts 2 * 0.0092 = 0.0184 inches from the
        // left edge.
        const double vasen = x + kModuuli * double(i);
        p.line(vasen, y, vasen + kModuuli, y + kKorkeus, printer::LineShape::FilledBox);
    }
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(7);
    const QString merkit = QLatin1Char('*') + teksti + QLatin1Char('*');
    for (qsizetype j = 0; j < merkit.size(); ++j) {
        // Character j starts at module 14 * j, and the 4 moves its caption inwards: j = 1 is
        // printed from module 18, 0.1656 inches from the left. Both coordinates are set anew each
        // time, so the position left by the previous print does not matter.
        p.setCurrentX(x + kModuuli * double(14 * j + 4));
        p.setCurrentY(y + kKorkeus);
        p.print(merkit.mid(j, 1), true);
    }

    p.setScaleMode(mittakaava);
    p.setFontTransparent(lapinakyva);
    p.setFontName(fontti);
    p.setFontSize(koko);
}

}  // namespace VareZevYhteinen
