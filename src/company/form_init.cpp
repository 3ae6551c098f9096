/*
 * Prepares a window after it is built: menu entries are hidden by object name according to the
 * global rights flags, then the grid colours and fonts are set. Entries are only ever hidden here,
 * so a later change of rights does not bring them back.
 */
#include "company/form_init.h"

#include "foundation/session_globals.h"
#include "company/menu_rights.h"
#include "foundation/error_reporter.h"
#include "foundation/screen_appearance.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace {

// Hides every menu item or submenu of the form with the name.
void piilotaValikko(QWidget *form, const QString &nimi)
{
    for (QAction *a : form->findChildren<QAction *>(nimi))
        a->setVisible(false);
    // A submenu's entry in its parent menu is the menu's action; hiding the QMenu itself would
    // leave the entry visible.
    for (QMenu *m : form->findChildren<QMenu *>(nimi))
        m->menuAction()->setVisible(false);
}

}  // namespace

namespace QmvAloitus {

void PaaseekoTilastoihinJaReskontraan(QWidget *form)
{
    VareZevYht2::trap({2102, QStringLiteral("QmvAloitus"), QStringLiteral("PaaseekoTilastoihinJaReskontraan")}, {}, [&] {
        // A null form is accepted and does nothing, as with full rights.
        if (gTaydetOikeudet || !form)
            return;
        for (const char *nimi : {"mnuTyovaiheMyyntireskontra", "mnuTyovaihePikakortisto", "mnuTyovaiheMr",
                                 "mnuTyovaihePika"})
            piilotaValikko(form, QString::fromLatin1(nimi));
        if (!gTilastotNakyvat)
            piilotaValikko(form, QStringLiteral("mnuTilasto"));
    });
}

bool tyovaiheSallittu(const QString &vaihe)
{
    return oikeusSallii(vaihe);
}

}  // namespace QmvAloitus

namespace QmvGlobaalit {

void se_AlustaLomake(QWidget *form)
{
    if (!form)
        return;
    QmvAloitus::PaaseekoTilastoihinJaReskontraan(form);
    AsetaGridinVaritJaFontit(form);
    piilotaValikko(form, QStringLiteral("mnuEurolaskin"));
}

}  // namespace QmvGlobaalit
