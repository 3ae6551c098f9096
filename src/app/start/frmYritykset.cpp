/*
 * Reads the company folders under the data root into a small list database and shows them in a
 * grid, from which the user enters, founds, searches for or deletes a company. One window exists
 * at a time: nayta gets it from lataa, which starts the reader, builds the window and runs
 * Form_Load to fill the grid. The commands take the selected name and folder from the grid's row
 * source, while the search also relies on m_rivit being in the same order as the grid. A refresh
 * is a full unload by pura followed by a new load. Closing the window ends the program unless pura
 * has set its flag first.
 */
#include "app/start/frmYritykset.h"
#include "bank_files/frmMaaritaKTLyrlu.h"
#include "bank_files/frmVelmorMonipankinSijainti.h"
#include "bank_files/ktl_multi_run.h"
#include "einvoice/frmFinvoicePeruutus.h"
#include "einvoice_viewer/frmFinvoiceKatselu.h"
#include "einvoice/frmRIselva.h"
#include "einvoice/frmReceiverProposal.h"
#include "einvoice/frmVelmorApixYhteysSijainti.h"
#include "einvoice/frmVirhepalaute.h"
#include "einvoice/receiver_info_reader.h"
#include "einvoice/xml_validator.h"
#include "platform/shell/casepaths.h"
#include "platform/text/read_once.h"
#include "app/start/startup.h"
#include "ui_frmYritykset.h"

#include "app/start/enter_company.h"
#include "app/backup/frmMaaritaAutoVarmuusYhteinen.h"
#include "app/backup/frmMaaritaVarmuus.h"
#include "app/help/frmTietoja.h"
#include "app/session/frmTyontekijanNimenKysyminen.h"
#include "app/access/frmSalaAsetus.h"
#include "app/session/frmTyontekijanNimi.h"
#include "app/creation/frmLuoUusiYritys.h"
#include "app/start/frmVuodet.h"
#include "app/notepad/frmVelmorMuistio.h"
#include "foundation/session_globals.h"
#include "app/help/help_menu.h"
#include "foundation/installation_settings.h"
#include "foundation/not_in_use.h"
#include "registers/frmNimeaKortistonKentat.h"
#include "report_engine/frmTulostimenKysyminen.h"
#include "foundation/notepad_opener.h"
#include "app/help/remote_support.h"
#include "app/frame/work_phases.h"
#include "foundation/data_root.h"
#include "foundation/dates.h"
#include "foundation/environment_checks.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/frmKayttajakohtainenLevyasema.h"
#include "foundation/frmVirheLokinTarkastelu.h"
#include "foundation/globals.h"
#include "foundation/screen_appearance.h"
#include "foundation/shell_routines.h"
#include "app/frame/leave_program.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/geometry.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

using VareZevYht2::trap;

// Goes with the routine name into the trap calls below, so that a caught error can be traced to
// its handler.
const QString kModuuli = QStringLiteral("frmYritykset");
// The installation setting that holds the address of the program's change history.
constexpr char kMuutoshistoriasivu[] = "Muutoshistoriasivu";

// Tells whether a file of this name lies in the program folder. The callers treat the mere
// presence of the file as a switch and do not read its contents.
bool juuressaTiedosto(const QString &nimi)
{
    QString juuri = VareZevYht2::fe_apppath();
    // The separator is added only when missing, so "/opt/x" and "/opt/x/" both give "/opt/x/"
    // before the name is appended.
    if (!juuri.endsWith(u'/'))
        juuri += u'/';
    return VareZevYht2::fe_OnkoTiedosto(juuri + nimi);
}

// The dialog lives on the stack and is gone when the call returns, and its result is dropped. A
// caller that must know whether the user accepted has to call showModal itself, as
// cmdLuoUusiYritys_Click does.
template <class Ikkuna>
void naytaModaalisena(QWidget *omistaja)
{
    Ikkuna ikkuna(omistaja);
    platform::forms::showModal(ikkuna);
}

}  // namespace

// --- loading and unloading ------------------------------------------------------------------

QPointer<frmYritykset> &frmYritykset::instanssi()
{
    // A QPointer turns null by itself when the window is destroyed, so lataa then builds a new one
    // instead of returning a dangling pointer. Being local to the function, it is created at the
    // first call.
    static QPointer<frmYritykset> ikkuna;
    return ikkuna;
}

