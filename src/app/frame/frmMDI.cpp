/*
 * Builds the program's main window, which holds the windows of the current work phase as MDI
 * children, and takes it down again. One window at a time is current: instance() makes it when
 * first asked for, and unload() closes the children, gives up the pointer and does the closing
 * work, so the next call makes a new window. Menu and button commands are put off through
 * myohemmin, since many of them replace this very window. Whether an unload also ends the program
 * depends on the shared flag gVaihtoKaynnissa, which a newly loaded window resets.
 */
#include "app/frame/frmMDI.h"

#include "app/frame/application_setup.h"
#include "app/backup/backup.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "app/help/help_menu.h"
#include "app/frame/program_end.h"
#include "foundation/run_later.h"
#include "app/session/time_stamps.h"
#include "app/frame/work_phases.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/dates.h"
#include "documents/screen/entry_globals.h"
#include "company/entry_vat_table.h"
#include "app/frame/leave_program.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/screen.h"
#include "platform/forms/screen_fit.h"
#include "platform/forms/window_list.h"
#include "registers/register_globals.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

// A QPointer, so it turns null by itself if the window is destroyed by some other route than
// unload().
QPointer<frmMDI> frmMDI::s_instance;

namespace {

// Error 91 (object not set) of the old run time: a window or recordset already gone.
constexpr int ObjectNotSet = 91;

// The connection's context is the application, not the window, and the command is copied into the
// handler. A command that takes the window down thus runs outside the menu's own signal and needs
// nothing from the action.
QAction *lisaaKomento(QMenu *menu, const char *nimi, const QString &teksti, std::function<void()> komento)
{
    QAction *a = menu->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    QObject::connect(a, &QAction::triggered, QCoreApplication::instance(), [komento] { myohemmin(komento); });
    return a;
}

// The menu and its action are separate objects, and both get the name, so either can be found by
// it.
QMenu *lisaaValikko(QMenuBar *bar, const char *nimi, const QString &teksti)
{
    QMenu *m = bar->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

// The labels only show a fixed text in a sunken frame; nothing here ties them to the state of the
// keys.
QLabel *tilailmaisin(QWidget *parent, const char *nimi, const QString &teksti)
{
    auto *l = new QLabel(teksti, parent);
    l->setObjectName(QString::fromLatin1(nimi));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

// Builds the controls from top to bottom: button panel, MDI area, lower panel, then the menus. The
// object names are used for finding the controls, so they need to stay as they are.
frmMDI::frmMDI()
    : QMainWindow(nullptr)
{
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("VELMOR LASKUTUS"));
    // Closing must not destroy the window: unload() still uses it for the closing work and deletes
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *keski = new QWidget(this);
    auto *pysty = new QVBoxLayout(keski);
    pysty->setContentsMargins(0, 0, 0, 0);
    pysty->setSpacing(0);

    SSPanel1 = new QFrame(keski);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    auto *ylapaneeli = new QHBoxLayout(SSPanel1);
    ylapaneeli->setContentsMargins(2, 2, 2, 2);
    cmdTauko = new QPushButton(QStringLiteral("Tauolle"), SSPanel1);
    cmdTauko->setObjectName(QStringLiteral("cmdTauko"));
    ylapaneeli->addWidget(cmdTauko);
    ylapaneeli->addStretch();

    mdiArea = new QMdiArea(keski);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));

    pnlJatka = new QFrame(keski);
    pnlJatka->setObjectName(QStringLiteral("pnlJatka"));
    pnlJatka->setFrameShape(QFrame::StyledPanel);
    auto *alapaneeli = new QHBoxLayout(pnlJatka);
    alapaneeli->setContentsMargins(2, 2, 2, 2);
    cmdJatka = new QPushButton(QStringLiteral("Jatka perustamista!"), pnlJatka);
    cmdJatka->setObjectName(QStringLiteral("cmdJatka"));
    alapaneeli->addWidget(cmdJatka);
    alapaneeli->addStretch();
    lblCapsLock = tilailmaisin(pnlJatka, "lblCapsLock", QStringLiteral("CAPS"));
    lblNumLock = tilailmaisin(pnlJatka, "lblNumLock", QStringLiteral("NUM"));
    lblInsert = tilailmaisin(pnlJatka, "lblInsert", QStringLiteral("INS"));
    lblScrollLock = tilailmaisin(pnlJatka, "lblScrollLock", QStringLiteral("SCRL"));
    for (QLabel *l : {lblCapsLock, lblNumLock, lblInsert, lblScrollLock})
        alapaneeli->addWidget(l);

