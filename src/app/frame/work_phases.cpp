/*
 * Starts the work phases and switches between them. A switch first closes the child windows, any
 * of which may refuse, then unloads the main window with gVaihtoKaynnissa set so that the program
 * goes on, and finally calls a starter, which loads a new main window and fills it. State passes
 * between the steps through globals: gTyoVaihe holds the current phase code, gLaskutustietokanta
 * the invoicing database and the KoAstuote variables the register. The new-database wizard uses
 * the same starters and moves forward according to gTyoVaihe.
 */
#include "app/frame/work_phases.h"
#include "app/frame/application_setup.h"
#include "company/register_paths.h"
#include "registers/einvoice_choice.h"
#include "registers/entry_register_window.h"
#include "registers/frmAsiakas.h"
#include "registers/frmTuote.h"

#include "company/company_settings.h"
#include "company/form_init.h"
#include "app/frame/frmMDI.h"
#include "app/frame/frmVelhoDBnimi.h"
#include "foundation/session_globals.h"
#include "foundation/stand_in_windows.h"
#include "app/session/time_stamps.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "foundation/settings_files.h"
#include "foundation/window_layout.h"
#include "platform/forms/screen_fit.h"
#include "documents/stored/stored_vat_breakdown.h"
#include "documents/screen/entry_globals.h"
#include "documents/screen/entry_settings_files.h"
#include "company/entry_vat_table.h"
#include "invoice_entry/window/entry_window.h"
#include "documents/saving/invoicing_databases.h"
#include "documents/saving/largest_invoice_number.h"
#include "documents/saving/save_database.h"
#include "documents/saving/document_numbers.h"
#include "ledger/frmRsPerustiedot.h"
#include "company/ledger_globals.h"
#include "ledger/open_invoices.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/frmAvaaTaulu.h"
#include "registers/register_databases.h"
#include "registers/register_engine.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace QmvAloitus {

namespace {

using namespace platform::forms;

const QString kModuuli = QStringLiteral("QmvAloitus");

// The callbacks through which this code reaches the database and company lists. Being a local
// static, the set is constructed on first use, so it can be filled at any point of the start-up. A
// callback that has not been set is skipped by the functions that use it.
Luetteloikkunat &luettelot()
{
    static Luetteloikkunat ikkunat;
    return ikkunat;
}

// Runs a starter's body: the hourglass while it works; an error is reported with the starter's
// name and the normal pointer restored.
template <class F>
void kaynnista(int paikka, const char *rutiini, F &&runko)
{
    VareZevYht2::trap({paikka, kModuuli, QString::fromLatin1(rutiini)}, {}, [&] {
        const VaihtoKesken vaihto;
        // The pointer is restored here only when the body throws, and before the error travels on
        // to the trap. A body that succeeds, or opens a dialog, has to set vbDefault itself.
        try {
            setMousePointer(vbHourglass);
            runko();
        } catch (...) {
            setMousePointer(vbDefault);
            throw;
        }
    });
}

// Loads the main window and titles it but does not show it; the callers do that, the register
// starters after maximizing it. jatkopaneeli shows the panel whose button continues the wizard.
frmMDI &lataaPaaikkuna(const QString &otsikko, bool jatkopaneeli)
{
    frmMDI &m = frmMDI::instance();
    DoEvents();
    m.setWindowTitle(otsikko);
    setAppTitle(otsikko);
    m.pnlJatka->setVisible(jatkopaneeli);
    return m;
}

void kaynnistaKortisto(const QString &vaihe, const QString &laji, const QString &taulu, const QString &otsikko,
                       const QString &paikkatiedosto, const QString &kortisto, bool jatkopaneeli)
{
    // The register's kind, path and table are all in place before the main window is loaded,
    // because OtaKortistoKayttoon() is given nothing but the panel flag.
    gTyoVaihe = vaihe;
    KoAstuote::gKortistonLaji = laji;
    KoAstuote::gKortistonTietokanta = kortisto;
    KoAstuote::gRaporttiKansio = VareZevYht2::gJuurenPolku;
    KoAstuote::AsetaSanat();
    KoAstuote::gKortistonTaulu = taulu;
    frmMDI &m = lataaPaaikkuna(otsikko + gYrityksenNimi, jatkopaneeli);
    platform::forms::maximizeInArea(&m);
    m.show();
    KoTiedosto::OtaKortistoKayttoon(jatkopaneeli);
    VareZevYht2::se_PalautaIkkunoidenPaikat(paikkatiedosto, &m);
    setMousePointer(vbDefault);
}

// Step 1 of both quick-register starters.
frmMDI &aloitaPikakortisto()
{
    gTyoVaihe = QStringLiteral("pk");
    KoAstuote::gKortistonLaji = QStringLiteral("pika");
    // The quick register has no fixed database, so a path left by an earlier register is dropped.
    // KaynnistaPikakortistoTasta() sets its own path after this call.
    KoAstuote::gKortistonTietokanta.clear();
    KoAstuote::gRaporttiKansio = VareZevYht2::gJuurenPolku;
    KoAstuote::AsetaSanat();
    frmMDI &m = lataaPaaikkuna(QStringLiteral("VELMOR KORTISTO - ") + gYrityksenNimi + QStringLiteral(" - ") + gRahayksikko,
                               false);
    platform::forms::maximizeInArea(&m);
    m.show();
    return m;
}

void kaynnistaKortistoVelhosta(const QString &laji, const char *asetus, const QString &taulu,
                               void (*kaynnistaja)(const QString &, bool))
{
    // The kind is set here although the starter sets it again, because a missing register file is
    // created before the starter runs and LuoUusiTietokanta() is given only the path.
    KoAstuote::gKortistonLaji = laji;
    KoAstuote::AsetaSanat();
    const QString polku = kortistonPolku(QString::fromLatin1(asetus));
    if (QFileInfo::exists(polku)) {
        auto db = platform::dao::Database::open(polku);
        KoAstuote::gKortistonTietueet = db.OpenRecordset(taulu, platform::dao::dbOpenDynaset);
    } else {
        KoAstuote::LuoUusiTietokanta(polku);
    }
    // True shows the continue panel, from which JatkaPerustamista() goes on to the next step.
    kaynnistaja(polku, true);
}

}  // namespace