// Returns the existing window untouched when there is one, with the rows it read earlier. For a
// fresh list pura must come first.
frmYritykset *frmYritykset::lataa()
{
    // Done on every call, before the check below, so the callbacks are in place before any list
    // window can ask for them.
    QmvAloitus::asennaLuetteloikkunat();
    if (!instanssi()) {
        // The company folders are read (on worker threads when there are many) while the window is
        // built; the listing of the data root also serves the window's looks for its settings files.
        platform::shell::ListingScope yksiListaus;
        // Created before the window so that the reading can overlap with the building of the
        // widgets. Form_Load collects the rows later.
        auto lukija = std::make_unique<yritysluettelo::Yrityslukija>(yritysluettelo::listattavaKansio());
        auto *ikkuna = new frmYritykset();
        // Recorded before Form_Load runs: a call to lataa or ladattu during the loading then finds
        // this window and does not build a second one.
        instanssi() = ikkuna;
        ikkuna->m_lukija = std::move(lukija);
        ikkuna->Form_Load();
    }
    return instanssi().data();
}

// Null when no window is loaded. Unlike lataa it never creates one.
frmYritykset *frmYritykset::ladattu()
{
    return instanssi().data();
}

// Unloads without ending the program. It can be called from the window's own handlers, because the
// object itself is deleted only later. Does nothing when no window is loaded.
void frmYritykset::pura()
{
    frmYritykset *ikkuna = instanssi().data();
    if (!ikkuna)
        return;
    // Cleared first, so that a lataa following at once builds a new window although the old object
    // still waits for its deletion.
    instanssi() = nullptr;
    // Must be set before close below, or closeEvent would take this for the user leaving and end
    // the program.
    ikkuna->m_puretaanKoodista = true;
    ikkuna->hide();
    // The list database is given up now, so that the next load may take the same name.
    ikkuna->grdYritykset->setRowSource({});
    // The release goes from user to source: the grid has let go of the rows, then the recordset is
    // closed, and last the database it was opened from.
    if (ikkuna->m_tietue.isOpen())
        ikkuna->m_tietue.Close();
    ikkuna->m_luettelo.sulje();
    ikkuna->close();
    // Deletion waits for the event loop, since a click handler of this very window may still be
    // running further up the call stack. WA_DeleteOnClose is switched off in the constructor, so
    // this is what frees the window.
    ikkuna->deleteLater();
}

frmYritykset *frmYritykset::nayta()
{
    frmYritykset *ikkuna = lataa();
    ikkuna->show();
    return ikkuna;
}

