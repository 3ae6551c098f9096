/*
 * Builds the menus that ledger windows share and ties their commands to the window. valikko and
 * alivalikko create named menus, and komento adds a command that runs inside an error trap. The
 * two lisaa functions take the caller's Komento instead, so a window can choose its own error
 * reporting. Commands that change the phase, database or company are deferred; the arranging
 * commands act at once on the MDI area that holds the window.
 */
#include "ledger/ledger_window_menus.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/run_later.h"
#include "platform/forms/window_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace RsValikot {

namespace {

QMdiArea *mdiAlue(QWidget *ikkuna)
{
    // A window without a frame falls back on the main window's area. The result can be null, so
    // callers test it before use.
    auto *kehys = qobject_cast<QMdiSubWindow *>(ikkuna->parentWidget());
    return kehys ? kehys->mdiArea() : Kehys::paaikkunanMdiAlue();
}

}  // namespace

QMenu *valikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    QMenu *m = rivi->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    // The menu and the action that stands for it in the bar are separate objects, so each needs
    // the name to be found by it.
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

QMenu *alivalikko(QMenu *valikko, const char *nimi, const QString &teksti)
{
    QMenu *m = valikko->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

QAction *komento(QMenu *valikko, const char *nimi, const QString &teksti, QWidget *ikkuna, int rivi,
                 std::function<void()> toiminto)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    // The window's name is copied here, so it must be set before the menus are built; a later
    // rename would not reach the reports.
    const QString moduuli = ikkuna->objectName(), rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    // The window is the connection's context: once it is destroyed, the action no longer calls
    // `toiminto`, which may hold pointers to it.
    QObject::connect(a, &QAction::triggered, ikkuna, [rivi, moduuli, rutiini, t = std::move(toiminto)] {
        VareZevYht2::trap({rivi, moduuli, rutiini}, {}, [&] { t(); });
    });
    return a;
}

Vaihtovalikot lisaaVaihtovalikot(QMenuBar *rivi, const Komento &komento)
{
    // Within this function `komento` is the caller's function and hides the free one of the same
    // name.
    const auto vaihto = [&](QMenu *v, const char *nimi, const QString &teksti, std::function<void()> t) {
        komento(v, nimi, teksti, [t = std::move(t)] { myohemmin(t); });
    };
    Vaihtovalikot v;
    v.tyovaihe = valikko(rivi, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    vaihto(v.tyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"),
           [] { Kehys::VaihdaTyovaihe(QStringLiteral("ak")); });
    vaihto(v.tyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"),
           [] { Kehys::VaihdaTyovaihe(QStringLiteral("tk")); });
    vaihto(v.tyovaihe, "mnuTyovaiheLaskunsyotto", QStringLiteral("&Laskunsyöttö"),
           [] { Kehys::VaihdaTyovaihe(QStringLiteral("ls")); });
    v.pikakortisto = alivalikko(v.tyovaihe, "mnuTyovaihePikakortisto", QStringLiteral("&Pikakortisto"));
    vaihto(v.pikakortisto, "mnuPikakortistoTasta", QStringLiteral("&Tästä laskutustietokannasta..."),
           [] { Kehys::VaihdaTyovaihe(QStringLiteral("pk")); });
    vaihto(v.pikakortisto, "mnuPikakortistoValitusta", QStringLiteral("&Valitusta tietokannasta..."),
           [] { Kehys::VaihdaPikakortistoValitusta(); });

    v.yritys = valikko(rivi, "mnuYritys", QStringLiteral("&Yritys"));
    vaihto(v.yritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"), [] { Kehys::VaihdaTietokanta(); });
    vaihto(v.yritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), [] { Kehys::VaihdaYritys(); });
    return v;
}

void lisaaJarjestyskomennot(QMenu *ikkunavalikko, QWidget *ikkuna, const Komento &komento)
{
    // The area is looked up at the click, as a window can be built, menus included, before it gets
    // its frame.
    komento(ikkunavalikko, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), [ikkuna] {
        if (QMdiArea *a = mdiAlue(ikkuna))
            a->cascadeSubWindows();
    });
    komento(ikkunavalikko, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), [ikkuna] {
        if (QMdiArea *a = mdiAlue(ikkuna))
            a->tileSubWindows();
    });
    komento(ikkunavalikko, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), [ikkuna] {
        // Windows that are not minimised are passed over, since showMinimized would shrink them.
        if (QMdiArea *a = mdiAlue(ikkuna))
            for (QMdiSubWindow *w : a->subWindowList())
                if (w->isMinimized())
                    w->showMinimized();
    });
    platform::forms::addWindowList(ikkunavalikko, [ikkuna] { return mdiAlue(ikkuna); });
}

}  // namespace RsValikot
