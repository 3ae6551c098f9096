/*
 * Opens the ledger of the company that the session globals name, and later clears the windows back
 * to the company list. The two functions bracket one visit and share gYrityksenNimi and
 * gTyoHakemisto, so these must still name the visited company when the closing function writes its
 * stamp.
 */
#include "app/start/company_visits.h"

#include "app/frame/frmMDI.h"
#include "app/start/frmYritykset.h"
#include "app/session/time_stamps.h"
#include "app/frame/work_phases.h"
#include "foundation/session_globals.h"
#include "documents/search/frmHaku.h"
#include "platform/forms/screen.h"

#include <QApplication>
#include <QDir>

namespace QmvAloitus {

void AvaaYrityksenReskontra(const QString &tietokanta)
{
    VareZevYht2::se_Aikaleima(gYrityksenNimi, gTyoHakemisto, QStringLiteral("alkoi"));
    if (frmHaku *haku = frmHaku::loadedInstance())
        haku->close();
    QDir::setCurrent(gTyoHakemisto);
    gLaskutustietokanta = tietokanta;
    KaynnistaReskontra(tietokanta);
}

void SuljeYritysLuetteloon()
{
    VareZevYht2::se_Aikaleima(gYrityksenNimi, gTyoHakemisto, QStringLiteral("päättyi"));
    // Both flags are set before the unload, which then runs as a change of company.
    gVaihtoKaynnissa = true;
    gVarmuusTarjottava = false;
    frmMDI::unload();
    const QWidget *luettelo = frmYritykset::ladattu();
    const QWidgetList ikkunat = QApplication::topLevelWidgets();
    for (auto it = ikkunat.crbegin(); it != ikkunat.crend(); ++it) {
        QWidget *w = *it;
        // Popups, tool tips and other window types are passed over.
        if (w != luettelo && w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            w->close();
    }
    platform::forms::DoEvents();
}

}  // namespace QmvAloitus
