/*
 * Lets the user open, create or rescue an invoicing database through file dialogs, and puts the
 * first two in a menu. A menu choice first closes the windows named in LsPoistaLapsiIkkunat, lends
 * the main window's dialog to kysyTiedosto and then runs AvaaLaskutus or UusiLaskutus, both of
 * which hand the chosen file to KaynnistaLaskunSyotto. A cancelled dialog arrives as an empty path
 * and ends the operation before any database is touched. Called directly, these functions do not
 * close windows themselves.
 */
#include "documents/saving/invoicing_databases.h"

#include "company/company_settings.h"
#include "company/frame.h"
#include "company/frmPerustiedot.h"
#include "foundation/session_globals.h"
#include "foundation/stand_in_windows.h"
#include "company/register_paths.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "documents/saving/save_database.h"
#include "foundation/with_hourglass.h"
#include "company/ledger_globals.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "documents/saving/database_rescue.h"

#include <QMainWindow>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <sys/stat.h>

namespace LsTiedosto {

namespace {

using namespace platform::forms;

const QString kModuuli = QStringLiteral("LsTiedosto");

// QPointer turns null by itself when the dialog is destroyed, so kysyTiedosto then falls back to
// its own.
QPointer<CommonDialog> &tiedostodialogi()
{
    static QPointer<CommonDialog> dialogi;
    return dialogi;
}

enum class Dialogi { Avaa, Talleta };

// Asks for a file; the empty text when the user cancels.
QString kysyTiedosto(Dialogi laji, const QString &otsikko, const QString &suodatin)
{
    CommonDialog oma;
    CommonDialog *d = tiedostodialogi() ? tiedostodialogi().data() : &oma;
    d->InitDir = VareZevYht2::gJuurenPolku;
    d->FileName.clear();
    d->DefaultExt = QStringLiteral("qas");
    d->DialogTitle = otsikko;
    d->Filter = suodatin;
    d->Flags = laji == Dialogi::Avaa ? cdlOFNFileMustExist | cdlOFNHideReadOnly : cdlOFNOverwritePrompt | cdlOFNHideReadOnly;
    // Makes a cancel arrive as the DialogCancelled error, which becomes the empty text below;
    // other errors go on to the caller's trap.
    d->CancelError = true;
    try {
        if (laji == Dialogi::Avaa)
            d->ShowOpen();
        else
            d->ShowSave();
    } catch (const platform::VbError &e) {
        if (e.number() != platform::err::DialogCancelled)
            throw;
        return {};
    }
    return d->FileName;
}

// True when the window is gone or was not open, false when it refuses to close.
bool suljeLapsi(const QString &nimi)
{
    QWidget *ikkuna = Kehys::paaikkunanLapsi(nimi);
    if (!ikkuna)
        return true;
    for (QMdiSubWindow *sub : Kehys::paaikkunanMdiAlue()->subWindowList()) {
        if (sub->widget() == ikkuna) {
            if (!sub->close())
                return false;
            // The closed window is gone before the windows are shown again.
            sub->setParent(nullptr);
            // Deletion waits for the event loop, so events of the window still under way do not
            // meet a freed object.
            sub->deleteLater();
            return true;
        }
    }
    return true;
}

// If a window stays open the choice is dropped and the current database remains in use.
void laskutusvalinnasta(bool uusi)
{
    if (!LsPoistaLapsiIkkunat())
        return;
    // The main window's file dialog.
    if (Kehys::paaikkuna())
        tiedostodialogi() = &Kehys::paaikkunanTiedostodialogi();
    if (uusi)
        UusiLaskutus();
    else
        AvaaLaskutus();
    // Ends the loan, so that a later direct call uses a dialog of its own unless
    // setTiedostodialogi names one.
    tiedostodialogi() = nullptr;
}

}  // namespace

void setTiedostodialogi(CommonDialog *dialogi)
{
    tiedostodialogi() = dialogi;
}

// Paths differing only in letter case count as one file even when nothing exists there. Otherwise
// device and inode decide, with links followed, so "a.qas" and a link "b.qas" to it are the same
// file; if either cannot be looked up the answer is false.
bool samaTiedosto(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QString::compare(a, b, Qt::CaseInsensitive) == 0)
        return true;
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Compares paths and does not test whether a file is really open. Globals still empty match
// nothing, since samaTiedosto rejects empty paths.
bool ohjelmassaAuki(const QString &polku)
{
    QStringList auki = {QmvAloitus::gLaskutustietokanta, RsYleiset::gReskontranTietokanta};
    // The registers are named in the basic settings; without them (a company being founded) there
    // is nothing to ask.
    if (QFileInfo::exists(QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma"))) {
        auki.append(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")));
        auki.append(QmvAloitus::kortistonPolku(QStringLiteral("TUOTTEET")));
    }
    for (const QString &p : auki)
        if (samaTiedosto(polku, p))
            return true;
    return false;
}

// Closes in the listed order and stops at the first refusal; windows closed before it stay closed.
// Without a main window there is nothing to close, so the answer is true, while an error gives
// false and stops the caller as a refusal does.
bool LsPoistaLapsiIkkunat()
{
    return VareZevYht2::trap({5007, kModuuli, QStringLiteral("LsPoistaLapsiIkkunat")}, {}, false, [&] {
        if (!Kehys::paaikkuna())
            return true;
        for (const char *nimi : {"frmLasku", "frmTuote", "frmAsiakas"})
            if (!suljeLapsi(QString::fromLatin1(nimi)))
                return false;
        return true;
    });
}

void AvaaLaskutus()
{
    VareZevYht2::trap({5003, kModuuli, QStringLiteral("AvaaLaskutus")}, {}, [&] {
        const QString polku = kysyTiedosto(Dialogi::Avaa, QStringLiteral("Avaa laskutustietokanta"),
                                           QStringLiteral("Laskutustietokanta (*.qas)|*.qas||"));
        if (polku.isEmpty())
            return;
        // The invoice-entry starter sets the session stamp and the database, reads the next number
        // ("lsno.oma", else the largest stored one), rebuilds the row buffer and shows the windows.
        tiimalasilla([&] { Kehys::KaynnistaLaskunSyotto(polku); });
    });
}

void UusiLaskutus()
{
    VareZevYht2::trap({5010, kModuuli, QStringLiteral("UusiLaskutus")}, {}, [&] {
        const QString polku = kysyTiedosto(Dialogi::Talleta, QStringLiteral("Luo uusi laskutustietokanta"),
                                           QStringLiteral("Laskutustietokanta (*.qas)|*.qas||"));
        if (polku.isEmpty())
            return;
        // The dialog's overwrite question does not cover this: a yes would let
        // LuoSaveTietokantaKorvaten replace a database this session is using.
        if (ohjelmassaAuki(polku)) {
            MsgBox(QStringLiteral("Tietokanta ") + polku
                       + QStringLiteral(" on tässä ohjelmassa käytössä, eikä sen tilalle voi luoda uutta.\n"
                                        "Anna uudelle laskutustietokannalle jokin muu nimi."),
                   vbExclamation, QStringLiteral("Luo uusi laskutustietokanta"));
            return;
        }
        bool luotu = false;
        tiimalasilla([&] {
            luotu = QFileInfo::exists(polku) ? LsLaskunSyotto::LuoSaveTietokantaKorvaten(polku)
                                             : LsLaskunSyotto::LuoSaveTietokanta(polku);
        });
        // On failure the session keeps its present database, as the switch comes only after this.
        if (!luotu)
            return;
        // The basic settings before the windows, which read them as they load.
        if (!QFileInfo::exists(QmvAloitus::gTyoHakemisto + QStringLiteral("perus.oma")))
            LsPerustiedot::LuoOletusPerustiedot();
        tiimalasilla([&] { Kehys::KaynnistaLaskunSyotto(polku); });
        frmPerustiedot perustiedot(Kehys::paaikkuna());
        showModal(perustiedot);
    });
}

void PelastaTietokanta()
{
    VareZevYht2::trap({174, QStringLiteral("Tietokanta"), QStringLiteral("PelastaTietokanta")}, {}, [&] {
        const QString vanha = kysyTiedosto(Dialogi::Avaa, QStringLiteral("Anna pelastettavan tietokannan nimi"),
                                           QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"));
        if (vanha.isEmpty())
            return;
        const QString uusi = kysyTiedosto(Dialogi::Talleta,
                                          QStringLiteral("Minkänimiseksi pelastettu tietokanta talletetaan?"),
                                          QStringLiteral("Laskutustietokannat (*.qas)|*.qas||"));
        if (uusi.isEmpty())
            return;
        // Compared as files and not just as names, so a link to the original database is refused
        // as a target too.
        if (samaTiedosto(vanha, uusi)) {
            MsgBox(QStringLiteral("En voi tehdä uutta tietokantaa samannimiseksi kuin alkuperäinen tietokanta.\n"
                                  "Syötä jokin muu nimi uudelle tietokannalle."));
            return;
        }
        tiimalasilla([&] { VareZevYhteinen::se_PelastaTietokanta(vanha, uusi); });
    });
}

// With `ennen` null the entries go to the end of the menu, otherwise they stand in front of it.
void lisaaLaskutusvalinnat(QMenu *tiedosto, QAction *ennen)
{
    auto lisaa = [&](const char *nimi, const QString &teksti, bool uusi) {
        auto *valinta = new QAction(teksti, tiedosto);
        valinta->setObjectName(QString::fromLatin1(nimi));
        tiedosto->insertAction(ennen, valinta);
        // The timer of 0 ms lets the menu finish its signal before windows are closed and dialogs
        // run. `uusi` is copied into both lambdas because the parameter is gone when the choice is
        // made.
        QObject::connect(valinta, &QAction::triggered, qApp,
                         [uusi] { QTimer::singleShot(0, qApp, [uusi] { laskutusvalinnasta(uusi); }); });
    };
    lisaa("mnuTiedostoAvaaLaskutus", QStringLiteral("&Avaa laskutus..."), false);
    lisaa("mnuTiedostoUusiLaskutus", QStringLiteral("&Uusi laskutus..."), true);
}

}  // namespace LsTiedosto
