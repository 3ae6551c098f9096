/*
 * Ends the program in a fixed order: child windows, end time stamp, main window, program. A child
 * that refuses to close stops the routine before anything has been stamped or unloaded. Other code
 * reaches it through the two hooks set by asennaLopetus().
 */
#include "app/frame/leave_program.h"

#include "app/frame/frmMDI.h"
#include "foundation/session_globals.h"
#include "app/session/leave_hook.h"
#include "app/frame/program_end.h"
#include "app/session/time_stamps.h"
#include "foundation/error_reporter.h"
#include "foundation/frmPulma.h"

#include <QApplication>
#include <QWidget>

namespace LsTiedosto {

void Lopeta()
{
    VareZevYht2::trap({5005, QStringLiteral("LsTiedosto"), QStringLiteral("Lopeta")}, {}, [&] {
        // A window that keeps its unsaved document (its question cancelled) keeps the program running.
        if (!frmMDI::suljeLapset())
            return;
        const QWidget *aktiivinen = QApplication::activeWindow();
        if (!aktiivinen || aktiivinen->objectName() != QLatin1String("frmYritykset"))
            VareZevYht2::se_Aikaleima(QmvAloitus::gYrityksenNimi, QmvAloitus::gTyoHakemisto, QStringLiteral("päättyi"));
        QmvAloitus::gVarmuusTarjottava = true;
        // With this flag set unload() returns instead of ending the program itself, so
        // lopetaOhjelma() is reached. Both flags must be set before the call, which reads them.
        QmvAloitus::gVaihtoKaynnissa = true;
        frmMDI::unload();
        QmvAloitus::lopetaOhjelma();
    });
}

void asennaLopetus()
{
    frmPulma::setLopetusHook([] { Lopeta(); });
    QmvAloitus::setYhteinenLopetus([] { Lopeta(); });
}

}  // namespace LsTiedosto
