/*
 * Looks up and replaces single "key = value" lines in a settings file. Each reader turns the bytes
 * into decoded lines, takes the first line that begins with the lowered key and separator, trims
 * the rest and sends a secret's value through revealSecret. One key is looked up by valueIn,
 * several by decodedLines and valuesIn; the two routes must keep choosing the same line. The
 * writer finds its line with the same firstMatch, under the file's lock. The set of marked secret
 * keys is shared by the whole process, so a key has to be marked before it is read or written.
 */
#include "foundation/settings_files.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/secret_values.h"
#include "foundation/text_fields.h"
#include "platform/core/VbError.h"
#include "platform/text/codepages.h"
#include "platform/text/filelock.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QSet>

namespace VareZevYht2 {

namespace {

using platform::text::Codec;

const QString kModule = QStringLiteral("euro.bas");

// The index of the first line the readers take for the key, or -1.
qsizetype firstMatch(const QList<QByteArray> &lines, const QString &prefix)
{
    const QString wanted = prefix.toLower();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = platform::text::decode(lines[i], Codec::Ansi);
        // A line shorter than the prefix gives a shorter left part and so never matches.
        if (line.left(wanted.size()).toLower() == wanted)
            return i;
    }
    return -1;
}

// The separator is part of the prefix, so the key "Kieli" finds "KIELI = fi" and returns "fi", but
// passes over "Kieli2 = sv".
QString valueIn(const QList<QByteArray> &lines, const QString &key)
{
    const QString prefix = ilmanReunavalilyonteja(key) + kKeyValueSeparator;
    const qsizetype at = firstMatch(lines, prefix);
    if (at < 0)
        return {};
    const QString value = ilmanReunavalilyonteja(platform::text::decode(lines[at], Codec::Ansi).mid(prefix.size()));
    return isSecretSettingKey(key) ? revealSecret(value) : value;
}

QString readValue(const QString &path, const QString &key)
{
    return valueIn(splitSettingsLines(readFileBytes(path)), key);
}

// The lines of a file, decoded once for all the keys read from it.
QStringList decodedLines(const QByteArray &bytes)
{
    QStringList lines;
    // In UTF-8 a character can take several bytes, so the whole-text split below does not hold
    // here; these files go through the same splitter as the single-key readers use.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        for (const QByteArray &line : splitSettingsLines(bytes))
            lines << platform::text::decode(line, Codec::Ansi);
        return lines;
    }
    // The code page gives one character per byte and keeps CR and LF: the decoded text splits
    // where the bytes would.
    const QString text = platform::text::decode(bytes, Codec::Ansi);
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // CR LF counts as one line end: "a\r\nb" gives "a" and "b". Without the skip an empty line
        // would come between them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end makes one more line, so a file ending in CR LF gives no
    // empty last line.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

// True when the line begins with `wanted` (lower case) once lowered, as left(n).toLower() compares.
// Every character a decoded line can hold lowers to exactly one character, so the line is lowered
// character by character as far as needed.
bool beginsLowered(const QString &line, const QString &wanted)
{
    const qsizetype n = wanted.size();
    if (line.size() < n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = line.at(i).unicode();
        const char16_t lower = c < 0x80 ? (c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) : char16_t(QChar::toLower(c));
        if (lower != wanted.at(i).unicode())
            return false;
    }
    return true;
}

// Each key matched as the single-key readers match it; a secret's value through reveal.
template <class Reveal>
QStringList valuesIn(const QStringList &lines, const QList<SettingsKeys::Key> &keys, Reveal reveal)
{
    QStringList values;
    values.reserve(keys.size());
    for (const SettingsKeys::Key &key : keys) {
        // A key without a line adds an empty text, so the result always has one value for each
        // key, in the order of the keys.
        QString value;
        for (const QString &line : lines)
            if (beginsLowered(line, key.wanted)) {
                value = ilmanReunavalilyonteja(line.mid(key.prefixLength));
                if (key.secret)
                    value = reveal(value);
                break;
            }
        values << value;
    }
    return values;
}

// The set is made on the first call, whichever caller comes first, so marking does not depend on
// the order in which static objects are set up. Nothing locks it: mark the keys before threads
// begin to build SettingsKeys objects.
QSet<QString> &secretKeys()
{
    static QSet<QString> keys;
    return keys;
}

// Cuts an index off the key, so that marking one element of a control array covers them all:
// "txtTunnus(2)" becomes "txttunnus".
QString baseName(const QString &key)
{
    QString k = ilmanReunavalilyonteja(key);
    const qsizetype paren = k.indexOf(u'(');
    if (paren >= 0)
        k.truncate(paren);
    return k.toLower();
}

}  // namespace

QString unencodableMessage(const QString &character, const QString &file)
{
    return QStringLiteral("Merkkiä \"%1\" ei voi tallentaa asetustiedostoon %2, koska tiedoston merkistössä ei ole "
                          "sitä. Korvaa merkki toisella ja tallenna uudelleen.")
        .arg(character, QFileInfo(file).fileName());
}

