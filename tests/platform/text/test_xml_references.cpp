// Characters a code page lacks as XML character references; bytes decoded by code-page number.
#include "platform/text/codepage_numbers.h"
#include "platform/text/codepages.h"

#include <gtest/gtest.h>
#include "support/qt_print.h"

using platform::text::Codec;
using platform::text::encode;
using platform::text::Unencodable;

TEST(XmlReferences, Iso885915KeepsItsOwnLettersAndRefersToTheRest)
{
    // "€" and "Š" are ISO-8859-15's own (0xA4, 0xA6; cp1252 has them at 0x80 and 0x8A); the en dash,
    // Greek omega and a character beyond 16 bits are not.
    const QString teksti = QStringLiteral("€Šä–Ω") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("Žœ");
    EXPECT_EQ(encode(teksti, Codec::Iso885915, Unencodable::XmlReference),
              QByteArray("\xA4\xA6\xE4&#8211;&#937;&#128512;\xB4\xBD"));
    // The default stays the question mark.
    EXPECT_EQ(encode(QStringLiteral("a–b"), Codec::Iso885915), QByteArray("a?b"));
}

TEST(XmlReferences, AsciiRefersToEveryCharacterAbove127)
{
    EXPECT_EQ(encode(QStringLiteral("Åke <&> 1"), Codec::Ascii, Unencodable::XmlReference),
              QByteArray("&#197;ke <&> 1"));
    // A lone surrogate is no character: it has no reference.
    EXPECT_EQ(encode(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), Codec::Ascii, Unencodable::XmlReference),
              QByteArray("a?b"));
}

TEST(CodePageNumbers, BytesDecodeByTheCodePageNumber)
{
    using utf8toansi::StringFromCodePageBytes;
    const QByteArray utf8 = QByteArray("\xC3\xA4\xC3\xB6\xC3\xA5");  // ä ö å
    EXPECT_EQ(StringFromCodePageBytes(utf8, 65001, 0), QStringLiteral("äöå"));
    // 0, 1252 and the ANSI code page (-1): byte for byte, so each UTF-8 byte is a character.
    for (int sivu : {0, 1252, -1})
        EXPECT_EQ(StringFromCodePageBytes(utf8, sivu), QStringLiteral("Ã¤Ã¶Ã¥")) << sivu;
    EXPECT_EQ(StringFromCodePageBytes(QByteArray("\x80"), 1252), QString(QChar(0x80)));
    EXPECT_EQ(StringFromCodePageBytes(QByteArray("\xA4"), 28605), QStringLiteral("€"));
    EXPECT_EQ(StringFromCodePageBytes(QByteArray("\x84"), 850), QStringLiteral("ä"));
    // Decoding ends at a zero byte; empty bytes and an unknown code page give nothing.
    EXPECT_EQ(StringFromCodePageBytes(QByteArray("ab\0cd", 5), 65001), QStringLiteral("ab"));
    EXPECT_EQ(StringFromCodePageBytes(QByteArray(), 65001), QString());
    EXPECT_EQ(StringFromCodePageBytes(QByteArray("abc"), 12345), QString());
}
