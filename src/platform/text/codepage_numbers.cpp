/*
 * Decodes bytes by a numeric code page. The numbers -1, 0 and 1252 are read as Latin-1, and a few
 * others go to platform::text::decode, cut at the first zero byte: "AB\0C" gives "AB". An unknown
 * number gives the empty text, just as empty input does, so callers cannot tell the two apart.
 */
#include "platform/text/codepage_numbers.h"

#include "platform/text/codepages.h"

#include <optional>

namespace utf8toansi {
namespace {

std::optional<platform::text::Codec> koodisivunMerkisto(int koodisivu)
{
    using platform::text::Codec;
    switch (koodisivu) {
    case 65001: return Codec::Utf8;
    case 850: return Codec::Oem;
    case 28605: return Codec::Iso885915;
    case 20127: return Codec::Ascii;
    default: return std::nullopt;
    }
}

}  // namespace

QString StringFromCodePageBytes(const QByteArray &tavut, int koodisivu, int liput)
{
    Q_UNUSED(liput);
    if (tavut.isEmpty())
        return {};
    if (koodisivu == -1 || koodisivu == 0 || koodisivu == 1252)
        return QString::fromLatin1(tavut);
    const auto merkisto = koodisivunMerkisto(koodisivu);
    if (!merkisto)
        return {};
    const qsizetype nolla = tavut.indexOf('\0');
    return platform::text::decode(nolla < 0 ? tavut : tavut.left(nolla), *merkisto);
}

}  // namespace utf8toansi
