#pragma once
// Removing the lines of empty elements from a written message.
#include <QString>

namespace FinvoiceYhteiset {

// Rewrites the file without the lines that, blanks removed, hold "><" (an element closed right
// after it opens), except a line holding "<ToIntermediator>". The kept lines keep their bytes and
// each ends with CR LF. The file is replaced whole (a temporary file in its folder and a rename); a
// failure is reported and leaves it as it was.
void finv_PoistaTyhjatTagit(const QString &polku);

}  // namespace FinvoiceYhteiset
