#pragma once
// Bytes of a code page named by its operating-system number, as the text-file imports name it:
// 65001 UTF-8, 1252 Windows-1252, 850 OEM, 28605 ISO-8859-15, 20127 ASCII; -1 the ANSI code page.
#include <QByteArray>
#include <QString>

namespace utf8toansi {

// The text of the bytes. Code pages 0, 1252 and -1 (the ANSI code page) turn every byte into the
// character of the same number, without a conversion table; the others decode through their
// table, up to the first zero byte. Empty for empty bytes and for a code page not listed above.
// `liput` (the conversion flags) is accepted and has no effect.
QString StringFromCodePageBytes(const QByteArray &tavut, int koodisivu, int liput = 0);

}  // namespace utf8toansi
