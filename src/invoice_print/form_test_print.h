#pragma once
// "Testituloste" of the preprinted-form settings dialogs: one part of the form drawn as a print
// job of its own.
#include <QString>

namespace LsTulosta {

// Code "2": the transfer form with the document's data; "3": the upper frames. The part of the
// company's generation is drawn, whichever dialog asks. Errors are reported with the routine.
void se_LomakkeenTestituloste(const QString &koodi, const QString &moduuli);

}  // namespace LsTulosta
