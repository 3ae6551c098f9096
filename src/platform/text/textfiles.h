#pragma once
// Text files as the program keeps them: a code page (ANSI by default) and CR LF line ends.
// On reading only CR LF ends a line; a lone LF or CR stays inside the line.
// Failures raise platform::VbError (53 file not found, 76 path not found, 75/70 access).
#include "platform/text/codepages.h"
#include <QStringList>

namespace platform::text {

QString readText(const QString &path, Codec codec = Codec::Ansi);
QStringList readLines(const QString &path, Codec codec = Codec::Ansi);
// Splits on CR LF only; a final CR LF does not make an empty last line.
QStringList splitCrLf(const QString &text);

// Whether a whole-file write waits for the disk. Full: the new content and its rename are on the
// disk when the writer returns. Deferred: nothing is waited for; the file is still replaced whole by
// the rename, but after a power cut it may hold its old content, or none where the file system does
// not write a file's data before its rename: for files that only hint.
enum class Durability { Full, Deferred };

// Writes whole files through a temporary file in the same folder and an atomic rename.
void writeText(const QString &path, const QString &text, Codec codec = Codec::Ansi,
               Durability durability = Durability::Full);
// Each line ends CR LF.
void writeLines(const QString &path, const QStringList &lines, Codec codec = Codec::Ansi,
                Durability durability = Durability::Full);
// Adds one line ending CR LF at the end of the file in place (appendBytes), creating the file when missing.
void appendLine(const QString &path, const QString &line, Codec codec = Codec::Ansi);

// Who may read a file that a whole-file write replaces: Keep gives it the old file's permissions
// (a new file the user's defaults); OwnerOnly makes it readable and writable by its owner alone
// from the moment its temporary file exists (a file that holds a password).
enum class FileAccess { Keep, OwnerOnly };

// Atomic replace of a file's bytes (temporary file in the same folder, fsync, rename).
// A link is written through only when the link and its file are both this user's (else 75).
void writeFileAtomic(const QString &path, const QByteArray &bytes, Durability durability = Durability::Full,
                     FileAccess access = FileAccess::Keep);
// The file a whole-file write of `path` replaces, by the same rule (for writers of their own).
QString writeTarget(const QString &path);

// A file's bytes as they are, with the same errors as readText.
QByteArray readBytes(const QString &path);
// Appends bytes in one write, creating the file when missing; the old content is never rewritten.
// Never through a link (75).
void appendBytes(const QString &path, const QByteArray &bytes);

}  // namespace platform::text