// Copies the widget pointers of the generated form into the public members and connects the
// signals. It reads no company data; that is left to Form_Load, which lataa calls afterwards.
frmYritykset::frmYritykset(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmYritykset>())
{
    ui->setupUi(this);
    Label1 = ui->Label1;
    txtEtsiYhtio = ui->txtEtsiYhtio;
    cmdEtsiYhtio = ui->cmdEtsiYhtio;
    cmdEtsiVainNimella = ui->cmdEtsiVainNimella;
    cmdMuutoshistoria = ui->cmdMuutoshistoria;
    cmdKeskitaIkkuna = ui->cmdKeskitaIkkuna;
    SSPanel1 = ui->SSPanel1;
    grdYritykset = ui->grdYritykset;
    cmdSiirryYritykseen = ui->cmdSiirryYritykseen;
    cmdLuoUusiYritys = ui->cmdLuoUusiYritys;
    cmdTesti = ui->cmdTesti;
    cmdTzTilastointi = ui->cmdTzTilastointi;
    menubar = ui->menubar;
    mnuTiedosto = ui->mnuTiedosto;
    mnuPaaKorjaa = ui->mnuPaaKorjaa;
    mnuSalasana = ui->mnuSalasana;
    mnuMaarita = ui->mnuMaarita;
    mnuFinvoice = ui->mnuFinvoice;
    mnuKTL = ui->mnuKTL;
    mnuOhje = ui->mnuOhje;
    mnuVelmorMuistio = ui->mnuVelmorMuistio;
    mnuVelmorMuistioShell = ui->mnuVelmorMuistioShell;
    mnuResurssienhallinta = ui->mnuResurssienhallinta;
    mnuVirheLoki = ui->mnuVirheLoki;
    mnuPoistaYritys = ui->mnuPoistaYritys;
    mnuVaihdaHakesto = ui->mnuVaihdaHakesto;
    mnuAtrribuutit = ui->mnuAtrribuutit;
    mnuMaaritaVarmuuskopiointi = ui->mnuMaaritaVarmuuskopiointi;
    mnuMaaritaAutovarmuus = ui->mnuMaaritaAutovarmuus;
    mnuAjaAineistotarkistus = ui->mnuAjaAineistotarkistus;
    mnuTiedostoTiivista = ui->mnuTiedostoTiivista;
    mnuPoistaTriviDB = ui->mnuPoistaTriviDB;
    mnuAjaScandisk = ui->mnuAjaScandisk;
    mnuTaydennaLaskuntunnisteet = ui->mnuTaydennaLaskuntunnisteet;
    mnuTiedostoKorjaaTunnisteet = ui->mnuTiedostoKorjaaTunnisteet;
    mnuNumeroiReskontratunnisteet = ui->mnuNumeroiReskontratunnisteet;
    mnuPelastaTietokanta = ui->mnuPelastaTietokanta;
    mnuVertaa = ui->mnuVertaa;
    mnuAsnotRsMuk = ui->mnuAsnotRsMuk;
    mnuEtsiPaivamaaraVirhe = ui->mnuEtsiPaivamaaraVirhe;
    mnuEtsiVirheellinenSuorituspaiva = ui->mnuEtsiVirheellinenSuorituspaiva;
    mnuPoistaRivinvaihdot = ui->mnuPoistaRivinvaihdot;
    mnuPoistaAlaviiva1 = ui->mnuPoistaAlaviiva1;
    mnuTutkiShell = ui->mnuTutkiShell;
    mnuTyhjatSuorituskentatNulleksi = ui->mnuTyhjatSuorituskentatNulleksi;
    mnuKerroWinDir = ui->mnuKerroWinDir;
    mnutfv = ui->mnutfv;
    mnuTiedostoLopeta = ui->mnuTiedostoLopeta;
    mnuSalasanaAseta = ui->mnuSalasanaAseta;
    mnuTulostimenKysyminen = ui->mnuTulostimenKysyminen;
    mnuMaaritaAkKentat = ui->mnuMaaritaAkKentat;
    mnuTyontekijannimenKysyminen = ui->mnuTyontekijannimenKysyminen;
    mnuTyontekijanNimi = ui->mnuTyontekijanNimi;
    mnuMaaritaTaulukoidenFontti = ui->mnuMaaritaTaulukoidenFontti;
    mnuKayttajakohtainenLevyasema = ui->mnuKayttajakohtainenLevyasema;
    mnuMaaritaVelmorMonipankinSijainti = ui->mnuMaaritaVelmorMonipankinSijainti;
    mnuMaaritaApixSijainti = ui->mnuMaaritaApixSijainti;
    mnuXMLValdaattoriMaarita = ui->mnuXMLValdaattoriMaarita;
    mnuDebugMode = ui->mnuDebugMode;
    mnuReceiverProposal = ui->mnuReceiverProposal;
    mnuVirhepalaute = ui->mnuVirhepalaute;
    mnuRIselva = ui->mnuRIselva;
    mnuFinvoiceReceiverInfo = ui->mnuFinvoiceReceiverInfo;
    mnuFinvoicePeruutusaineisto = ui->mnuFinvoicePeruutusaineisto;
    mnuKTLkirjaaMoneenYritykseen = ui->mnuKTLkirjaaMoneenYritykseen;
    mnuMaaritaKTLyrlu = ui->mnuMaaritaKTLyrlu;
    mnuOhjeEtatuki = ui->mnuOhjeEtatuki;
    mnuAvaaOhjekirja = ui->mnuAvaaOhjekirja;
    mnuNetOhje = ui->mnuNetOhje;
    mnuMuutoshistoria = ui->mnuMuutoshistoria;
    mnuNetPaiv = ui->mnuNetPaiv;
    mnuNaytaMaaAs = ui->mnuNaytaMaaAs;
    mnuOhjeTietoja = ui->mnuOhjeTietoja;
    setObjectName(QStringLiteral("frmYritykset"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    CommonDialog1 = new platform::forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));
    // Return presses this button until Form_Load has seen whether there are companies at all.
    m_oletus = cmdSiirryYritykseen;

    grdYritykset->setAllowUpdate(false);
    grdYritykset->verticalHeader()->hide();
    grdYritykset->setWordWrap(false);
    grdYritykset->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The filter sits on the central widget because Form_Resize measures that area, which excludes
    // the menu bar, and not the whole window.
    centralWidget()->installEventFilter(this);
    txtEtsiYhtio->installEventFilter(this);
    connect(grdYritykset, &platform::forms::DataGrid::RowColChange, this, &frmYritykset::grdYritykset_RowColChange);
    // Both search buttons share one routine: false here is the wide search, true below limits it
    // to the name.
    connect(cmdEtsiYhtio, &QPushButton::clicked, this, [this] { etsi(false); });
    connect(cmdEtsiVainNimella, &QPushButton::clicked, this, [this] { etsi(true); });
    connect(cmdSiirryYritykseen, &QPushButton::clicked, this, &frmYritykset::cmdSiirryYritykseen_Click);
    connect(cmdLuoUusiYritys, &QPushButton::clicked, this, &frmYritykset::cmdLuoUusiYritys_Click);
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, &frmYritykset::cmdKeskitaIkkuna_Click);
    connect(cmdMuutoshistoria, &QPushButton::clicked, this, &frmYritykset::naytaMuutoshistoria);
    kytkeValikot();
}