// Tells the user about a refusal itself, so a caller only has to return on false.
bool oikeusTyovaiheeseen(const QString &vaihe)
{
    if (tyovaiheSallittu(vaihe))
        return true;
    MsgBox(QStringLiteral("Tämä työvaihe ei ole käytettävissä sillä salasanalla, jolla ohjelma käynnistettiin."),
           vbExclamation, QStringLiteral("VELMOR LASKUTUS"));
    return false;
}

void naytaTietokantaluettelo()
{
    if (luettelot().naytaTietokannat)
        luettelot().naytaTietokannat();
}

void suljeTietokantaluettelo()
{
    if (luettelot().suljeTietokannat)
        luettelot().suljeTietokannat();
}

void naytaYritysluettelo()
{
    if (luettelot().naytaYritykset)
        luettelot().naytaYritykset();
}

// Replaces the whole set: a callback left empty in the new one turns its function into a no-op.
void setLuetteloikkunat(const Luetteloikkunat &ikkunat)
{
    luettelot() = ikkunat;
}

// Does not check the right to the phase; VaihdaTyovaihe() does that before calling, while the
// wizard starts the phase directly.
void KaynnistaLaskunSyotto(const QString &tietokanta)
{
    kaynnista(21031, "KaynnistaLaskunSyotto", [&] {
        gTyoVaihe = QStringLiteral("ls");
        frmMDI &m = lataaPaaikkuna(QStringLiteral("VELMOR LASKUTUS - ") + gYrityksenNimi, false);
        m.show();
        gNykyinenIstunto = istuntoleima();
        // Set before the preparations below, none of which receives the path as a parameter.
        // Callers here pass gLaskutustietokanta itself, so for them the value does not change.
        gLaskutustietokanta = tietokanta;

        LsGlobaalit::gViimeisinLaskunnumero = LsTiedosto::ViimeisinLaskunnumero();
        LsGlobaalit::gTilauksenLaskuntunniste.clear();
        LsGlobaalit::gLahetteenLaskuntunniste.clear();
        LsGlobaalit::gDokumenttiLevylla = false;
        LsGlobaalit::gAvattuKorjattavaksi = false;
        LsGlobaalit::gNykyinenVaihe = LsLaskunSyotto::oletusLaji();

        LsLaskunSyotto::LuoTuoteriviApuTietokanta();
        if (const QString asiakkaat = kortistonPolku(QStringLiteral("ASIAKKAAT")); QFileInfo::exists(asiakkaat))
            FinvoiceYhteiset::finv_TarkistaElaskuSuoramaksuKenttaQK(asiakkaat);
        // An old database gets its stored VAT breakdown before the window binds its save controls to it.
        ALV::alv_LuoAlvErittelyUusiTaulukko();

        // The invoice window is added first, and suljeLapset() closes children in opening order.
        // Its unsaved-changes question therefore comes before the product and customer windows are
        // closed, and a cancel keeps all three.
        QWidget *lasku = LsLaskunSyotto::uusiSyottoikkuna();
        m.naytaLapsi(lasku);
        m.naytaLapsi(new frmTuote);
        m.naytaLapsi(new frmAsiakas);
        DoEvents();
        LsAloitus::IkkunatSuositusasetelmaan();
        // Comes after the recommended arrangement so that the places restored from the file
        // override it, not the other way round.
        VareZevYht2::se_PalautaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"), &m);
        LsLaskunSyotto::TuoterivipaneelinPaikkaLue();
        // Cleared after the windows have been loaded and arranged, so that a change flagged during
        // loading is not taken for the user's edit.
        LsGlobaalit::gLaskuMuuttunut = false;
        LsLaskunSyotto::sidoAlvTaulu();

        setMousePointer(vbDefault);
        // The area lists the wrapping subwindows, not the widgets inside them, hence the
        // comparison through widget().
        for (QMdiSubWindow *sub : m.mdiArea->subWindowList()) {
            if (sub->widget() == lasku)
                m.mdiArea->setActiveSubWindow(sub);
        }
    });
}

