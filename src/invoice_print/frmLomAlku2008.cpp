/*
 * Binds the shared frame-caption dialog to the `true` variant of the form; each opening works on
 * the same static settings object.
 */
#include "invoice_print/frmLomAlku2008.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "platform/forms/modal.h"

frmLomAlku2008::frmLomAlku2008(QWidget *parent) : LomakekehysDialogi(true, asetukset(), parent)
{
    setObjectName(QStringLiteral("frmLomAlku2008"));
    setWindowTitle(QStringLiteral("Laskulomakkeen kehysten paikat siitymävaiheessa (2008-2010) ja SEPA-aikana (2011-)"));
}

Lomakeasetukset &frmLomAlku2008::asetukset()
{
    // The first callback gives lomalk08polku(), the second the working folder. Both are callbacks,
    // so this function itself reads neither folder.
    static Lomakeasetukset a([] { return VareZevYht2::lomalk08polku() + QStringLiteral("lomalk08.oma"); },
                             lomakekehystenOletukset(true),
                             [] { return QmvAloitus::gTyoHakemisto + QStringLiteral("lomalk08.oma"); });
    return a;
}

void frmLomAlku2008::run(QWidget *parent)
{
    frmLomAlku2008 dlg(parent);
    platform::forms::showModal(dlg);
}