    pysty->addWidget(SSPanel1);
    // The stretch of 1 gives the MDI area all spare height, while the two panels keep their own.
    pysty->addWidget(mdiArea, 1);
    pysty->addWidget(pnlJatka);
    setCentralWidget(keski);

    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    QMenuBar *bar = menuBar();
    mnuTiedosto = lisaaValikko(bar, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTiedostoLopeta = lisaaKomento(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), [] { LsTiedosto::Lopeta(); });

    using namespace QmvAloitus;
    // The two-letter codes are the values that gTyoVaihe is compared with elsewhere here: "ls" on
    // loading, "ak" and "tk" on unloading.
    mnuTyovaihe = lisaaValikko(bar, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAk = lisaaKomento(mnuTyovaihe, "mnuTyovaiheAk", QStringLiteral("&Asiakaskortisto"),
                                 [] { VaihdaTyovaihe(QStringLiteral("ak")); });
    mnuTyovaiheTk = lisaaKomento(mnuTyovaihe, "mnuTyovaiheTk", QStringLiteral("&Tuotekortisto"),
                                 [] { VaihdaTyovaihe(QStringLiteral("tk")); });
    mnuTyovaiheMr = lisaaKomento(mnuTyovaihe, "mnuTyovaiheMr", QStringLiteral("Myynti&reskontra"),
                                 [] { VaihdaTyovaihe(QStringLiteral("rs")); });
    mnuTyovaiheLs = lisaaKomento(mnuTyovaihe, "mnuTyovaiheLs", QStringLiteral("&Laskunsyöttö"),
                                 [] { VaihdaTyovaihe(QStringLiteral("ls")); });
    // Made by hand because lisaaValikko takes a menu bar, not a menu; the name again goes to both
    // the menu and its action.
    mnuTyovaihePika = mnuTyovaihe->addMenu(QStringLiteral("&Pikakortisto"));
    mnuTyovaihePika->setObjectName(QStringLiteral("mnuTyovaihePika"));
    mnuTyovaihePika->menuAction()->setObjectName(QStringLiteral("mnuTyovaihePika"));
    mnuTyovaihePikaTasta = lisaaKomento(mnuTyovaihePika, "mnuTyovaihePikaTasta",
                                        QStringLiteral("&Tästä laskutustietokannasta..."),
                                        [] { VaihdaTyovaihe(QStringLiteral("pk")); });
    mnuTyovaihePikaValitusta = lisaaKomento(mnuTyovaihePika, "mnuTyovaihePikaValitusta",
                                            QStringLiteral("&Valitusta tietokannasta..."),
                                            [] { VaihdaPikakortistoValitusta(); });

    mnuYritys = lisaaValikko(bar, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = lisaaKomento(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
                                             [] { VaihdaTietokanta(); });
    mnuYritysVaihdaYritys = lisaaKomento(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"),
                                         [] { VaihdaYritys(); });
    mnuIkkuna = lisaaValikko(bar, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    // The command runs later, when the window may already be gone. The guarded pointer is then
    // null and the command does nothing; a captured `this` would dangle.
    const QPointer<QMdiArea> alue = mdiArea;
    lisaaKomento(mnuIkkuna, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), [alue] {
        if (alue)
            alue->cascadeSubWindows();
    });
    lisaaKomento(mnuIkkuna, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), [alue] {
        if (alue)
            alue->tileSubWindows();
    });
    platform::forms::addWindowList(mnuIkkuna, [this] { return mdiArea; });
    mnuOhje = lisaaOhjevalikko(bar, this);

    // The buttons follow the same pattern as lisaaKomento: the application as context and the work
    // put off.
    connect(cmdTauko, &QPushButton::clicked, QCoreApplication::instance(), [] { myohemmin([] { VareZevYht2::se_Tauko(); }); });
    connect(cmdJatka, &QPushButton::clicked, QCoreApplication::instance(), [] { myohemmin([] { JatkaPerustamista(); }); });

    // Last, because the loading goes through the finished controls. s_instance is still empty at
    // this point, as instance() sets it only after the constructor returns, so code run from here
    // must use the window it is given; calling instance() would build a second one.
    MDIForm_Load();
}

frmMDI &frmMDI::instance()
{
    if (!s_instance)
        s_instance = new frmMDI();
    return *s_instance;
}

// Unlike instance(), this never creates a window: the result is null when none is loaded.
frmMDI *frmMDI::ladattuIkkuna()
{
    return s_instance.data();
}

bool frmMDI::loaded()
{
    return !s_instance.isNull();
}

// Resetting gVaihtoKaynnissa marks the switch as finished: the next unload ends the program unless
// a new switch has set the flag again. The default date is set to today only when the phase is
// "ls".
void frmMDI::MDIForm_Load()
{
    VareZevYht2::trap({2103, QStringLiteral("frmMDI"), QStringLiteral("MDIForm_Load")}, {}, [&] {
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        QmvGlobaalit::se_AlustaLomake(this);
        QmvAloitus::gVaihtoKaynnissa = false;
        if (QmvAloitus::gTyoVaihe == QLatin1String("ls"))
            LsGlobaalit::gOletuspaivays = VareZevYhteinen::fe_Tanaan();
        // The available area first: the layouts of the phases' windows are made on this size also
        // where nothing maximises the window.
        platform::forms::maximizeInArea(this);
        platform::forms::setMousePointer(platform::forms::vbDefault);
    });
}

// Closes the children in the order they were made and stops at the first that refuses, for
// instance over unsaved work. Those already closed stay closed, and false tells the caller to keep
// the main window.
bool frmMDI::suljeLapset()
{
    frmMDI *w = s_instance.data();
    if (!w)
        return true;
    for (QMdiSubWindow *sub : w->mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->close())
            return false;
    }
    return true;
}

