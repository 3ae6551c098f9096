#include "platform/text/codepages.h"

#include "platform/core/VbError.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>

namespace platform::text {
namespace {

const char *iconvName(Codec codec)
{
    switch (codec) {
    case Codec::Ansi: return "CP1252";
    case Codec::Oem: return "IBM850";
    case Codec::Iso885915: return "ISO-8859-15";
    case Codec::Ebcdic: return "IBM1143";  // Finnish/Swedish EBCDIC with the euro sign
    case Codec::Utf8: return "UTF-8";
    case Codec::Ascii: return "ASCII";
    }
    return "CP1252";
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *kUtf16 = "UTF-16LE";
#else
constexpr const char *kUtf16 = "UTF-16BE";
#endif

// Windows-1252 leaves five bytes undefined; Windows itself maps them to the C1 controls of the
// same value and back, and byte strings (one character per byte) rely on every byte surviving.
bool isAnsiGap(uint code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

constexpr int kCodecCount = 6;

// One descriptor per codec and direction, kept per thread (an iconv descriptor is not thread-safe).
iconv_t converter(Codec codec, bool encoding)
{
    thread_local std::array<std::unique_ptr<Converter>, kCodecCount * 2> table;
    auto &slot = table[static_cast<int>(codec) * 2 + (encoding ? 1 : 0)];
    if (!slot) {
        const char *name = iconvName(codec);
        slot = encoding ? std::make_unique<Converter>(name, kUtf16) : std::make_unique<Converter>(kUtf16, name);
    }
    if (!slot->ok())
        throw VbError(err::InvalidProcedureCall,
                      QStringLiteral("Merkistömuunnos %1 ei ole käytettävissä").arg(QLatin1String(iconvName(codec))));
    iconv(slot->handle(), nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return slot->handle();
}

char questionMarkByte(Codec codec)
{
    return codec == Codec::Ebcdic ? char(0x6F) : '?';
}

}  // namespace

QByteArray encode(const QString &text, Codec codec, Unencodable unencodable)
{
    QByteArray out;
    appendEncoded(out, text, codec, unencodable);
    return out;
}

void appendEncoded(QByteArray &out, QStringView text, Codec codec, Unencodable unencodable)
{
    if (text.isEmpty())
        return;
    const qsizetype start = out.size();
    if (codec == Codec::Ansi) {
        // As in decode: Latin-1 characters outside 0x80-0x9F (most text) are their own Windows-1252
        // bytes; anything else sends the text through the converter.
        out.resize(start + text.size());
        char *o = out.data() + start;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (unit > 0xFF || (unit >= 0x80 && unit <= 0x9F))
                break;
            o[i] = char(unit);
        }
        if (i == text.size())
            return;
        out.resize(start);
    }
    iconv_t cd = converter(codec, true);

    const char16_t *units = text.utf16();
    const qsizetype unitCount = text.size();
    char *in = reinterpret_cast<char *>(const_cast<char16_t *>(units));
    size_t inLeft = size_t(unitCount) * 2;

    out.resize(start + unitCount * (codec == Codec::Utf8 ? 3 : 1) + 16);
    size_t used = size_t(start);

    auto ensureRoom = [&](size_t extra) {
        if (size_t(out.size()) - used < extra)
            out.resize(qMax<qsizetype>(out.size() * 2, qsizetype(used + extra)));
    };

    while (inLeft > 0) {
        char *o = out.data() + used;
        size_t oLeft = size_t(out.size()) - used;
        const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        used = size_t(o - out.data());
        if (rc != size_t(-1))
            break;
        if (errno == E2BIG) {
            ensureRoom(size_t(out.size()) + 16);
            continue;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            out.resize(start);
            throw VbError(err::InvalidProcedureCall, QStringLiteral("Merkistömuunnos epäonnistui"));
        }

        // One character the code page lacks (or a broken surrogate): write "?" or its reference, go past it.
        const qsizetype pos = (reinterpret_cast<const char16_t *>(in) - units);
        const char16_t unit = units[pos];
        qsizetype skip = 1;
        if (QChar::isHighSurrogate(unit) && pos + 1 < unitCount && QChar::isLowSurrogate(units[pos + 1]))
            skip = 2;
        // A lone surrogate is no character: XML has no reference for it either.
        const bool referable = skip == 2 || !QChar::isSurrogate(unit);
        if (unencodable == Unencodable::XmlReference && referable && !(codec == Codec::Ansi && isAnsiGap(unit))) {
            const char32_t character = skip == 2 ? QChar::surrogateToUcs4(unit, units[pos + 1]) : char32_t(unit);
            const QByteArray reference = encode(QStringLiteral("&#%1;").arg(uint(character)), codec);
            ensureRoom(size_t(reference.size()));
            std::memcpy(out.data() + used, reference.constData(), size_t(reference.size()));
            used += size_t(reference.size());
            // The nested encode has reset the shared descriptor; this one goes on from its initial state.
            cd = converter(codec, true);
        } else {
            ensureRoom(1);
            if (codec == Codec::Ansi && isAnsiGap(unit))
                out[used++] = char(unit);
            else
                out[used++] = questionMarkByte(codec);
        }
        in += skip * 2;
        inLeft -= size_t(skip) * 2;
    }
    out.resize(qsizetype(used));
}

qsizetype firstUnencodable(const QString &text, Codec codec)
{
    if (codec == Codec::Utf8)
        return -1;
    // Up to the first character that changed, both texts have one unit per character.
    const QString back = decode(encode(text, codec), codec);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (i >= back.size() || back.at(i) != text.at(i))
            return i;
    return -1;
}

QString decode(const QByteArray &bytes, Codec codec)
{
    if (bytes.isEmpty())
        return {};
    // Windows-1252 agrees with Latin-1 everywhere but 0x80-0x9F: text without those bytes (most
    // settings files) needs no converter.
    if (codec == Codec::Ansi
        && std::none_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80 && uchar(c) <= 0x9F; }))
        return QString::fromLatin1(bytes);
    iconv_t cd = converter(codec, false);

    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());

    // Every code page here gives at most one UTF-16 unit per input byte.
    QString out(bytes.size() + 4, Qt::Uninitialized);
    char *const base = reinterpret_cast<char *>(out.data());
    const size_t capacity = size_t(out.size()) * 2;
    size_t used = 0;

    while (inLeft > 0) {
        char *o = base + used;
        size_t oLeft = capacity - used;
        const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        used = size_t(o - base);
        if (rc != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw VbError(err::InvalidProcedureCall, QStringLiteral("Merkistömuunnos epäonnistui"));

        // A byte that is no character of the code page (broken UTF-8, a gap of Windows-1252).
        const uchar byte = uchar(*in);
        const char16_t unit = (codec == Codec::Ansi && isAnsiGap(byte)) ? char16_t(byte) : char16_t(0xFFFD);
        std::memcpy(base + used, &unit, 2);
        used += 2;
        ++in;
        --inLeft;
    }
    out.resize(qsizetype(used / 2));
    return out;
}

}  // namespace platform::text
