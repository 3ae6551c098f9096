#pragma once
// What a subsystem asks of the frame (app/): the main window in which the work phases run, the
// switches of work phase, database and company, and the frame's own menus and notepad. The frame
// sets these once, as it is set up (QmvAloitus::asennaKehys() in app/), so that no subsystem includes app/.
// Until then the main window counts as not loaded; asking anything else of it throws
// std::logic_error, a fault of the set-up.
//
//   if (QMainWindow *paa = Kehys::paaikkuna()) ...      // the loaded main window, or nullptr
//   Kehys::naytaLapsi(ikkuna);                           // a child window of the main window
#include <QString>
#include <functional>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace platform::forms {
class CommonDialog;
}

namespace Kehys {

struct Palvelut {
    std::function<QMainWindow *(bool lataa)> paaikkuna;  // the main window; loaded first when `lataa`
    std::function<QMdiArea *()> mdiAlue;                   // the loaded main window's MDI area
    std::function<QMdiSubWindow *(QWidget *)> naytaLapsi;
    std::function<QWidget *(const QString &)> lapsi;
    std::function<void(QWidget *)> laitaAllekkain;
    std::function<platform::forms::CommonDialog *()> tiedostodialogi;
    std::function<bool()> suljeLapset;
    std::function<bool()> unload;
    std::function<void(const QString &)> vaihdaTyovaihe;
    std::function<void()> vaihdaPikakortistoValitusta;
    std::function<void()> vaihdaTietokanta;
    std::function<void()> vaihdaYritys;
    std::function<void(const QString &)> kaynnistaLaskunSyotto;
    std::function<void()> kaynnistaPikakortistoValitusta;
    std::function<QMenu *(QMenuBar *, QWidget *)> lisaaOhjevalikko;
    std::function<void()> lopeta;
    std::function<QString()> automaattisenVarmuudenKansio;
    std::function<void(const QString &)> avaaYrityksenReskontra;
    std::function<void()> suljeYritysLuetteloon;
    // The bank files' commands of the ledger window (bank_files/ lies above the ledger).
    std::function<void(bool camt)> kirjaaViitesuoritukset;
    std::function<void(QWidget *)> maaritaViitesuoritustenTulosteet;
    std::function<void(QWidget *)> maaritaKtlPalvelutunnus;
    // The reminder windows of the ledger's print menu (letters/ lies above the ledger).
    std::function<void(QWidget *)> karhuaEKirjeena;
    std::function<void(QWidget *)> karhuaLaskuittain;
    // The financing forecast of the ledger's print menu (letters/ lies above the ledger).
    std::function<void(QWidget *)> naytaRahoitusennuste;
    // The Finvoice viewer on a written file, modal (einvoice_viewer/ lies above einvoice/).
    std::function<void(QWidget *, const QString &)> katseleFinvoiceTiedostoa;
};
void asetaPalvelut(const Palvelut &palvelut);

// The loaded main window, or nullptr.
QMainWindow *paaikkuna();
// The main window, loaded when it is not.
QMainWindow &ladattuPaaikkuna();
// The loaded main window's MDI area, or nullptr.
QMdiArea *paaikkunanMdiAlue();
// Shows the window as a child window of the main window, loading it first.
QMdiSubWindow *naytaLapsi(QWidget *ikkuna);
// The main window's loaded child window with the object name, or nullptr.
QWidget *paaikkunanLapsi(const QString &nimi);
// Tiles the main window's child windows one above the other; `aktiiviseksi` ends on top.
void laitaLapsetAllekkain(QWidget *aktiiviseksi = nullptr);
// The main window's file dialog, loading the main window.
platform::forms::CommonDialog &paaikkunanTiedostodialogi();
// The main window's child windows closed; false when one refuses (see frmMDI::suljeLapset).
bool suljePaaikkunanLapset();
// The main window unloaded; false when a child window stayed.
bool suljePaaikkuna();

void VaihdaTyovaihe(const QString &vaihe);
void VaihdaPikakortistoValitusta();
void VaihdaTietokanta();
void VaihdaYritys();
void KaynnistaLaskunSyotto(const QString &tietokanta);
void KaynnistaPikakortistoValitusta();
// The frame's help menu ("&Ohje") added to a window's menu bar.
QMenu *lisaaOhjevalikko(QMenuBar *valikkorivi, QWidget *omistaja);
// The common leave routine: the program ends (see app/leave_program.h).
void Lopeta();
// The base folder of the automatic backup as its settings window holds it (its default when unset).
QString automaattisenVarmuudenKansio();
// The sales ledger of the company in gTyoHakemisto on the invoicing database, with the company's
// start stamp, while the company list stays; and its closing: the end stamp, the main window and
// every other window but the company list closed, no backup offered.
void AvaaYrityksenReskontra(const QString &tietokanta);
void SuljeYritysLuetteloon();
// The reference payments booked from a bank file: the 90-character reference-payment file, or with
// `camt` an ISO 20022 camt.054 statement.
void KirjaaViitesuoritukset(bool camt);
// The settings dialogs of the reference payments' printouts and of the bank's service id.
void MaaritaViitesuoritustenTulosteet(QWidget *omistaja);
void MaaritaKtlPalvelutunnus(QWidget *omistaja);
// The reminder windows, modal over `omistaja`: "Erääntyneille maksumuistutus e&Kirjeenä" (one eKirje
// letter per customer) and "Eräänt&yneille maksumuistutukset laskuittain" (the dunning window).
void KarhuaEKirjeena(QWidget *omistaja);
void KarhuaLaskuittain(QWidget *omistaja);
// The financing forecast's window "Rahoitusennuste", modal over `omistaja`.
void NaytaRahoitusennuste(QWidget *omistaja);
// The Finvoice viewer listing the file, modal over `omistaja`; returns when it is closed.
void KatseleFinvoiceTiedostoa(QWidget *omistaja, const QString &tiedosto);

}  // namespace Kehys