frmYritykset::~frmYritykset()
{
    // After pura the pointer is already null or belongs to a newer window, which this late
    // destructor must not wipe out.
    if (instanssi().data() == this)
        instanssi() = nullptr;
    // Repeats the release done in pura for a window that is destroyed without it. The same order
    // holds: grid, recordset, database.
    grdYritykset->setRowSource({});
    if (m_tietue.isOpen())
        m_tietue.Close();
    m_luettelo.sulje();
}

// Fills the window in a fixed order: the list database is created, menus and looks are set, the
// rows are collected and only then put into the grid. An error is handled by the trap, so the
// window may stay partly filled.
void frmYritykset::Form_Load()
{
    trap({25, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        // The data root may hold hundreds of company folders: the settings files usually missing
        // there are looked for in one listing of it. The menus, colours and fonts ask the same
        // installation files many times: each is looked for and read once while the window loads.
        platform::shell::ListingScope yksiListaus;
        platform::text::ReadOnceScope kerranLuetut;
        VareZevYht2::se_OtsikkoonVersio(this);
        platform::forms::setMousePointer(platform::forms::vbHourglass);
        cmdTesti->hide();
        cmdTzTilastointi->hide();

        const QString kansio = yritysluettelo::listattavaKansio();
        // Stored at every load, because the file manager command opens this folder.
        VareZevYht2::gJuurenPolku = kansio;
        // The reading goes on while the list database is made and the menus, colours and fonts,
        // which do not depend on the companies, are set.
        const std::unique_ptr<yritysluettelo::Yrityslukija> lukija =
            m_lukija ? std::move(m_lukija) : std::make_unique<yritysluettelo::Yrityslukija>(kansio);
        // A failure here does not stop the loading: luotu is false, the grid stays without rows,
        // and the menus and colours are still set.
        const bool luotu = luoLuettelo();
        lukija->listaus();
        piilotaValikot();
        QmvGlobaalit::AsetaGridinVaritJaFontit(this);
        // Kept even when the list database could not be made. The choice of default button below
        // looks at these rows and not at the grid.
        m_rivit = lukija->rivit();
        if (luotu)
            rakennaLuettelo();
        // Without companies there is nothing to enter, so the button goes away and Return founds a
        // new company instead.
        if (m_rivit.isEmpty()) {
            cmdSiirryYritykseen->hide();
            asetaOletuspainike(cmdLuoUusiYritys);
        } else {
            asetaOletuspainike(cmdSiirryYritykseen);
        }
        setWindowState(windowState() | Qt::WindowMaximized);
        platform::forms::setMousePointer(platform::forms::vbDefault);
        VareZevYht2::se_TarkistaPaivamaaramuoto();
    });
    // Repeated outside the trap, since an error above would skip the reset there and leave the
    // hourglass on.
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

// Has a trap of its own, nested in that of Form_Load, so that a failed creation yields false and
// the caller carries on instead of being cut short.
bool frmYritykset::luoLuettelo()
{
    return trap({999, QString(), QStringLiteral("Form_Load, vaihe = ")}, {}, false, [&] {
        m_luettelo = yritysluettelo::luoLuettelotietokanta();
        return true;
    });
}

// Needs an open list database and filled m_rivit. Row n of the grid has to be entry n of m_rivit,
// because etsi turns a position in that list straight into a grid row.
void frmYritykset::rakennaLuettelo()
{
    yritysluettelo::lisaaRivit(m_luettelo.tietokanta, m_rivit);
    m_tietue = m_luettelo.tietokanta.OpenRecordset(QStringLiteral("SELECT * FROM [Yritysluettelo]"),
                                                  platform::dao::dbOpenSnapshot);
    grdYritykset->setRecordset(m_tietue);
    grdYritykset->Columns(0).setWidth(4000);
    grdYritykset->Columns(1).setWidth(7000);
    grdYritykset->Columns(2).setWidth(1400);
    grdYritykset->Columns(2).setCaption(QStringLiteral("Rahayksikkö"));
    // Called by hand so that the texts depending on the selection are right from the start,
    // without waiting for the user to move in the grid.
    grdYritykset_RowColChange();
}

void frmYritykset::piilotaValikot()
{
    // A whole menu is shown or hidden through its menuAction, which is the entry seen in the menu
    // bar; the menu object itself is only the popup.
    mnuSalasana->menuAction()->setVisible(QmvAloitus::gTaydetOikeudet);
    // The logic is inverted: the command disappears when the file exists.
    mnuTulostimenKysyminen->setVisible(!juuressaTiedosto(QStringLiteral("opqrst.oma")));
    // There is no disk checker to start on this system.
    mnuAjaScandisk->setVisible(false);
    // One file switches off both backup settings together.
    const bool pilvi = juuressaTiedosto(QStringLiteral("pilvarm.oma"));
    mnuMaaritaVarmuuskopiointi->setVisible(!pilvi);
    mnuMaaritaAutovarmuus->setVisible(!pilvi);
    paivitaOhjevalikko();
}

// Runs at load and again whenever the help menu is about to open, so a changed installation
// setting takes effect without reloading the window. A link whose address is empty is hidden.
void frmYritykset::paivitaOhjevalikko()
{
    QmvAloitus::paivitaOhjevalikko(mnuOhje);
    mnuNetOhje->setVisible(!QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Tukisivu).isEmpty());
    mnuNetPaiv->setVisible(!QmvAloitus::asennusasetus(QmvAloitus::Asennusavain::Lataussivu).isEmpty());
    // One condition drives both the menu command and the button, which open the same page.
    const bool muutoshistoria = !QmvAloitus::asennusasetus(kMuutoshistoriasivu).isEmpty();
    mnuMuutoshistoria->setVisible(muutoshistoria);
    cmdMuutoshistoria->setVisible(muutoshistoria);
}

