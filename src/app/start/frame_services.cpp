/*
 * Connects the parts of the program that may not depend on the main window to the code that does
 * the work. One function fills three sets of callbacks, for the frame, the notepad windows and the
 * euro calculator, and registers each set once it is complete. Registering runs none of the
 * callbacks; windows are created when a service is called. It has to run before a subsystem asks
 * for one of these services.
 */
#include "app/start/frame_services.h"

#include "app/frame/frmMDI.h"
#include "app/help/help_menu.h"
#include "app/frame/leave_program.h"
#include "app/start/company_visits.h"
#include "app/frame/work_phases.h"
#include "app/notepad/frmVelmorMuistio.h"
#include "app/backup/frmMaaritaAutoVarmuusYhteinen.h"
#include "bank_files/frmKTLpalvelutunnus.h"
#include "bank_files/frmKTLpap.h"
#include "bank_files/ktl_globals.h"
#include "bank_files/ktl_run.h"
#include "app/help/frmTietoja.h"
#include "app/help/remote_support.h"
#include "company/frame.h"
#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "foundation/frmEuroLaskin.h"
#include "foundation/notepad_opener.h"
#include "foundation/run_later.h"
#include "letters/frmKarhue1Kirje.h"
#include "letters/frmKarhueKirje.h"
#include "letters/frmRahoitusennuste.h"
#include "platform/forms/modal.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>

namespace QmvAloitus {

void asennaKehys()
{
    Kehys::Palvelut p;
    // The caller chooses with lataa: true creates the main window if needed, false asks for the
    // one already loaded. The services below that go through instance() have no such choice.
    p.paaikkuna = [](bool lataa) -> QMainWindow * { return lataa ? &frmMDI::instance() : frmMDI::ladattuIkkuna(); };
    p.mdiAlue = [] { return frmMDI::instance().mdiArea; };
    p.naytaLapsi = [](QWidget *ikkuna) { return frmMDI::instance().naytaLapsi(ikkuna); };
    p.lapsi = [](const QString &nimi) { return frmMDI::instance().lapsi(nimi); };
    p.laitaAllekkain = [](QWidget *aktiiviseksi) { frmMDI::instance().laitaAllekkain(aktiiviseksi); };
    p.tiedostodialogi = [] { return frmMDI::instance().CommonDialog1; };
    p.suljeLapset = &frmMDI::suljeLapset;
    p.unload = &frmMDI::unload;
    p.vaihdaTyovaihe = &VaihdaTyovaihe;
    p.vaihdaPikakortistoValitusta = &VaihdaPikakortistoValitusta;
    p.vaihdaTietokanta = &VaihdaTietokanta;
    p.vaihdaYritys = &VaihdaYritys;
    p.kaynnistaLaskunSyotto = &KaynnistaLaskunSyotto;
    p.kaynnistaPikakortistoValitusta = &KaynnistaPikakortistoValitusta;
    p.lisaaOhjevalikko = &lisaaOhjevalikko;
    p.lopeta = &LsTiedosto::Lopeta;
    // A temporary form is built just to read its folder field, and the trimmed text is returned as
    // a copy before the form is destroyed.
    p.automaattisenVarmuudenKansio = [] { return frmMaaritaAutoVarmuusYhteinen().txtHakemistoon->text().trimmed(); };
    p.avaaYrityksenReskontra = &AvaaYrityksenReskontra;
    p.suljeYritysLuetteloon = &SuljeYritysLuetteloon;
    p.kirjaaViitesuoritukset = [](bool camt) {
        // Set on both paths, so that a camt run does not leave the flag on for a later run of the
        // other kind.
        RsKTL::gCamtTila = camt;
        if (camt)
            RsKTL::AjaKTLnkirjaus(QStringLiteral("ISO 20022"));
        else
            RsKTL::AjaKTLnkirjaus();
    };
    p.maaritaViitesuoritustenTulosteet = [](QWidget *omistaja) {
        // The dialog lives on the stack and is destroyed when the modal call returns. The similar
        // services below work the same way, so nothing may keep a pointer to the dialog.
        frmKTLpap d(omistaja);
        platform::forms::showModal(d);
    };
    p.maaritaKtlPalvelutunnus = [](QWidget *omistaja) {
        frmKTLpalvelutunnus d(omistaja);
        platform::forms::showModal(d);
    };
    p.karhuaEKirjeena = [](QWidget *omistaja) {
        frmKarhueKirje d(omistaja);
        platform::forms::showModal(d);
    };
    p.karhuaLaskuittain = [](QWidget *omistaja) {
        frmKarhue1Kirje d(omistaja);
        platform::forms::showModal(d);
    };
    p.naytaRahoitusennuste = [](QWidget *omistaja) { frmRahoitusennuste::nayta(omistaja); };
    p.katseleFinvoiceTiedostoa = [](QWidget *omistaja, const QString &tiedosto) {
        frmFinvoiceKatselu::avaaKirjoittajasta(omistaja, tiedosto);
    };
    Kehys::asetaPalvelut(p);

    VareZevVemu::Muistioikkunat muistiot;
    muistiot.uusi = [](const QString &polku, bool modaalinen) -> QDialog * {
        // Created on the heap without a parent and returned unshown: nothing here deletes it, so
        // its lifetime is up to the code that receives it.
        auto *muistio = new frmVelmorMuistio();
        muistio->lblTd->setText(polku);
        muistio->lblExecute->setText(QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss.zzz")));
        // A modal notepad does not offer the commands for further windows.
        muistio->mnuMonista->setVisible(!modaalinen);
        muistio->mnuUusiIkkuna->setVisible(!modaalinen);
        return muistio;
    };
    muistiot.naytaTyhja = [](QWidget *omistaja) {
        frmVelmorMuistio muistio(omistaja);
        platform::forms::showModal(muistio);
    };
    VareZevVemu::setMuistioikkunat(muistiot);

    frmEuroLaskin::Palvelut eurolaskin;
    // Ending the program is handed to myohemmin instead of being called directly from within the
    // calculator's own call.
    eurolaskin.lopeta = [] { myohemmin([] { LsTiedosto::Lopeta(); }); };
    eurolaskin.etatuki = [] { Remoteus::sremo_KaynnistaAsenna(); };
    eurolaskin.tietojaRivit = [] {
        // The form is never shown; it fills its labels, and their texts are copied into the list
        // before it goes out of scope.
        frmTietoja tietoja;
        return QStringList{tietoja.lblOtsikko->text(), tietoja.lblYmparisto->text(), tietoja.lblVersio->text()};
    };
    frmEuroLaskin::asetaPalvelut(eurolaskin);
}

}  // namespace QmvAloitus
