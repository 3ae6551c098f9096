#pragma once
// Code 39 with a wide-to-narrow ratio of 2 and no check character.
#include <QString>

namespace VareZevYhteinen {

// Module string of "*" + text + "*": 14 modules per character (12 of the character and two light
// ones between characters); a character without a Code 39 pattern gives 14 light modules.
QString fe_Code39Bitit(const QString &teksti);
// Draws the symbol on the current printer with its top-left corner at the printer's current
// position, and each character of "*" + text + "*" in Arial 7 under its own symbol. The printer's
// scale, font and font transparency are restored; bold, italic and underline are left off.
void se_TulostaCode39(const QString &teksti);

}  // namespace VareZevYhteinen