void frmYritykset::kytkeValikot()
{
    // Accepts a member function as well as a lambda. With the window as context object, the
    // connections vanish along with it and cannot call into a deleted window.
    const auto kytke = [this](QAction *valinta, auto toiminto) {
        connect(valinta, &QAction::triggered, this, toiminto);
    };

    // File
    kytke(mnuVelmorMuistio, [] {
        // Created without a parent and shown non-modally, so it outlives this window when the list
        // is reloaded. It frees itself on closing through WA_DeleteOnClose.
        auto *muistio = new frmVelmorMuistio();
        muistio->setAttribute(Qt::WA_DeleteOnClose);
        muistio->show();
    });
    kytke(mnuVelmorMuistioShell, [] {
        const QString ohjelma = VareZevVemu::fe_VelmorMuistio();
        // An empty path means that the program was not found, which gets its own notice. The
        // message box below is for a path that was found but could not be started.
        if (ohjelma.isEmpty())
            frmKayttajakohtainenLevyasema::instance().eiloytynytVelmorMuistiota();
        else if (VareZevYhteinen::fe_AvaaShell(ohjelma, QString()) != VareZevYhteinen::ShellOpened)
            platform::forms::MsgBox(QStringLiteral("Velmor Muistiota ") + ohjelma + QStringLiteral(" ei voitu käynnistää."),
                                    platform::forms::vbExclamation);
    });
    kytke(mnuResurssienhallinta, [] {
        // The path is read when the command is chosen, not when it is connected: the constructor
        // runs before Form_Load has set it.
        VareZevYhteinen::se_AvaaResurssienhallinta(VareZevYht2::withoutTrailingSlash(VareZevYht2::gJuurenPolku));
    });
    kytke(mnuVirheLoki, [this] {
        if (isMaximized())
            showNormal();
        frmVirheLokinTarkastelu::nayta(this);
    });
    kytke(mnuPoistaYritys, &frmYritykset::mnuPoistaYritys_Click);
    kytke(mnuVaihdaHakesto, [] { QmvAloitus::AsiakasyritystenHakemisto(); });
    kytke(mnuAtrribuutit, [] { VareZevYhteinen::se_PoistaKirjoitussuojaus(); });
    kytke(mnuMaaritaVarmuuskopiointi, [this] { naytaModaalisena<frmMaaritaVarmuus>(this); });
    kytke(mnuMaaritaAutovarmuus, [this] { naytaModaalisena<frmMaaritaAutoVarmuusYhteinen>(this); });
    kytke(mnuMaaritaVelmorMonipankinSijainti, [this] { naytaModaalisena<frmVelmorMonipankinSijainti>(this); });
    kytke(mnuMaaritaApixSijainti, [this] { naytaModaalisena<frmVelmorApixYhteysSijainti>(this); });
    kytke(mnuXMLValdaattoriMaarita, [this] { XmlValidointi::MaaritaXmlValidaattori(this); });
    kytke(mnuFinvoiceReceiverInfo, [] { FinvoiceYhteiset::finv_LueReceiverInfoQK(); });
    kytke(mnuRIselva, [this] { frmRIselva::naytaValikosta(this); });
    kytke(mnuReceiverProposal, [this] { naytaModaalisena<frmReceiverProposal>(this); });
    kytke(mnuVirhepalaute, [this] { frmVirhepalaute::naytaValikosta(this); });
    kytke(mnuFinvoicePeruutusaineisto, [this] { naytaModaalisena<frmFinvoicePeruutus>(this); });
    kytke(mnutfv, [this] { frmFinvoiceKatselu::avaaYritysluettelosta(this); });
    // The folder of the per-user settings, which the old program called the Windows folder.
    kytke(mnuKerroWinDir, [] {
        platform::forms::MsgBox(QStringLiteral("Asetushakemisto = ") + VareZevYht2::fe_LokaaliLevyasema(),
                                platform::forms::vbInformation, QStringLiteral("Asetushakemisto"));
    });
    kytke(mnuTiedostoLopeta, &frmYritykset::mnuTiedostoLopeta_Click);

    // Settings
    kytke(mnuTyontekijannimenKysyminen, [this] { naytaModaalisena<frmTyontekijanNimenKysyminen>(this); });
    kytke(mnuTyontekijanNimi, [this] { naytaModaalisena<frmTyontekijanNimi>(this); });
    kytke(mnuSalasanaAseta, [this] { naytaModaalisena<frmSalaAsetus>(this); });
    kytke(mnuKayttajakohtainenLevyasema, [] { frmKayttajakohtainenLevyasema::naytaModaalisena(); });
    kytke(mnuDebugMode, [] { VareZevYht2::se_VaihdaDebugTila(); });

    // Help
    kytke(mnuOhjeEtatuki, [] { Remoteus::sremo_KaynnistaAsenna(); });
    kytke(mnuAvaaOhjekirja, [] { VareZevYhteinen::se_Nettilinkki(3); });
    kytke(mnuNetOhje, [] { VareZevYhteinen::se_Nettilinkki(0); });
    kytke(mnuMuutoshistoria, &frmYritykset::naytaMuutoshistoria);
    kytke(mnuNetPaiv, [] { VareZevYhteinen::se_Nettilinkki(1); });
    kytke(mnuNaytaMaaAs, [] { VareZevVemu::se_NaytaMaaAsetukset(); });
    kytke(mnuOhjeTietoja, [this] { naytaModaalisena<frmTietoja>(this); });
    connect(mnuOhje, &QMenu::aboutToShow, this, &frmYritykset::paivitaOhjevalikko);

    // Commands whose windows and routines belong to parts of the program not yet in this version:
    // they stay in the menus and say so.
    const QList<QAction *> eiVielaKaytossa = {};
    kytkeKorjaukset();
    kytkeTyokalut();
    kytkeKTLmoneen();
    // The lambda asks for the folder at the moment of the click, so the command applies to the
    // company then selected.
    connect(mnuMaaritaAkKentat, &QAction::triggered, this,
            [this] { KoTiedosto::NimeaAsiakaskortistonKentat(valittuHakemisto()); });
    connect(mnuTulostimenKysyminen, &QAction::triggered, this, [this] { VareZevYht2::se_NaytaTulostimenKysyminen(this); });
    for (QAction *valinta : eiVielaKaytossa) {
        const QString komento = valinta->text();
        connect(valinta, &QAction::triggered, this, [komento] { QmvAloitus::se_EiVielaKaytossa(komento); });
    }
}