// The ledger works on gLaskutustietokanta, not on the argument, so that global must be right
// before the call. The right is checked before the main window is loaded.
void KaynnistaReskontra(const QString &)
{
    if (!oikeusTyovaiheeseen(QStringLiteral("rs")))
        return;
    kaynnista(21032, "KaynnistaReskontra", [&] {
        gTyoVaihe = QStringLiteral("rs");
        frmMDI &m = lataaPaaikkuna(QStringLiteral("VELMOR MYYNTIRESKONTRA - ") + gYrityksenNimi, false);
        m.show();

        frmRsPerustiedot perustiedot(&m);
        // Both dates default to yesterday, without leading zeros: on 1 March 2024 the text is
        // "29.2.2024".
        const QString eilen = VareZevYht2::nykyhetki().date().addDays(-1).toString(QStringLiteral("d.M.yyyy"));
        perustiedot.txtKasittelypaiva->setText(eilen);
        perustiedot.txtSuoritustenpaiva->setText(eilen);
        // Cancel is hidden because the phase has already started: the code after the dialog opens
        // the ledger without looking at how the dialog ended.
        perustiedot.cmdPeruuta->hide();
        setMousePointer(vbDefault);
        showModal(perustiedot);

        gNykyinenIstunto = istuntoleima();
        RsYleiset::gReskontranTietokanta = gLaskutustietokanta;
        RsNayta::NaytaAvoimetLaskut();
    });
}

// The phase code "ak" is also what JatkaPerustamista() tests to find the wizard's next step; "tk"
// in the product starter serves the same way.
void KaynnistaAsiakaskortisto(const QString &kortisto, bool jatkopaneeli)
{
    kaynnista(21033, "KaynnistaAsiakaskortisto", [&] {
        kaynnistaKortisto(QStringLiteral("ak"), QStringLiteral("asiakas"), QStringLiteral("Asiakkaat"),
                          QStringLiteral("VELMOR ASIAKASKORTISTO - "), QStringLiteral("akmdikk.oma"), kortisto,
                          jatkopaneeli);
    });
}

void KaynnistaTuotekortisto(const QString &kortisto, bool jatkopaneeli)
{
    kaynnista(21034, "KaynnistaTuotekortisto", [&] {
        kaynnistaKortisto(QStringLiteral("tk"), QStringLiteral("tuote"), QStringLiteral("Tuotteet"),
                          QStringLiteral("VELMOR TUOTEKORTISTO - "), QStringLiteral("tkmdikk.oma"), kortisto,
                          jatkopaneeli);
    });
}

