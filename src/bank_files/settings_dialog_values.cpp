/*
 * Ties a settings dialog to its form values file: the controls are filled during the call, and the
 * buttons are connected for later. The controls must therefore exist before the call.
 */
#include "bank_files/settings_dialog_values.h"

#include "foundation/error_reporter.h"
#include "foundation/form_values.h"
#include "platform/forms/modal.h"

#include <QPushButton>

namespace RsKTL {

void kytkeLomakearvot(platform::forms::HiddenDialog &dialogi, QPushButton *ok, QPushButton *peruuta,
                      const QString &tiedosto, const QString &moduuli)
{
    platform::forms::HiddenDialog *d = &dialogi;
    QObject::connect(peruuta, &QPushButton::clicked, d, [d] { d->cancel(); });
    // The file name and the module are captured by copy, because the click comes after this
    // function has returned and references to its parameters would dangle.
    QObject::connect(ok, &QPushButton::clicked, d, [d, tiedosto, moduuli] {
        VareZevYht2::trap({2, moduuli, QStringLiteral("cmdOK_Click")}, {}, [&] {
            // A file that could not be written was reported; the dialog stays open with the values.
            if (VareZevYht2::se_TallennaLomakkeenArvot(tiedosto, d))
                d->ok();
        });
    });
    VareZevYht2::trap({1, moduuli, QStringLiteral("Form_Load")}, {}, [&] {
        VareZevYht2::se_OtsikkoonVersio(d);
        VareZevYht2::se_LueLomakkeenArvot(tiedosto, d);
    });
}

}  // namespace RsKTL