void refuseUnencodable(const QString &text, const QString &file)
{
    const qsizetype at = platform::text::firstUnencodable(text, Codec::Ansi);
    if (at < 0)
        return;
    // A character outside the basic plane takes two UTF-16 units; both are taken so that the
    // message shows the character whole.
    const qsizetype length = at + 1 < text.size() && text.at(at).isHighSurrogate() ? 2 : 1;
    throw platform::VbError(platform::err::InvalidProcedureCall, unencodableMessage(text.mid(at, length), file));
}

void markSecretSettingKey(const QString &key)
{
    secretKeys().insert(baseName(key));
}

bool isSecretSettingKey(const QString &key)
{
    // The two words count anywhere in the name, so "SmtpPassword" is a secret without being
    // marked.
    const QString base = baseName(key);
    return secretKeys().contains(base) || base.contains(QStringLiteral("salasana"))
           || base.contains(QStringLiteral("password"));
}

QString fe_LueIni(const QString &path, const QString &section, const QString &key)
{
    Q_UNUSED(section);
    return trap({2008, kModule, QStringLiteral("fe_LueIni")}, {}, QString(), [&] {
        if (!fe_OnkoTiedosto(path))
            return QString();
        return readValue(path, key);
    });
}

QString fe_LueAsetus(const QString &path, const QString &section, const QString &key)
{
    Q_UNUSED(section);
    return ignoreErrors(QString(), [&] { return readValue(path, key); });
}

SettingsKeys::SettingsKeys(const QStringList &keys)
{
    m_keys.reserve(keys.size());
    for (const QString &key : keys) {
        const QString prefix = ilmanReunavalilyonteja(key) + kKeyValueSeparator;
        // Whether a key is secret is settled here, once; marking it later does not change an
        // object already made. In return values() never touches the shared set.
        m_keys.append({prefix.toLower(), prefix.size(), isSecretSettingKey(key)});
    }
}

QStringList SettingsKeys::values(const QByteArray &bytes) const
{
    QStringList lines;
    // On failure the lines stay empty and each key gives an empty text. A plain try stands here,
    // and around revealSecret below, in place of ignoreErrors.
    try {
        lines = decodedLines(bytes);
    } catch (const std::exception &) {
    }
    // The failure is caught value by value, so one secret that cannot be opened empties only its
    // own place in the result.
    return valuesIn(lines, m_keys, [](const QString &stored) {
        try {
            return revealSecret(stored);
        } catch (const std::exception &) {
            return QString();
        }
    });
}

QStringList fe_LueAsetukset(const QString &path, const QStringList &keys)
{
    QStringList lines;
    // A file that cannot be read leaves no lines, and the caller still gets an empty text for each
    // key.
    ignoreErrors([&] { lines = decodedLines(readFileBytes(path)); });
    return valuesIn(lines, SettingsKeys(keys).m_keys, [](const QString &stored) {
        return ignoreErrors(QString(), [&] { return revealSecret(stored); });
    });
}

void se_IniKirjoita(const QString &path, const QString &section, const QString &key, const QString &value,
                    const QString &tempFolder)
{
    Q_UNUSED(tempFolder);
    const QString target = foundPath(path);
    const QString name = ilmanReunavalilyonteja(key);
    // The phase text below goes into the failure report, so a secret must be masked before that
    // text is put together.
    const QString shownValue = isSecretSettingKey(name) ? QStringLiteral("***") : value;
    const QString phase = QStringLiteral("tiedosto:") + path + QStringLiteral(", lohko:") + section
                          + QStringLiteral(", avain:") + key + kKeyValueSeparator + QStringLiteral(", arvo:")
                          + shownValue + QStringLiteral(", aputiedosto:") + QFileInfo(target).absolutePath();
    trap({2001, kModule, QStringLiteral("se_IniKirjoita"), phase}, {}, [&] {
        // A secret is stored protected, as the form values files keep masked boxes.
        const QString stored = isSecretSettingKey(name) ? protectSecret(value) : value;
        // The whole line is tested, key included, and before the lock is taken: a refused
        // character leaves the file untouched.
        refuseUnencodable(name + kKeyValueSeparator + stored, target);
        const QByteArray newLine = platform::text::encode(name + kKeyValueSeparator + stored, Codec::Ansi);
        // Other workstations write the same file: read, change and rename under its lock, so that
        // no one's key is lost; what killed writes left beside it goes at the same time.
        platform::text::FileLock lock(target);
        lock.sweepLeftovers();
        QList<QByteArray> lines;
        // A missing file counts as one without lines, so the first setting written creates it.
        if (QFileInfo::exists(target))
            lines = splitSettingsLines(readFileBytes(target));
        // The prefix is built as valueIn builds it, so the line replaced is the one the readers
        // return. Later lines with the same key stay, and the readers do not reach them.
        const qsizetype at = firstMatch(lines, name + kKeyValueSeparator);
        if (at >= 0)
            lines[at] = newLine;
        else
            lines.append(newLine);
        QByteArray bytes;
        for (const QByteArray &line : lines)
            bytes += line + "\r\n";
        platform::text::writeFileAtomic(target, bytes);
    });
}

}  // namespace VareZevYht2