void KaynnistaPikakortistoTasta()
{
    if (!oikeusTyovaiheeseen(QStringLiteral("pk")))
        return;
    kaynnista(21035, "KaynnistaPikakortistoTasta", [&] {
        aloitaPikakortisto();
        // Must follow aloitaPikakortisto(), which clears the path.
        KoAstuote::gKortistonTietokanta = gLaskutustietokanta;
        frmAvaaTaulu &valinta = frmAvaaTaulu::instance();
        // The window is a shared instance, so the rows of an earlier opening have to go first.
        valinta.lstTaulut->clear();
        const QStringList taulut = KoTiedosto::avattavatTaulut(KoAstuote::gKortistonTietokanta, true);
        for (const QString &t : taulut) {
            valinta.lstTaulut->addItem(t);
            // Preselects the table used last: with tables A, B, C and gKortistonTaulu "B", row 1
            // becomes current.
            if (t == KoAstuote::gKortistonTaulu)
                valinta.lstTaulut->setCurrentRow(valinta.lstTaulut->count() - 1);
        }
        setMousePointer(vbDefault);
        if (taulut.isEmpty()) {
            MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), vbInformation);
            // Nothing was opened, so the path must not go on naming a register in use.
            KoAstuote::gKortistonTietokanta.clear();
            return;
        }
        // The current row is -1 when no name matched; the first table is then chosen. The list is
        // known to be non-empty here.
        if (valinta.lstTaulut->currentRow() < 0)
            valinta.lstTaulut->setCurrentRow(0);
        showModal(valinta);
    });
}

void KaynnistaPikakortistoValitusta()
{
    if (!oikeusTyovaiheeseen(QStringLiteral("pk")))
        return;
    kaynnista(21036, "KaynnistaPikakortistoValitusta", [&] {
        // A window that keeps its unsaved document keeps the phase.
        if (!frmMDI::suljeLapset())
            return;
        // Without the flag unload() would end the program before the quick register could be
        // started.
        gVaihtoKaynnissa = true;
        frmMDI::unload();
        aloitaPikakortisto();
        setMousePointer(vbDefault);
        KoTiedosto::AvaaKortisto();
    });
}

void KaynnistaAsiakaskortistoVelhosta()
{
    kaynnista(21037, "KaynnistaAsiakaskortistoVelhosta", [&] {
        kaynnistaKortistoVelhosta(QStringLiteral("asiakas"), "ASIAKKAAT", QStringLiteral("Asiakkaat"),
                                  &KaynnistaAsiakaskortisto);
    });
}

void KaynnistaTuotekortistoVelhosta()
{
    kaynnista(21038, "KaynnistaTuotekortistoVelhosta", [&] {
        kaynnistaKortistoVelhosta(QStringLiteral("tuote"), "TUOTTEET", QStringLiteral("Tuotteet"),
                                  &KaynnistaTuotekortisto);
    });
}

void VaihdaTyovaihe(const QString &vaihe)
{
    // The right is checked first, so a refused phase leaves the open windows alone. Both tests
    // come before the flag is set, so backing out changes no switching state.
    if (!oikeusTyovaiheeseen(vaihe) || !frmMDI::suljeLapset())
        return;
    const VaihtoKesken vaihto;
    gVaihtoKaynnissa = true;
    frmMDI::unload();
    // Invoicing and the ledger stay on the current invoicing database, whereas the customer and
    // product registers take their paths from the settings.
    if (vaihe == QLatin1String("ls"))
        KaynnistaLaskunSyotto(gLaskutustietokanta);
    else if (vaihe == QLatin1String("rs"))
        KaynnistaReskontra(gLaskutustietokanta);
    else if (vaihe == QLatin1String("ak"))
        KaynnistaAsiakaskortisto(kortistonPolku(QStringLiteral("ASIAKKAAT")), false);
    else if (vaihe == QLatin1String("tk"))
        KaynnistaTuotekortisto(kortistonPolku(QStringLiteral("TUOTTEET")), false);
    else if (vaihe == QLatin1String("pk"))
        KaynnistaPikakortistoTasta();
}

void VaihdaPikakortistoValitusta()
{
    if (!oikeusTyovaiheeseen(QStringLiteral("pk")) || !frmMDI::suljeLapset())
        return;
    const VaihtoKesken vaihto;
    gVaihtoKaynnissa = true;
    frmMDI::unload();
    KaynnistaPikakortistoValitusta();
}

