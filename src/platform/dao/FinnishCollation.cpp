#include "platform/dao/FinnishCollation.h"

#include "platform/dao/JetSql.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <sqlite3.h>

namespace platform::dao::jet::detail {

namespace {

// Primary weights: 0 = ignorable (combining marks), then symbols by code point, digits, the
// Finnish alphabet, and letters of other scripts by code point.
constexpr quint32 SymbolBase = 0x1000;
constexpr quint32 DigitBase = 0x200000;
constexpr quint32 LetterBase = 0x300000;  // + 0..25 for A..Z, 26 Å, 27 Ä, 28 Ö
constexpr quint32 OtherLetterBase = 0x400000;

struct Weight {
    quint32 primary = 0;
    quint32 secondary = 0;  // 0 for the plain letter; distinguishes accents at equal primary weights
};

Weight computeWeight(char32_t cp)
{
    if (cp >= '0' && cp <= '9')
        return {DigitBase + (cp - '0'), 0};
    const char32_t upper = QChar::toUpper(cp);
    if (upper >= 'A' && upper <= 'Z')
        return {LetterBase + (upper - 'A'), 0};
    switch (upper) {
    case 0x00C5: return {LetterBase + 26, 0};      // Å
    case 0x00C4: return {LetterBase + 27, 0};      // Ä
    case 0x00D6: return {LetterBase + 28, 0};      // Ö
    case 0x00C6: return {LetterBase + 27, upper};  // Æ
    case 0x00D8: return {LetterBase + 28, upper};  // Ø
    case 0x00DC: return {LetterBase + 24, upper};  // Ü as Y
    case 0x00DF: return {LetterBase + 18, 0x00DF}; // ß with S
    default: break;
    }
    const QChar::Category cat = QChar::category(cp);
    if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
        return {0, cp};
    if (QChar::isLetter(cp)) {
        const QString decomposition = QChar::decomposition(upper);
        if (!decomposition.isEmpty() && QChar::decompositionTag(upper) == QChar::Canonical) {
            const char32_t base = decomposition.at(0).unicode();
            if (base >= 'A' && base <= 'Z')
                return {LetterBase + (base - 'A'), upper};
        }
        return {OtherLetterBase + quint32(QChar::toCaseFolded(cp)), 0};
    }
    if (QChar::isDigit(cp))
        return {DigitBase + quint32(QChar::digitValue(cp)), cp};
    return {SymbolBase + quint32(cp), 0};
}

constexpr char32_t TableSize = 0x250;  // Latin-1 and Latin Extended-A/B

const std::array<Weight, TableSize> &weightTable()
{
    static const std::array<Weight, TableSize> table = [] {
        std::array<Weight, TableSize> t{};
        for (char32_t cp = 0; cp < TableSize; ++cp)
            t[cp] = computeWeight(cp);
        return t;
    }();
    return table;
}

inline Weight weightOf(char32_t cp)
{
    if (cp < TableSize)
        return weightTable()[cp];
    return computeWeight(cp);
}

struct Utf16Reader {
    const char16_t *p;
    const char16_t *end;
    bool next(char32_t &cp)
    {
        if (p == end)
            return false;
        char16_t c = *p++;
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            cp = QChar::surrogateToUcs4(c, *p++);
        else
            cp = c;
        return true;
    }
};

struct Utf8Reader {
    const unsigned char *p;
    const unsigned char *end;
    bool next(char32_t &cp)
    {
        if (p == end)
            return false;
        const unsigned char c = *p++;
        if (c < 0x80) {
            cp = c;
            return true;
        }
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra == 0 || end - p < extra) {
            cp = c;  // a stray byte compares as itself
            return true;
        }
        char32_t v = c & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                cp = c;
                return true;
            }
            v = (v << 6) | (p[i] & 0x3F);
        }
        p += extra;
        cp = v;
        return true;
    }
};

template <typename Reader>
int compareWith(Reader a, Reader b)
{
    const Reader startA = a, startB = b;
    // Primary level: letters, digits and symbols, ignoring case and accents.
    for (;;) {
        char32_t ca = 0, cb = 0;
        quint32 pa = 0, pb = 0;
        bool hasA = false, hasB = false;
        while ((hasA = a.next(ca)) && (pa = weightOf(ca).primary) == 0) {}
        while ((hasB = b.next(cb)) && (pb = weightOf(cb).primary) == 0) {}
        if (!hasA || !hasB) {
            if (hasA)
                return 1;
            if (hasB)
                return -1;
            break;
        }
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    // Secondary level: accents, in text order.
    a = startA;
    b = startB;
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool hasA = a.next(ca), hasB = b.next(cb);
        if (!hasA || !hasB)
            return hasA ? 1 : hasB ? -1 : 0;
        const quint32 sa = weightOf(ca).secondary, sb = weightOf(cb).secondary;
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
}

int sqliteCompare(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    return compareFinnishUtf8(static_cast<const char *>(a), aBytes, static_cast<const char *>(b), bBytes);
}

// ASCII has no ignorable characters and no secondary weights, so an ASCII stretch compares by its
// primary weights alone, one character per byte.
const std::array<quint32, 0x80> &asciiPrimaries()
{
    static const std::array<quint32, 0x80> table = [] {
        std::array<quint32, 0x80> t{};
        for (char32_t cp = 0; cp < 0x80; ++cp)
            t[cp] = computeWeight(cp).primary;
        return t;
    }();
    return table;
}

}  // namespace

int compareFinnishUtf16(QStringView a, QStringView b)
{
    return compareWith(Utf16Reader{a.utf16(), a.utf16() + a.size()}, Utf16Reader{b.utf16(), b.utf16() + b.size()});
}

int compareFinnishUtf8(const char *a, int aBytes, const char *b, int bBytes)
{
    auto ua = reinterpret_cast<const unsigned char *>(a);
    auto ub = reinterpret_cast<const unsigned char *>(b);
    const auto &ascii = asciiPrimaries();
    // Over a common ASCII start both levels weigh each side alike, so the comparison can go on
    // from the first place where the two differ in weight or leave ASCII.
    int i = 0;
    const int common = std::min(aBytes, bBytes);
    for (; i < common && ua[i] < 0x80 && ub[i] < 0x80; ++i) {
        const quint32 pa = ascii[ua[i]], pb = ascii[ub[i]];
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (i == common && (i == aBytes || ua[i] < 0x80) && (i == bBytes || ub[i] < 0x80))
        return aBytes == bBytes ? 0 : aBytes < bBytes ? -1 : 1;
    return compareWith(Utf8Reader{ua + i, ua + aBytes}, Utf8Reader{ub + i, ub + bBytes});
}

void registerFinnishCollation(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "FI", SQLITE_UTF8, nullptr, &sqliteCompare, nullptr);
}

}  // namespace platform::dao::jet::detail

namespace platform::dao::jet {

int compareFinnish(const QString &a, const QString &b)
{
    return detail::compareFinnishUtf16(a, b);
}

}  // namespace platform::dao::jet