// The multi-company booking of a reference-payment file and its settings.
void frmYritykset::kytkeKTLmoneen()
{
    connect(mnuKTLkirjaaMoneenYritykseen, &QAction::triggered, this,
            [this] { RsKTL::KTLkirjaaMoneenYritykseen(this); });
    connect(mnuMaaritaKTLyrlu, &QAction::triggered, this, [this] { naytaModaalisena<frmMaaritaKTLyrlu>(this); });
}

// --- the list ---------------------------------------------------------------------------------

QString frmYritykset::valittuNimi() const
{
    // A negative row means no selection, and the row source is missing when the list could not be
    // built or has been released. Either way the result is an empty string.
    const int rivi = grdYritykset->Row();
    const auto &lahde = grdYritykset->rowSource();
    return rivi >= 0 && lahde ? lahde->value(rivi, 0).toString() : QString();
}

// Column 1 holds the folder, which identifies the company in the search, while column 0 is the
// name shown to the user. Empty under the same conditions as valittuNimi.
QString frmYritykset::valittuHakemisto() const
{
    const int rivi = grdYritykset->Row();
    const auto &lahde = grdYritykset->rowSource();
    return rivi >= 0 && lahde ? lahde->value(rivi, 1).toString() : QString();
}

// Keeps the menu text in step with the selection: with "Malli Oy" current it ends in "(Malli Oy)",
// and with no row the parentheses stay empty.
void frmYritykset::grdYritykset_RowColChange()
{
    mnuMaaritaAkKentat->setText(QStringLiteral("Asiakaskortiston kenttien nimet (") + valittuNimi()
                                + QStringLiteral(")"));
    paivitaEurokopio();
}