void VaihdaTietokanta()
{
    VareZevYht2::trap({21039, QStringLiteral("frmLasku"), QStringLiteral("mnuYritysVaihdaTietokanta_Click")}, {}, [&] {
        const VaihtoKesken vaihto;
        if (!frmMDI::suljeLapset())
            return;
        gVaihtoKaynnissa = true;
        // Read by unload(), so it has to be set before the call. Leaving a database asks for the
        // backup offer; a mere change of phase does not.
        gVarmuusTarjottava = true;
        frmMDI::unload();
        naytaTietokantaluettelo();
    });
}

void VaihdaYritys()
{
    VareZevYht2::trap({21040, QStringLiteral("frmLasku"), QStringLiteral("mnuYritysVaihdaYritys_Click")}, {}, [&] {
        const VaihtoKesken vaihto;
        if (!frmMDI::suljeLapset())
            return;
        // Written only once every child has agreed to close, so a cancelled switch leaves no end
        // stamp, and while the globals still name the company being left.
        VareZevYht2::se_Aikaleima(gYrityksenNimi, gTyoHakemisto, QStringLiteral("päättyi"));
        gVaihtoKaynnissa = true;
        gVarmuusTarjottava = true;
        frmMDI::unload();
        // Closing the database list as a window leads to the leave routine, so it is unloaded here
        // before the loop below closes what is still visible.
        suljeTietokantaluettelo();
        const QWidgetList ikkunat = QApplication::topLevelWidgets();
        // Works on a copy of the window list, so closing does not disturb the iteration. The main
        // window, hidden by unload(), fails the visibility test; closing it would run its
        // closeEvent and with it the leave routine. Pop-ups and tool windows have other window
        // types and are passed over.
        for (auto it = ikkunat.crbegin(); it != ikkunat.crend(); ++it) {
            QWidget *w = *it;
            if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                w->close();
        }
        DoEvents();
        naytaYritysluettelo();
    });
}

// One press moves the wizard one step: from the customer register to the product step, from the
// product register to naming the database and on to invoicing. In any other phase nothing happens.
// A cancelled step leads back to the database list.
void JatkaPerustamista()
{
    VareZevYht2::trap({21041, QStringLiteral("frmMDI"), QStringLiteral("cmdJatka_Click")}, {}, [&] {
        const VaihtoKesken vaihto;
        const QString otsikko = QStringLiteral("VELMOR LASKUTUS - ") + gYrityksenNimi;
        if (gTyoVaihe == QLatin1String("ak")) {
            gVaihtoKaynnissa = true;
            frmMDI::unload();
            gTyoVaihe = QStringLiteral("tk");
            frmVelhoTuote tuote;
            tuote.setWindowTitle(otsikko);
            showModal(tuote);
            // Written by the step's own buttons; the dialog object carries no result of its own.
            if (gPeruutettu)
                naytaTietokantaluettelo();
            else
                KaynnistaTuotekortistoVelhosta();
        } else if (gTyoVaihe == QLatin1String("tk")) {
            gVaihtoKaynnissa = true;
            frmMDI::unload();
            gTyoVaihe = QStringLiteral("ls");
            // The step takes only a free file name of the company folder into gLaskutustietokanta.
            frmVelhoDBnimi nimi;
            nimi.setWindowTitle(otsikko);
            showModal(nimi);
            if (gPeruutettu) {
                naytaTietokantaluettelo();
                return;
            }
            // A database that could not be made (the failure has been reported) is not opened.
            if (!LsLaskunSyotto::LuoSaveTietokanta(gLaskutustietokanta)) {
                naytaTietokantaluettelo();
                return;
            }
            gTyoVaiheValikot = true;
            KaynnistaLaskunSyotto(gLaskutustietokanta);
        }
    });
}

}  // namespace QmvAloitus

namespace VareZevYhteinen {

void se_UnloadMDIchildren()
{
    VareZevYht2::trap({21042, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_UnloadMDIchildren")}, {}, [&] {
        // Asks for the loaded window instead of instance(), which would load one just to close its
        // children. The main window itself stays, and so does a child that refuses to close; the
        // caller is not told.
        if (frmMDI *m = frmMDI::ladattuIkkuna())
            m->mdiArea->closeAllSubWindows();
    });
}

}  // namespace VareZevYhteinen
