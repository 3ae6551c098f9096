#pragma once
// Settings key files (".oma"): one setting a line, the key, " = " and the value, in the ANSI code
// page with CR LF line ends. Readers also accept what Linux editors write (a lone CR or LF ends a
// line; a UTF-8 file with a byte-order mark is read as UTF-8); the writer keeps the file in ANSI with
// CR LF and works under the file's lock (platform/text/filelock.h), so that two workstations writing
// different keys keep both.
//
// The readers match the key (trimmed) followed by " = " ignoring case and take the first matching
// line, its value trimmed of blanks, also when that value is empty. The writer replaces exactly
// the line the readers would return, or appends the setting when no line matches; the file is
// rewritten through a temporary file in its own folder and an atomic rename, every other line kept
// byte for byte. The section argument plays no part (the files have no sections).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace VareZevYht2 {

// Between the key and the value of a setting's line (a form values file writes its lines alike).
inline const QString kKeyValueSeparator = QStringLiteral(" = ");

// The value, or the empty text; a missing file is silent, a file that cannot be read is reported.
QString fe_LueIni(const QString &path, const QString &section, const QString &key);
// The value, or the empty text after any failure; nothing is reported.
QString fe_LueAsetus(const QString &path, const QString &section, const QString &key);
// Several keys of one file read at once, as fe_LueAsetus reads each (one read of the file).
QStringList fe_LueAsetukset(const QString &path, const QStringList &keys);
// The same keys from the bytes of files already read, as fe_LueAsetukset gives them, for many files
// read alike (the same keys of hundreds of company folders): what each key needs is worked out once.
// It keeps no error (Err() is left alone); values() may be called from several threads at once.
class SettingsKeys {
public:
    explicit SettingsKeys(const QStringList &keys);
    QStringList values(const QByteArray &bytes) const;

    struct Key {
        QString wanted;  // the key and " = ", lower case
        qsizetype prefixLength = 0;
        bool secret = false;
    };

private:
    friend QStringList fe_LueAsetukset(const QString &path, const QStringList &keys);
    QList<Key> m_keys;
};
// Sets the key to the value; a failure is reported and leaves the file as it was. The temporary
// folder of the old interface is accepted and not needed: the temporary file lives beside the file.
void se_IniKirjoita(const QString &path, const QString &section, const QString &key, const QString &value,
                    const QString &tempFolder = QString());

// Settings files are in the ANSI code page: a character it cannot hold is refused, never stored as
// "?". refuseUnencodable raises VbError 5 with unencodableMessage (Finnish, naming the character
// and the file) when text holds such a character; the writers call it before writing anything.
QString unencodableMessage(const QString &character, const QString &file);
void refuseUnencodable(const QString &text, const QString &file);

// Keys whose values are secrets (the masked fields of the dialogs): the writer stores their value
// protected (secret_values.h), the readers give it back in clear (an old clear value as it is), and a
// failure report does not show it. Keys naming a password ("salasana", "password") count without
// being marked.
void markSecretSettingKey(const QString &key);
bool isSecretSettingKey(const QString &key);

}  // namespace VareZevYht2