// Moves to the next match seen from the current row, so pressing the button again steps on through
// the matches. The database finds the matching folders, and their place in m_rivit gives the row.
void frmYritykset::etsi(bool vainNimella)
{
    // The trap gets the name of the button actually pressed, since two of them lead here.
    const QString rutiini =
        vainNimella ? QStringLiteral("cmdEtsiVainNimella_Click") : QStringLiteral("cmdEtsiYhtio_Click");
    trap({0, kModuuli, rutiini}, {}, [&] {
        const QString teksti = txtEtsiYhtio->text();
        // Blank or space-only text starts no search; the cursor just goes to the field.
        if (teksti.trimmed().isEmpty()) {
            txtEtsiYhtio->setFocus();
            return;
        }
        QStringList hakemistot;
        // Built in the order of m_rivit, which makes an index in this list usable as a grid row.
        for (const yritysluettelo::Yritys &y : m_rivit)
            hakemistot.append(y.hakemisto);
        const QStringList osumat = yritysluettelo::osumat(m_luettelo.tietokanta, teksti, vainNimella);
        const int rivi = yritysluettelo::seuraavaOsuma(hakemistot, osumat, grdYritykset->Row());
        // No match leaves the current row alone and selects the search text, so that typing
        // replaces it.
        if (rivi < 0) {
            txtEtsiYhtio->setFocus();
            txtEtsiYhtio->selectAll();
            return;
        }
        grdYritykset->setRow(rivi);
    });
}

// Only remembers the button; keyPressEvent does the pressing. QMainWindow has no default button of
// its own as QDialog does.
void frmYritykset::asetaOletuspainike(QPushButton *painike)
{
    m_oletus = painike;
}

// --- commands ---------------------------------------------------------------------------------

void frmYritykset::tarkistahakemistopolut()
{
    yrityksenAvaus::tarkistaHakemistopolut(QmvAloitus::gTyoHakemisto);
}

void frmYritykset::cmdSiirryYritykseen_Click()
{
    const QString hakemisto = valittuHakemisto();
    // Both checks are needed: a row may be current and still have no folder, and without a folder
    // there is nothing to enter.
    if (grdYritykset->Row() < 0 || hakemisto.isEmpty())
        return;
    yrityksenAvaus::siirryYritykseen(valittuNimi(), hakemisto);
}

void frmYritykset::cmdLuoUusiYritys_Click()
{
    trap({23, kModuuli, QStringLiteral("cmdLuoUusiYritys_Click")}, {}, [&] {
        // Emptied before the dialog opens, so they stay empty even if the user cancels.
        QmvAloitus::gMuistettuViitteemme.clear();
        QmvAloitus::gMuistettuToimitus.clear();
        frmLuoUusiYritys luonti(this);
        if (platform::forms::showModal(luonti) != QDialog::Accepted)
            return;
        // The new company is the current one: on to its database list.
        frmVuodet *vuodet = frmVuodet::lataa();
        // The database list is loaded before this window is given up. As pura only schedules the
        // deletion, this window stays alive until the handler returns and the dialog on the stack,
        // whose parent it is, has been destroyed.
        frmYritykset::pura();
        vuodet->setWindowTitle(QStringLiteral("VELMOR LASKUTUS - ") + QmvAloitus::gYrityksenNimi);
        vuodet->show();
    });
}

// Places the window 10 twips from the left and top edges of the screen. It must leave the
// maximised state first, because a maximised window does not keep a position set for it.
void frmYritykset::cmdKeskitaIkkuna_Click()
{
    showNormal();
    platform::forms::setLeftTwips(this, 10);
    platform::forms::setTopTwips(this, 10);
}

