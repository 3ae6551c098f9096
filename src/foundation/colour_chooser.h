#pragma once
// The background colour of a text box chosen in the common dialog's colour dialog. No command of
// the program calls it.
class QWidget;

namespace platform::forms {
class CommonDialog;
}

namespace VareZevYhteinen {

// The dialog opens on the box's background colour; the colour chosen becomes the box's background,
// a cancel leaves it as it was. Other failures are reported (9568).
void se_ValitseVari(platform::forms::CommonDialog &dialogi, QWidget *tekstiruutu);

}  // namespace VareZevYhteinen
