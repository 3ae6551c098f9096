#pragma once
// The main window: the MDI frame in which every work phase runs. One instance at a time, loaded on
// first use (its Load runs then) and unloaded by the switches and the leave routine; a phase always
// starts in a freshly loaded main window.
//
// unload() closes its child windows, hides the window, runs the unload steps (the register's
// rows closed, the ledger report's work file deleted, the backup offered when
// QmvAloitus::gVarmuusTarjottava) and schedules the window's deletion; unless
// QmvAloitus::gVaihtoKaynnissa is set it then ends the program. A child window may refuse to close
// (the user cancelled its unsaved-changes question): then nothing is unloaded. The menus and
// buttons of the window run their commands from the event loop, after the click has been handled,
// because the commands unload the window itself.
#include "foundation/data_control.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    // The loaded main window; loads it when it is not loaded.
    static frmMDI &instance();
    // The loaded main window or nullptr.
    static frmMDI *ladattuIkkuna();
    static bool loaded();
    // False when a child window stayed: the main window stays too.
    static bool unload();
    // The loaded main window's child windows closed in the order they were opened, as their close
    // boxes close them. False when one refuses: it and those after it stay. True without a main window.
    static bool suljeLapset();

    // Shows the window as a child window of the MDI area (which owns it from then on).
    QMdiSubWindow *naytaLapsi(QWidget *ikkuna);
    // The loaded child window with the object name, or nullptr.
    QWidget *lapsi(const QString &nimi) const;
    // Object names of the loaded child windows in load order.
    QStringList lapset() const;
    // Tiles the child windows one above the other, full width; `aktiiviseksi` ends on top.
    void laitaAllekkain(QWidget *aktiiviseksi = nullptr);

    QMdiArea *mdiArea;
    QFrame *SSPanel1;
    QPushButton *cmdTauko;
    Datakontrolli datLaskenta;
    Datakontrolli datApu;
    QFrame *pnlJatka;
    QPushButton *cmdJatka;
    QLabel *lblCapsLock;
    QLabel *lblNumLock;
    QLabel *lblInsert;
    QLabel *lblScrollLock;
    platform::forms::CommonDialog *CommonDialog1;

    QMenu *mnuTiedosto;
    QAction *mnuTiedostoLopeta;
    QMenu *mnuTyovaihe;
    QAction *mnuTyovaiheAk;
    QAction *mnuTyovaiheTk;
    QAction *mnuTyovaiheMr;
    QAction *mnuTyovaiheLs;
    QMenu *mnuTyovaihePika;
    QAction *mnuTyovaihePikaTasta;
    QAction *mnuTyovaihePikaValitusta;
    QMenu *mnuYritys;
    QAction *mnuYritysVaihdaTietokanta;
    QAction *mnuYritysVaihdaYritys;
    QMenu *mnuIkkuna;  // the arrangement and the list of open windows
    QMenu *mnuOhje;

protected:
    // Closing from the title bar, the task list or the desktop's shut-down: the leave routine.
    void closeEvent(QCloseEvent *event) override;

private:
    frmMDI();
    void MDIForm_Load();
    static void MDIForm_Unload(frmMDI &w);

    static QPointer<frmMDI> s_instance;
};
