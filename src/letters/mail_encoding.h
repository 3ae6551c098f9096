#pragma once
// The encoding of a message text for the mail program, and the bytes of a message file.
#include <QByteArray>
#include <QString>

namespace Meilaus {

// With `mailtoKoodaus` (the "Outlook" box) what a mail program's command line takes inside a
// mailto address: blank %20, comma %2C, carriage return %0D, line feed %0A, double quote %22, the
// other characters unchanged; otherwise the text as it is.
QString asetaviestinkoodaus(const QString &teksti, bool mailtoKoodaus);

// A message file's bytes: the text with one line break at its end, in UTF-8 with `utf8`, else in
// the ANSI code page.
QByteArray viestitiedosto(const QString &teksti, bool utf8);

}  // namespace Meilaus
