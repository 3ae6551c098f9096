#pragma once
// The euro calculator of the "Eurolaskin" commands: markkas and euros at the fixed factor.
#include <QString>

namespace VareZevYht2 {

// Shows the calculator window (frmEuroLaskin) without blocking; a second call brings the same
// window. When the window cannot be shown, the input-box calculator runs instead.
void se_Eurolaskin();
// The input-box calculator: asks an amount and shows it in both currencies until an empty answer.
void eurolaskinSyottoruuduin();

}  // namespace VareZevYht2