// Serves the button, the menu command and any direct call, so it checks the address again and does
// nothing when it is empty.
void frmYritykset::naytaMuutoshistoria()
{
    const QString osoite = QmvAloitus::asennusasetus(kMuutoshistoriasivu);
    if (!osoite.isEmpty())
        VareZevYht2::se_AvaaNettisivu(osoite);
}

void frmYritykset::mnuPoistaYritys_Click()
{
    trap({0, kModuuli, QStringLiteral("mnuPoistaYritys_Click")}, {}, [&] {
        if (grdYritykset->Row() < 0)
            return;
        VareZevYhteinen::se_PoistaYritys(valittuNimi(), valittuHakemisto());
        // Runs whatever came of the deletion, as no result is looked at. It unloads this window,
        // so nothing after it should use the grid or the list database.
        QmvGlobaalit::NaytaYritysluetteloUudelleen();
    });
}

void frmYritykset::mnuTiedostoLopeta_Click()
{
    trap({30, kModuuli, QStringLiteral("mnuTiedostoLopeta_Click")}, {}, [&] { LsTiedosto::Lopeta(); });
}

// --- events -------------------------------------------------------------------------------------

void frmYritykset::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Set by pura, which closes the window while the program goes on. Without this check every
    // refresh of the list would end the program.
    if (m_puretaanKoodista)
        return;
    // Closed by the user or by the desktop: the program ends.
    LsTiedosto::Lopeta();
}

// Gives the main window a dialog-like default button for the Return and Enter keys that the
// focused widget has not consumed.
void frmYritykset::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The search field has priority over the remembered button. A hidden or disabled button is
        // not pressed, but the key is still taken as handled.
        QPushButton *painike = txtEtsiYhtio->hasFocus() ? cmdEtsiYhtio : m_oletus;
        if (painike && painike->isVisible() && painike->isEnabled())
            painike->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool frmYritykset::eventFilter(QObject *watched, QEvent *event)
{
    // The central widget reports size changes and the search field focus changes. On leaving the
    // field the default goes back to entering a company, or to founding one when the enter button
    // has been hidden for an empty list.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    else if (watched == txtEtsiYhtio && event->type() == QEvent::FocusIn)
        asetaOletuspainike(cmdEtsiYhtio);
    else if (watched == txtEtsiYhtio && event->type() == QEvent::FocusOut)
        asetaOletuspainike(cmdSiirryYritykseen->isVisibleTo(this) ? cmdSiirryYritykseen : cmdLuoUusiYritys);
    // The events are only observed here; passing them on lets the widgets do their own handling.
    return QMainWindow::eventFilter(watched, event);
}

// Lays out the panel and the lower buttons in twips from the size of the central area. At 12000 by
// 8000 the panel is 11700 wide and 6700 high from top 500, so it ends at 7200, and the buttons
// start at 7350.
void frmYritykset::Form_Resize()
{
    trap({26, kModuuli, QStringLiteral("Form_Resize")}, {}, [&] {
        const QWidget *alue = centralWidget();
        const int leveys = platform::forms::widthTwips(alue);
        const int korkeus = platform::forms::heightTwips(alue);
        // An area this small is left with its previous layout.
        if (leveys <= 300 || korkeus <= 1000)
            return;
        // The width stops growing above 32768 twips. At exactly 32768 the formula gives 32468 too,
        // so there is no jump at the limit.
        platform::forms::moveTwips(SSPanel1, 150, 500, leveys > 32768 ? 32468 : leveys - 300, korkeus - 1300);
        platform::forms::setTopTwips(cmdLuoUusiYritys, korkeus - 650);
        platform::forms::setTopTwips(cmdSiirryYritykseen, korkeus - 650);
    });
}

namespace QmvAloitus {

// Hands over the callbacks by position: reload the database list, unload it, reload the company
// list. None of them takes arguments, so a swapped order would still compile. Registering them
// again simply supplies the same three.
void asennaLuetteloikkunat()
{
    setLuetteloikkunat({[] {
                            frmVuodet::pura();
                            frmVuodet::nayta();
                        },
                        [] { frmVuodet::pura(); },
                        [] {
                            frmYritykset::pura();
                            frmYritykset::nayta();
                        }});
}

}  // namespace QmvAloitus

namespace QmvGlobaalit {

// The unloading has to come first: with a window still loaded, nayta would only show it again with
// its old rows.
void NaytaYritysluetteloUudelleen()
{
    frmYritykset::pura();
    frmYritykset::nayta();
}

}  // namespace QmvGlobaalit
