/*
 * Checks encode and decode against known bytes and by round trips. One table of code pages feeds
 * two parameterised suites: CodePages takes every entry, while SingleByteCodePages stops before
 * the last, Utf8, because its tests count on one byte for each character. The separate tests cover
 * the gaps in the ANSI page, its path without the converter, broken input, zero bytes and empty
 * text. Bytes are mostly compared as hex, which keeps a failure message readable.
 */
#include "platform/text/codepages.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

using platform::text::Codec;
using platform::text::decode;
using platform::text::encode;

namespace {

struct CodePageCase {
    // Becomes the end of the test's name through kName, so it must be unique and hold only
    // characters googletest accepts there.
    const char *name;
    Codec codec;
    QByteArray finnish;  // "åäöÅÄÖ€" in the code page
};

// Utf8 must stay last: the single-byte suite takes the first four entries by count, so a new
// single-byte page goes before it and raises that count. Oem has no euro sign, hence the "?" that
// ends its expected bytes.
const CodePageCase kCodePages[] = {
    {"Ansi", Codec::Ansi, QByteArray::fromHex("e5e4f6c5c4d680")},
    {"Oem", Codec::Oem, QByteArray::fromHex("8684948f8e99") + "?"},
    {"Iso885915", Codec::Iso885915, QByteArray::fromHex("e5e4f6c5c4d6a4")},
    {"Ebcdic", Codec::Ebcdic, QByteArray::fromHex("d0c06a5b7b7c5a")},
    {"Utf8", Codec::Utf8, QByteArray::fromHex("c3a5c3a4c3b6c385c384c396e282ac")},  // last: not single-byte
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw object bytes.
void PrintTo(const CodePageCase &c, std::ostream *os)
{
    *os << c.name;
}

class CodePages : public ::testing::TestWithParam<CodePageCase> {};
class SingleByteCodePages : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePages, FinnishLettersHaveTheirCodesAndComeBack)
{
    const auto &c = GetParam();
    const QString letters = QStringLiteral("åäöÅÄÖ€");
    EXPECT_EQ(encode(letters, c.codec).toHex(), c.finnish.toHex());

    // Leaves out the euro sign, which Oem would turn into "?" and so could not bring back.
    const QString text = QStringLiteral("Hyvää päivää, Åke Öström! 12,50 mk; \"x\" <y> & z\r\n");
    EXPECT_EQ(decode(encode(text, c.codec), c.codec), text);
}

TEST_P(SingleByteCodePages, CharacterTheCodePageLacksBecomesOneQuestionMark)
{
    const auto &c = GetParam();
    // Greek omega and a character outside the 16-bit range (two UTF-16 units) are in none of them.
    const QString text = QStringLiteral("a") + QChar(0x03A9) + QStringLiteral("b") + QString::fromUcs4(U"\U0001F600") + "c";
    EXPECT_EQ(decode(encode(text, c.codec), c.codec), QStringLiteral("a?b?c"));
}

TEST_P(SingleByteCodePages, EverySingleByteSurvivesDecodeAndEncode)
{
    const auto &c = GetParam();
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // A length of 256 shows that each byte became one UTF-16 unit, and the way back shows that no
    // two bytes share a character.
    const QString text = decode(all, c.codec);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(encode(text, c.codec).toHex(), all.toHex());
}

const auto kName = [](const auto &info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(All, CodePages, ::testing::ValuesIn(kCodePages), kName);
// The end pointer is exclusive: entries 0 to 3 are taken and entry 4, Utf8, is left out.
INSTANTIATE_TEST_SUITE_P(All, SingleByteCodePages, ::testing::ValuesIn(kCodePages, kCodePages + 4), kName);

TEST(CodePageDetails, AnsiGapsAreTheControlsOfTheSameValue)
{
    // UTF-8 of "Á" read as ANSI holds the undefined byte 0x81; writing it back must restore the bytes.
    const QByteArray utf8 = QStringLiteral("ÁÍÏÐÝ").toUtf8();
    // The five letters encode as C3 followed by 81, 8D, 8F, 90 and 9D, so together they reach
    // every byte that cp1252 leaves undefined.
    const QString byteString = decode(utf8, Codec::Ansi);
    EXPECT_EQ(byteString, QStringLiteral("Ã\u0081Ã\u008DÃ\u008FÃ\u0090Ã\u009D"));
    EXPECT_EQ(encode(byteString, Codec::Ansi), utf8);
}

TEST(CodePageDetails, AnsiOfLatinTextIsTheSameWithOrWithoutTheConverter)
{
    // Latin-1 outside 0x80-0x9F is its own bytes; a euro sign sends the whole text through the converter.
    QString latin;
    QByteArray bytes;
    for (int c = 0; c < 256; ++c) {
        if (c >= 0x80 && c <= 0x9F)
            continue;
        latin += QChar(c);
        bytes += char(c);
    }
    EXPECT_EQ(encode(latin, Codec::Ansi).toHex(), bytes.toHex());
    EXPECT_EQ(encode(latin + QStringLiteral("€"), Codec::Ansi).toHex(), (bytes + char(0x80)).toHex());
}

TEST(CodePageDetails, EbcdicQuestionMarkIsTheEbcdicByte)
{
    // The replacement is a question mark in the target page: 6F in EBCDIC, not the ASCII 3F.
    EXPECT_EQ(encode(QStringLiteral("A\u03A9"), Codec::Ebcdic).toHex(), QByteArray("c16f"));
}

TEST(CodePageDetails, BrokenUtf16AndUtf8)
{
    const QString loneSurrogate = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    EXPECT_EQ(encode(loneSurrogate, Codec::Utf8), QByteArray("x?y"));
    EXPECT_EQ(encode(QString(QChar(0xDC00)), Codec::Ansi), QByteArray("?"));
    // The literal is split so that "b" is not read as part of the hex escape. Both the impossible
    // byte FF and the lead byte C3 cut off at the end become U+FFFD; neither is dropped.
    EXPECT_EQ(decode(QByteArray("a\xff" "b\xc3", 4), Codec::Utf8), QStringLiteral("a\uFFFDb\uFFFD"));
}

TEST(CodePageDetails, EmbeddedNulAndEmptyText)
{
    EXPECT_EQ(encode(QString(), Codec::Ansi), QByteArray());
    EXPECT_EQ(decode(QByteArray(), Codec::Oem), QString());
    // The length is given because a plain C string would end at the zero byte.
    const QByteArray withNul("a\0b", 3);
    EXPECT_EQ(encode(decode(withNul, Codec::Ebcdic), Codec::Ebcdic), withNul);
}

}  // namespace

TEST(CodePageDetails, AnsiTextWithoutTheWindowsRangeReadsAsWithIt)
{
    // Bytes outside 0x80-0x9F alone, and the same bytes beside a euro sign, read alike.
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b < 0x80 || b > 0x9F)
            bytes.append(char(b));
    const QString alone = decode(bytes, Codec::Ansi);
    EXPECT_EQ(alone.size(), bytes.size());
    // The added byte 0x80 decodes to one character, the euro sign, which chopped(1) takes off
    // again before the comparison.
    EXPECT_EQ(alone, decode(bytes + "\x80", Codec::Ansi).chopped(1));
    EXPECT_EQ(decode("RAHAYKSIKK\xD6 = EUR", Codec::Ansi), QStringLiteral("RAHAYKSIKKÖ = EUR"));
}