// Returns false only when a child refuses to close, and the window then stays current. With no
// window loaded there is nothing to do and the result is true.
bool frmMDI::unload()
{
    QPointer<frmMDI> w = s_instance;
    if (!w)
        return true;
    if (!suljeLapset())
        return false;
    // Cleared before the closing work, so that code run during it sees no loaded window, and
    // instance() makes a new one instead of returning this one.
    s_instance.clear();
    w->hide();
    // The window found by name is the next main window, not this one on its way out.
    w->setObjectName(QString());
    MDIForm_Unload(*w);
    // The closing work can handle events and end the program, so the window may be gone by now;
    // the guarded pointer tells. deleteLater leaves the deletion to the event loop, as calls on
    // the window may still be under way.
    if (w)
        w->deleteLater();
    return true;
}

// Takes the window as a parameter because s_instance is already empty. The order matters:
// recordsets and work files are let go first, then the backup is offered, and ending the program
// comes last.
void frmMDI::MDIForm_Unload(frmMDI &w)
{
    using namespace VareZevYht2;
    using platform::dao::err::ObjectInvalid;
    trap({2101, QStringLiteral("frmMDI"), QStringLiteral("MDIForm_Unload")}, {}, [&] {
        // While this object lives, the window watcher puts off its check. Without it, a backup
        // question lasting over a second with no window showing could bring the company list back.
        const QmvAloitus::VaihtoKesken vaihto;
        if (QmvAloitus::gTyoVaihe == QLatin1String("ak") || QmvAloitus::gTyoVaihe == QLatin1String("tk")) {
            // ObjectInvalid and ObjectNotSet mean here that the recordset is already gone, which
            // is as good as closed, so the rest of the unloading goes on.
            passOver({ObjectInvalid, ObjectNotSet}, [] {
                if (KoAstuote::gKortistonTietueet.isOpen())
                    KoAstuote::gKortistonTietueet.Close();
            });
        }
        LsLaskunSyotto::suljeAlvTaulu();
        passOver({ObjectInvalid, ObjectNotSet}, [] {
            const QString tyotiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("~reskau1.tmp");
            // With an empty folder the path would be the bare file name, and a file in the current
            // directory would be removed instead.
            if (!QmvAloitus::gTyoHakemisto.isEmpty() && fe_OnkoTiedosto(tyotiedosto))
                fe_PoistaTiedosto(tyotiedosto);
        });
        if (QmvAloitus::gVarmuusTarjottava) {
            passOver({ObjectInvalid, ObjectNotSet}, [&] {
                // The window's own data connections are closed and pending events handled before
                // the backup, so they do not hold the database open. The flag is cleared last: if
                // a step before it fails, the backup is still to be offered.
                w.datLaskenta.sulje();
                w.datApu.sulje();
                platform::forms::DoEvents();
                QmvAloitus::TarjoaVarmuus();
                QmvAloitus::gVarmuusTarjottava = false;
            });
        }
        if (!QmvAloitus::gVaihtoKaynnissa)
            QmvAloitus::lopetaOhjelma();
    });
}

