/*
 * Binds the shared frame-caption dialog to the `false` variant of the form, with one settings
 * object that lives from its first use to the end of the program and builds its path through a
 * callback.
 */
#include "invoice_print/frmLomAlku.h"

#include "foundation/globals.h"
#include "platform/forms/modal.h"

frmLomAlku::frmLomAlku(QWidget *parent) : LomakekehysDialogi(false, asetukset(), parent)
{
    setObjectName(QStringLiteral("frmLomAlku"));
    setWindowTitle(QStringLiteral("Laskulomakkeen kehysten paikat"));
}

Lomakeasetukset &frmLomAlku::asetukset()
{
    static Lomakeasetukset a([] { return VareZevYht2::gJuurenPolku + QStringLiteral("lomalku.oma"); },
                             lomakekehystenOletukset(false));
    return a;
}

void frmLomAlku::run(QWidget *parent)
{
    frmLomAlku dlg(parent);
    platform::forms::showModal(dlg);
}
