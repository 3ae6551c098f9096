/*
 * Turns the dialogs' option buttons into a document kind and asks the user for a transfer file's
 * path.
 */
#include "invoice_entry/window/transfer_dialog_common.h"

#include "foundation/session_globals.h"
#include "platform/forms/CommonDialog.h"

#include <QRadioButton>

namespace forms = platform::forms;

namespace siirtodialogi {

siirtoTietokanta::Laji laji(const QRadioButton *optTilaukset, const QRadioButton *optLahetteet)
{
    if (optTilaukset->isChecked())
        return siirtoTietokanta::Laji::Tilaukset;
    if (optLahetteet->isChecked())
        return siirtoTietokanta::Laji::Lahetteet;
    // Invoices are the fallback: they are the answer whenever neither of the two buttons passed in
    // is checked.
    return siirtoTietokanta::Laji::Laskut;
}

QString valitseTiedosto(bool luotava, const QString &otsikko)
{
    forms::CommonDialog valinta;
    valinta.InitDir = QmvAloitus::gTyoHakemisto;
    valinta.DialogTitle = otsikko;
    valinta.Filter = QStringLiteral("*.qas|*.qas");
    valinta.DefaultExt = QStringLiteral("qas");
    // Only opening demands an existing file; a file about to be created may have a new name.
    valinta.Flags = forms::cdlOFNHideReadOnly | (luotava ? 0 : forms::cdlOFNFileMustExist);
    // With CancelError off, Cancel comes back as false from the Show call instead of as an error.
    valinta.CancelError = false;
    const bool valittu = luotava ? valinta.ShowSave() : valinta.ShowOpen();
    return valittu ? valinta.FileName : QString();
}

}  // namespace siirtodialogi