// The close button never closes the window directly. The event is refused and Lopeta is run
// afterwards, the same way as from the menu, so leaving the program has a single path.
void frmMDI::closeEvent(QCloseEvent *event)
{
    event->ignore();
    myohemmin([] { LsTiedosto::Lopeta(); });
}

// The area takes over the given widget, and closing its frame deletes both. Callers should
// therefore not keep a plain pointer to either past the closing.
QMdiSubWindow *frmMDI::naytaLapsi(QWidget *ikkuna)
{
    QMdiSubWindow *sub = mdiArea->addSubWindow(ikkuna);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QmvAloitus::ohjelmanKuvake());
    // The window fills its own background with the colour the frame around it fills it with, so a
    // field or a grid painted anew does not paint the frame and its title bar under it again.
    const QBrush &tausta = ikkuna->palette().brush(ikkuna->backgroundRole());
    // Only a solid, opaque brush equal to that of the frame qualifies; with any other, filling the
    // background would change how the window looks.
    if (!ikkuna->autoFillBackground() && tausta.style() == Qt::SolidPattern && tausta.isOpaque() &&
        tausta == sub->palette().brush(sub->backgroundRole()))
        ikkuna->setAutoFillBackground(true);
    ikkuna->show();
    return sub;
}

// Finds a child by object name, not by title. If two share a name, the one made first is returned;
// with no match the result is null.
QWidget *frmMDI::lapsi(const QString &nimi) const
{
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget() && sub->widget()->objectName() == nimi)
            return sub->widget();
    }
    return nullptr;
}

// In creation order, with repeated and empty names kept, so the list has one entry for each child
// that holds a widget.
QStringList frmMDI::lapset() const
{
    QStringList nimet;
    for (QMdiSubWindow *sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget())
            nimet.append(sub->widget()->objectName());
    }
    return nimet;
}

// Stacks the children at full width, one below another in creation order, and then activates the
// given one. A null or a widget that is not among them leaves the active window to the area.
void frmMDI::laitaAllekkain(QWidget *aktiiviseksi)
{
    const QList<QMdiSubWindow *> subs = mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty())
        return;
    const QRect alue = mdiArea->viewport()->rect();
    // Whole division: three windows in a height of 700 get 233 each, and the last pixel stays
    // empty. The minimum of 1 keeps the height from falling to zero when there are more windows
    // than pixels.
    const int korkeus = qMax(1, alue.height() / int(subs.size()));
    int y = 0;
    for (QMdiSubWindow *sub : subs) {
        // A maximised or minimised child is first restored, so that the geometry set next is the
        // one it shows.
        sub->showNormal();
        sub->setGeometry(0, y, alue.width(), korkeus);
        y += korkeus;
    }
    for (QMdiSubWindow *sub : subs) {
        if (aktiiviseksi && sub->widget() == aktiiviseksi)
            mdiArea->setActiveSubWindow(sub);
    }
}
