#pragma once
// Form values files: a window's value-bearing controls saved into a settings key file of its own,
// one line each in the window's control order, and loaded back.
//
//   txtNimi = Matti Meikäläinen          a single-line text box (line breaks and tabs removed)
//   txtOsoite = Katu 1¿00100 Helsinki    a multi-line text box, "¿" for each line break
//   chkTulosta = 1                       a check box: 0, 1 or 2 (greyed)
//   optTapa(0) = False                   an option button of a control array: "True" or "False"
//   cboKieli = suomi                     a combo box or a list box: its text
//   txtSalasana = suojattu1:...          a masked text box: protected (secret_values.h)
//
// The file is in the ANSI code page with CR LF line ends and is replaced atomically. Loading takes
// the name up to the blank before the first "=" and the value after the blank that follows it;
// "True", "Tosi" (and "1" for check boxes) set a box or an option. A masked text box found in clear
// in an older file is loaded, and its line is rewritten protected at once.
//
// Failures show a warning box ("Virhe:" number, line feed, text) titled "Pulma lomakkeen
// oletustekstien tallennuksessa" (saving) or "Pulma lomakkeen oletusarvoja luettaessa" followed by
// the number (loading); a missing file loads nothing, silently.
#include <QString>

class QWidget;

namespace VareZevYht2 {

// False when nothing was saved: a failure (shown), or a value holding a character that the ANSI code
// page cannot hold (a box says which, and the control is focused so that the user can mend it).
bool se_TallennaLomakkeenArvot(const QString &path, QWidget *form);
void se_LueLomakkeenArvot(const QString &path, QWidget *form);
// A check box's saved value as loading reads it ("1", "True" or "Tosi" tick the box), for readers
// of one key of a form values file.
bool fe_ValintaruutuValittu(const QString &value);

}  // namespace VareZevYht2
