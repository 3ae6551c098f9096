/*
 * Prepares a message text for a mail program, either percent-encoded for a mailto address or as
 * the bytes of a message file.
 */
#include "letters/mail_encoding.h"

#include "platform/text/codepages.h"

namespace Meilaus {

QString asetaviestinkoodaus(const QString &teksti, bool mailtoKoodaus)
{
    if (!mailtoKoodaus)
        return teksti;
    QString tulos;
    tulos.reserve(teksti.size());
    for (const QChar c : teksti) {
        // One pass over the source, so an added "%" is not encoded again: "a, b" becomes
        // "a%2C%20b".
        switch (c.unicode()) {
        case u' ': tulos += QStringLiteral("%20"); break;
        case u',': tulos += QStringLiteral("%2C"); break;
        case u'\r': tulos += QStringLiteral("%0D"); break;
        case u'\n': tulos += QStringLiteral("%0A"); break;
        case u'"': tulos += QStringLiteral("%22"); break;
        default: tulos += c;
        }
    }
    return tulos;
}

QByteArray viestitiedosto(const QString &teksti, bool utf8)
{
    // The line break is added before encoding, so both encodings get it.
    const QString rivi = teksti + QStringLiteral("\r\n");
    return utf8 ? rivi.toUtf8() : platform::text::encode(rivi, platform::text::Codec::Ansi);
}

}  // namespace Meilaus
