/*
 * Turns a digit text into Code 128 symbols and those symbols into bar modules.
 * fe_Code128Merkkijono frames the digit pairs with start, check and stop symbols, each held as a
 * character 32 above its value. fe_Code128Bitit subtracts the 32 again and expands the values
 * through the width table, so both must use the same offset.
 */
#include "foundation/code128.h"

#include "platform/core/VbError.h"

namespace {

// Bar and space widths of each symbol value, bar first; 106 (stop) has a seventh element.
const char *const kLeveydet[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kAloitusC = 105;
constexpr int kLopetus = 106;

// Writes each width as a run, dark and light in turn: value 0, "212222", gives "11011001100". The
// value must already be within 0 to 106, as the table is read without a check.
QString moduulit(int arvo)
{
    QString tulos;
    bool tumma = true;
    for (const char *w = kLeveydet[arvo]; *w; ++w) {
        tulos += QString(*w - '0', tumma ? QLatin1Char('1') : QLatin1Char('0'));
        tumma = !tumma;
    }
    return tulos;
}

// Value of pair k (0-based) of a digit text: two characters, or the last one alone.
int parinArvo(const QString &numerot, qsizetype k)
{
    int arvo = 0;
    for (QChar c : numerot.mid(2 * k, 2)) {
        // A character that is no digit ends the pair: "4x" counts as 4 and "x4" as 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        arvo = arvo * 10 + (c.unicode() - '0');
    }
    return arvo;
}

}  // namespace

namespace VareZevYhteinen {

int fe_Code128Tarkiste(const QString &numerot)
{
    // The start value is counted once and each pair by its position from 1: "1234" gives 105 + 1 *
    // 12 + 2 * 34 = 185, and 185 % 103 = 82.
    qint64 summa = kAloitusC;
    const qsizetype pareja = (numerot.size() + 1) / 2;
    for (qsizetype k = 0; k < pareja; ++k)
        summa += (k + 1) * parinArvo(numerot, k);
    return int(summa % 103);
}

QString fe_Code128Merkkijono(const QString &numerot)
{
    QString merkit(QChar(kAloitusC + 32));
    // Rounding up gives an odd last digit its own symbol: "123" is read as 12 and 3.
    const qsizetype pareja = (numerot.size() + 1) / 2;
    for (qsizetype k = 0; k < pareja; ++k)
        merkit += QChar(parinArvo(numerot, k) + 32);
    // For "1234" the codes are 137, 44, 66, 114 and 138.
    merkit += QChar(fe_Code128Tarkiste(numerot) + 32);
    merkit += QChar(kLopetus + 32);
    return merkit;
}

QString fe_Code128Bitit(const QString &merkit)
{
    QString tulos;
    for (QChar c : merkit) {
        const int arvo = int(c.unicode()) - 32;
        // Must come before moduulit, which uses the value as a table index.
        if (arvo < 0 || arvo > kLopetus)
            throw platform::VbError(platform::err::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        tulos += moduulit(arvo);
    }
    return tulos;
}

}  // namespace VareZevYhteinen
