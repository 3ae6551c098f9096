#pragma once
// A small settings dialog kept whole in its form values file: the file is read into the controls
// when the dialog is made (a missing file leaves the designed values); OK writes every control and
// closes; the cancel button, Escape and the close box write nothing.
#include <QString>

class QPushButton;

namespace platform::forms {
class HiddenDialog;
}

namespace RsKTL {

void kytkeLomakearvot(platform::forms::HiddenDialog &dialogi, QPushButton *ok, QPushButton *peruuta,
                      const QString &tiedosto, const QString &moduuli);

}  // namespace RsKTL
