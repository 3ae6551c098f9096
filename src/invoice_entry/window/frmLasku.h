#pragma once
// The invoice-entry window "Laskun syöttö": the entry-screen document (entry_document.h) on
// screen. One window at a time, a child of the main window for the whole invoice-entry work phase.
//
// frmLasku.cpp      loading, the controls and their wiring
// frmLasku_header   the header arrays' grids, their layout and VarmistaGriditiedot
// frmLasku_rows     the row grid, the row buffer's clearing and the total panels' texts
// frmLasku_kinds    the four kinds, their numbers and the new document (UusiLasku)
// frmLasku_layout   resizing, the total panels under their columns, the column file, the row
//                   panel's edge and position, the window arrangement
// frmLasku_keys     the window-wide keys, the focus marks and the change marks
// frmLasku_arithmetic  the document as the arithmetic sees it, and the edits that recompute it
// frmLasku_vat_menu the "ALV" menu, the reverse-charge conversion, the breakdown and row accounts
// frmLasku_menus    the favourites and help menus and the invoice-level row discount
// frmLasku_settings_menu  the "&Määritä" menu and what its dialogs change in the window at once
// frmLasku_header_edits   refused header values, the row discount of an extra field, FI / RF
// frmLasku_file_commands  saving, opening, clearing and leaving: the File, phase and company menus
// frmLasku_print_command  the Print button, the print menu items, the print entry TulostaLasku,
//                         and around the print run (invoice_print) the acceptance and the save
// frmLasku_product_rows   the row grid's keys, checks and column logic, the product search
// frmLasku_edit_menu      the "Muo&kkaa" menu's row commands
// frmLasku_collective     the "&Keräilylaskuta" submenu: collective invoicing of delivery notes
// frmLasku_field_notes    the note next to a field whose typed value was refused or replaced
#include "invoice_entry/window/entry_window.h"
#include "foundation/data_control.h"
#include "documents/saving/save_document.h"
#include "documents/screen/entry_screen.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace LsTulosta {
struct Listavalinta;
}

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace platform::forms {
class CommandLabel;
class DataGrid;
}  // namespace platform::forms

namespace LsGlobaalit {
class Otsikkotaulukko;
}

namespace Ui {
class frmLasku;
}

class frmLasku : public QMainWindow, public LsLaskunSyotto::Laskuruutu {
    Q_OBJECT
public:
    // Loads the window (its Form_Load runs in the constructor); the caller shows it.
    explicit frmLasku(QWidget *parent = nullptr);
    ~frmLasku() override;

    // The loaded window, or nullptr.
    static frmLasku *loadedInstance();

    // --- controls (object names as the settings files and the other windows use them) ---------
    QWidget *alue;  // the inner area the controls stand on
    QLabel *Label1, *Label2, *Label3, *Label4, *lblRivi, *lblAvoimet, *lblAsiakkaanMuistio1;
    QLineEdit *txtAsno, *txtToimAsno;
    QPlainTextEdit *txtAsiakkaanMuistio1;
    QPushButton *cmdTyhjennaLaskOs, *cmdTyhjennaToimOs, *cmdVieAs, *cmdVieToimAs, *cmdTulosta, *cmdTallenna, *cmdAvaa,
        *cmdOmalomake, *cmdTilaustenkasittelysta, *cmdLiitekansio, *cmdFinvoice, *cmdTallennaMuistio1;
    QGroupBox *SSFrame1;
    QRadioButton *optLasku, *optKuitti, *optTilaus, *optLahete;
    QFrame *pnlOts1, *pnlOts2, *pnlOts3, *pnlOts4, *pnlLaskOs, *pnlToimOs, *pnlSummat, *pnlTuoterivit;
    platform::forms::DataGrid *grdOts1, *grdOts2, *grdOts3, *grdOts4, *grdLaskOs, *grdToimOs, *grdSummat,
        *grdTuoterivit;
    QLabel *pnlMaaraYht, *pnlYhtMkYht, *pnlAleMkYht, *pnlNtoMkYht, *pnlAlvMkYht, *pnlLoppusumma;
    platform::forms::CommandLabel *lblExeCute_LaskeTuoteRivitLapi, *lblExecute;
    // The status line: what became of a value the window did not take as typed, and the last save
    // (LsLaskunSyotto::Tilaviesti).
    QStatusBar *stbTila;
    // The note next to the control whose typed value the window did not take as typed
    // (LsLaskunSyotto::Kenttaviesti, frmLasku_field_notes); hidden at the next key pressed in the
    // window and at a new document.
    QLabel *lblKenttaviesti = nullptr;
    void naytaKenttaviesti(const QString &teksti, LsLaskunSyotto::Viestikohta kohta, int rivi);
    void piilotaKenttaviesti();

    QMenuBar *menuBar;
    QAction *mnuTiedostoAvaaLasku, *mnuTiedostoPoista, *mnuTiedostoTallennaLasku, *mnuTiedostoTallennaTilaus,
        *mnuTiedostoTallennaLahete, *mnuTulostaLasku, *mnuTiedostoTyhjennaLasku, *mnuTiedostoLopeta;
    QAction *mnuMuokkaaLisaaEteen, *mnuMuokkaaVirkista, *mnuMaaritaKaikkiSarakkeet;
    QMenu *mnuKysely;
    QAction *mnuSQLkyselytilasto;     // "&Luo kyselyitä..."
    QMenu *mnuValmiitKyselyt;
    QVector<QAction *> mnuSQLKysely;  // items 1 … 40 (index 0 unused)
    QAction *mnuIkkunaSyotto, *mnuIkkunaSuositus, *mnuIkkunaLimittain, *mnuIkkunaVierekkain, *mnuIkkunaJarjesta,
        *mnuIkkunatTallenna, *mnuLueIkkunoidenPaikat;

    // The save controls of the open invoicing database.
    Datakontrolli datSaveOts, datSaveRivit, datSaveALV, datSaveResk;

    // Set while code lays out the row grid's columns: their resizes are not stored.
    bool sarakkeitaAsetellaan = false;
    // Set while collective invoicing "Kaikki" runs, after its first invoice's reset: the row grid
    // stays as that reset left it (no rows) and the cursor is not placed for every invoice; the
    // ordinary reset at the end of the run lays both out again.
    bool riviruudukkoAjonLopussa = false;
    // Set during the resets of that run after its first: the run fills the bound rows straight after
    // the reset, in one transaction that empties them first, and empties them itself should the
    // invoice fail before (Kerailylaskutus::Ruutu::tyhjennaRivit). The reset leaves them alone.
    bool rivitAjonTaytettavina = false;

    // The window's tag; "poistettu uusin lasku" starts a new document at the next paint when the
    // document on screen is empty.
    QString Tag;

    // --- the document's layout and clearing -------------------------------------------------
    void AlustaOts1Gridi(bool silmukasta = false);
    void AlustaOts2Gridi();
    void AlustaLaskOsGridi();
    void AlustaToimOsGridi();
    void AlustaSummaGridi();
    void AlustaSaveDatat();
    void TyhjennaTekstikentat();
    void TyhjennaTuoterivit();
    void VarmistaGriditiedot() override;
    void UusiLasku(std::optional<bool> vaiheOnLasku = std::nullopt,
                   std::optional<QString> tuonnissaVaihe = std::nullopt);
    // The light reset between the documents of a batch run: the date on screen always carried over,
    // the run's payment term (gSilmukanMaksuehto), the open-ledger label and the product window left
    // alone. The kind: an invoice with `vaiheOnLasku`, else `tuonnissaVaihe` when it names one of
    // the four kinds exactly, else the default kind. False after a reported failure (the run stops).
    bool UusiLaskuSilmukassa(std::optional<bool> vaiheOnLasku = std::nullopt,
                             std::optional<QString> tuonnissaVaihe = std::nullopt);
    // No rows, no customer number and a blank billing address.
    bool onkoTyhja() const;

    // --- kinds ------------------------------------------------------------------------------
    // Selects the option button of gNykyinenVaihe with the option buttons' clicks suppressed.
    void naytaLaji() override;
    // The number panel's height and the save command of the kind (the number setters call it).
    void asetaLajinNakyma(int pnlOts1Korkeus, Tallennuskomento tallennus) override;

    // --- layout -----------------------------------------------------------------------------
    void Form_Resize();
    void SijoitaSummaluukut();
    void TallennaSaraleveydet();
    // The row panel's upper edge dropped at y (twips of the inner area).
    void pudotaTuoterivipaneeli(int y);
    // Lays out the grid of a header array: widths in twips, values right-aligned or not, the
    // caption column locked, the current cell row 0, value column. The captions, and the widest
    // figure of a right-aligned value column, are never cut: their columns and the grid's panel
    // grow to hold them (jarjestaOtsikkopaneelit).
    void asetteleOtsikkogridi(platform::forms::DataGrid *grd, int leveys0, int leveys1, bool oikealle);
    // The header panels right of a grown one moved along: the references and the summary after the
    // document header, the FI and RF buttons after the summary, the memo after the extra fields.
    void jarjestaOtsikkopaneelit();
    platform::forms::DataGrid *gridi(const LsGlobaalit::Otsikkotaulukko &taulukko) const;

    // --- keys and focus ---------------------------------------------------------------------
    void LsNappainkomennot(int keyCode, int shift);
    // 2 for the panel of the grid that has the focus, 1 for the others.
    static int BevelOuter(const QFrame *panel);

    // --- the "&Määritä" menu (frmLasku_settings_menu) ------------------------------------------
    void rakennaMaaritaValikko();
    void kaytaSarkainjarjestys() override;         // the tab order of "maartab.oma" applied again
    void uudistaLisakenttienOtsikot() override;    // the extra fields' captions of "lasots34.oma", values kept
    void asetteleLisakentat(bool piilota) override;  // the extra-field panels hidden or shown, the rows below moved

    // Runs the tag check of a paint (the paint event calls it).
    void Form_Paint();

    // --- the document as the arithmetic sees it (frmLasku_arithmetic) -------------------------
    QVariant ots1(int rivi) const override;
    void asetaOts1(int rivi, const QVariant &arvo) override;
    QVariant ots2(int rivi) const override;
    QVariant summat(int rivi) const override;
    void asetaSummat(int rivi, const QVariant &arvo) override;
    void paivitaOts1() override;
    void paivitaSummat() override;
    QString viitesolu() override;
    QString asno() const override;
    QString toimAsno() const override;
    bool kuitti() const override;
    platform::dao::Recordset &tuoterivit() override;
    void tuoteriviMuuttui() override;
    QString loppusummaPaneeli() const override;
    void naytaSarakesummat(const LsLaskunSyotto::Sarakesummat &summat) override;
    LsLaskunSyotto::Sarakesummat sarakesummat() const override { return m_sarakesummat; }
    bool eraAjo() const override;
    QString valittuTuotekortisto(const QString &tuotenumero) const override;  // frmLasku_customer
    bool asiakkaanAlvNolla() const override;
    // The controls the document's logic drives (frmLasku_customer, frmLasku_rows, frmLasku_menus).
    QWidget *ikkuna() override;
    void asetaAsno(const QString &asno) override;
    void asetaToimAsno(const QString &asno) override;
    void kohdista(Asiakaskentta kentta) override;
    void vahvistaOsoite(Asiakaskentta kentta) override;
    void poistaFokusmerkki(Asiakaskentta kentta) override;
    QString muistio1() const override;
    void asetaMuistio1(const QString &teksti) override;
    void naytaAvoimetLaskut(const QString &teksti, bool punainen, int vasen, int yla) override;
    void piilotaAvoimetLaskut() override;
    void pyydaRiviAleLisatiedosta() override;
    void pyydaTuoterivienLaskenta() override;
    void paivitaTuoterivit() override;
    void siirryTuoteriville(int rivi) override;
    void haeRivinTuote() override;  // frmLasku_product_rows
    void kirjoitaTuoterivi(const QString &tuotenumero, double maara) override;
    void uudelleTuoteriville() override;
    void uusinLaskuPoistettu() override;
    void naytaHakutulos(const QString &tietokanta, const QString &sarakkeet) override;  // frmLasku_customer
    void suljeHakutulos() override;
    void tuoterivipaneelinPaikkaLue() override;  // frmLasku_layout
    void tuoterivipaneelinPaikkaTallenna() override;

    // --- VAT (frmLasku_vat_menu): the "ALV" menu, the reverse-charge button, the breakdown ----
    QPushButton *cmdRakKaantALV = nullptr;
    QMenu *mnuALV = nullptr;
    QAction *mnuRakKaantALV = nullptr;
    // Items 0 … n-1 of the e-invoice VAT codes, for the whole invoice and for the current row.
    QVector<QAction *> mnuALVlisaaLaskulleKoodi, mnuALVlisaaRivilleKoodi;
    // The VAT breakdown of the document on screen (printing runs it before the breakdown prints).
    void LaskeALVerittely();
    QVariant ots4(int rivi) const override;
    void asetaOts4(int rivi, const QVariant &arvo) override;
    void paivitaOts4() override;
    void tuoterivitUudelleen() override;
    QString otsikko() const override;
    void asetaOtsikko(const QString &teksti) override;

    // --- favourites, help and the row discount (frmLasku_menus) ------------------------------
    QMenu *mnuSuosikit = nullptr, *mnuOhje = nullptr;
    QVector<QAction *> mnuSuosikki;  // member 0 hidden
    QAction *mnuMuokkaaSuosikkeja = nullptr;
    // Every row's ale % becomes the value read as a number, and every row is recomputed.
    void asetaRiviAle(const QVariant &arvo);

    // --- header edits (frmLasku_header_edits) -----------------------------------------------
    QPushButton *cmdFIviitteeksi = nullptr, *cmdRFviitteeksi = nullptr;
    // The reference number on screen in national form (an RF reference that carries no valid
    // national one stays), or in RF form.
    void FIviitteeksi();
    void RFviitteeksi();

    // --- file commands (frmLasku_file_commands) ---------------------------------------------
    // The unsaved-changes question before the document on screen is replaced: false when the user
    // keeps it (Peruuta, or Yes and the save did not happen); the command then stops.
    bool TarkistaTallennus();
    // "&Tallenna lasku": the invoice or receipt on screen saved, then the clear question.
    void mnuTiedostoTallennaLasku_Click();
    // What every save the window starts moves (Tilasto::laskunSiirrot), with the tests' probe.
    LsLaskunSyotto::Siirrot tallennuksenSiirrot() const;
    // Tests: the writer probe given to every save the window starts (LsLaskunSyotto::Siirrot::koe).
    std::function<void(const QString &kirjoittaja)> tallennuksenKoe;
    // "Verkkolasku": the invoice on screen saved, then the e-invoice window for its number.
    void cmdFinvoice_Click();
    // "Liit&ekansio": the attachment folder of the invoice on screen made and opened.
    void cmdLiitekansio_Click();
    QMenu *mnuTiedostoTilaus = nullptr, *mnuTiedostoLahete = nullptr, *mnuSiirtotiedosto = nullptr,
          *mnuTyovaihe = nullptr, *mnuPikakortisto = nullptr, *mnuYritys = nullptr, *mnuVerkkolasku = nullptr;
    QAction *mnuTiedostoAvaaTilaus = nullptr, *mnuTilausPoista = nullptr, *mnuTiedostoAvaaLahete = nullptr,
            *mnuLahetePoista = nullptr, *mnuSiirtotiedostoVie = nullptr, *mnuSiirtotiedostoTuo = nullptr,
            *mnuTyovaiheAsiakaskortisto = nullptr, *mnuTyovaiheTuotekortisto = nullptr,
            *mnuTyovaiheMyyntireskontra = nullptr, *mnuPikakortistoTasta = nullptr, *mnuPikakortistoValitusta = nullptr,
            *mnuYritysVaihdaTietokanta = nullptr, *mnuYritysVaihdaYritys = nullptr, *mnuFinvoice = nullptr,
            *mnuSenderInfo = nullptr, *mnuekirje = nullptr,
            *mnuLaskusaatavarahoitus = nullptr;

    // --- collective invoicing (frmLasku_collective) --------------------------------------------
    QMenu *mnuKeraily = nullptr;  // "&Keräilylaskuta"
    QAction *mnuTiedostoKerailylaskuta = nullptr, *mnuKerailyValitut = nullptr,
            *mnuKerailylaskutuksenAsetukset = nullptr;
    // --- serial invoicing (frmLasku_serial) -----------------------------------------------------
    QMenu *mnuSarja = nullptr;  // "&Sarjalaskuta"
    QAction *mnuTiedostoSarjalaskuta = nullptr, *mnuTiedSarja2 = nullptr, *mnuTiedSarjaMonirivinen = nullptr;
    QAction *mnuOsamaksulaskutus = nullptr;  // "&Maksuerälaskutus..."
    // --- text import (frmLasku_text_import) ------------------------------------------------------
    QAction *mnuTuoLaskutTekstitiedostosta = nullptr, *mnuTuoTilauksetTekstitiedostosta = nullptr,
            *mnuTuoLahetteetTekstitiedostosta = nullptr;
    // --- maintenance contracts (frmLasku_maintenance_contracts) ------------------------------------
    QMenu *mnuTzYpLs = nullptr;  // "&Tesmalin ylläpitosopimuslaskutus", shown in the internal mode
    QAction *mnuTzYpLsTee = nullptr, *mnuTzYpLsTestaa = nullptr, *mnuYPlaskutuspaalle = nullptr,
            *mnuTzYpRivit = nullptr;
    QAction *mnuHlaYp[3] = {};  // 1 billing, 2 delivery customer
    // "HaeYp": 0 the delivery customer's rows, 1 the billing customer's; shown while the
    // maintenance-contract invoicing is on when the window loads.
    QPushButton *cmdHaeYpRivit[2] = {};

    // --- printing -----------------------------------------------------------------------------
    // frmLasku_print_command: the print entry of the button, the menus and the batch and e-mail
    // runs. Takes the plant-passport setting for this print, proposes a number no workstation uses
    // (a new invoice or receipt outside a loop), then prints in the company's currency or, for a
    // payment term holding "#", in the other one. `silmukassa` given: one of a loop over stored
    // documents; the other two are passed on to the run.
    void TulostaLasku(std::optional<bool> silmukassa = std::nullopt,
                      std::optional<bool> eraAjonViimeinen = std::nullopt,
                      std::optional<QString> pdf = std::nullopt);
    // Prints the document on screen through the print run (invoice_print/print_run.h), asks
    // whether it is accepted and saves it. Arguments as the batch and e-mail
    // runs pass them: one of a loop over stored documents, the last of a batch, the job title.
    void TulostaLasku2(std::optional<bool> silmukassa = std::nullopt,
                       std::optional<bool> eraAjonViimeinen = std::nullopt,
                       std::optional<QString> pdf = std::nullopt);
    // The same print in the other currency, the document put back afterwards.
    void TulostaLaskuVastarahassa(std::optional<bool> silmukassa = std::nullopt);
    // Tests of the print commands: when set, TulostaLasku2 calls this instead of printing.
    static inline std::function<void(std::optional<bool> silmukassa, std::optional<bool> eraAjonViimeinen,
                                     const std::optional<QString> &pdf)>
        tulostusajoKokeessa;

    // --- the runs over stored invoices (frmLasku_stored_runs) ----------------------------------
    // "Tulosta &3 tilisiirtoa arkille...": the transfer forms of a range, three to a sheet.
    void mnuTiedostoTulosta3ps_Click();
    void mnuTiedostoTulostaEraAjona_Click();
    // "Eräajo (kesken)": the list of what was invoiced now, the batch print of stored invoices, then
    // the sales by product and a product's sales by customer over the month of the document date;
    // a cancel in any of them ends the run there.
    void mnuEraAjo_Click();
    // "Sähköpostilaskutus...": a PDF of each chosen invoice of a range, then the mailer.
    void mnuSahkopostilaskutus_Click();
    // "&Omalomake..." (frmLasku_print_command): the document on screen through a layout file of
    // the user's choice; the button also commits the grids first and offers the save afterwards.
    void TulostaOmalomake();
    void cmdOmalomake_Click();
    void mnuTulostaOmalomake_Click();
    // "Lasku t&ekstitiedostoon..." (frmLasku_text_invoices): each invoice of a range into a text
    // file of its own through a layout; TulostaLaskuTxt writes the invoice on screen.
    void mnuTulostaLaskuTxt_Click();
    void TulostaLaskuTxt(const QString &kansio, const QString &lomakesovitus);

    // --- the print commands (frmLasku_print_command) ------------------------------------------
    QMenu *mnuTulosta = nullptr;  // "T&ulosta"
    QAction *mnuTiedostoTulostaLasku = nullptr, *mnuTiedostoTulostaEraAjona = nullptr, *mnuTiedostoTulosta3ps = nullptr,
            *mnuSahkopostilaskutus = nullptr, *mnuLaskuVastarahassa = nullptr, *mnuTulostaOmalomake = nullptr,
            *mnuEraAjo = nullptr, *mnuOmalomakkeenAsetukset = nullptr, *mnuTulostaLaskuTxt = nullptr,
            *mnuLaskutuspaivakirja = nullptr;
    // The billing journals of period sums: "Laskutuspäiväkirja &bruttosummin..." and "... t&ileittäin...".
    QAction *mnuLsPvkBrutto = nullptr, *mnuLsPvkTileittain = nullptr;
    // The order-base reports and the rebuild of the products' outgoing quantities (orders/).
    QAction *mnuTulostaTilauskanta = nullptr, *mnuPaivitaMenossaKpl = nullptr, *mnuLahetekanta = nullptr;
    // --- the list commands of "T&ulosta" (frmLasku_list_menu) ---------------------------------
    QMenu *mnuLaskutuslista = nullptr;  // "La&skutuslista"
    QAction *mnuTulostaListaIstunto = nullptr, *mnuTulostaTanaanLaskutetut = nullptr, *mnuTulostaListaJakso = nullptr,
            *mnuValitultaJaksoltaRuudulle = nullptr, *mnuTulostaListaIstuntoAf = nullptr,
            *mnuTulostaListaJaksoAf = nullptr, *mnuLaskutuslistaPaivittain = nullptr;
    QMenu *mnuKateismyyntilista = nullptr;  // "&Käteismyyntilista"
    QAction *mnuTulostaKateislistaIstunto = nullptr, *mnuTulostaKateislistaJakso = nullptr,
            *mnuKateisPaivittain = nullptr;
    QMenu *mnuAlvErittelylista = nullptr;  // "&ALV-erittelylista", with "&Laskutetuista" and "&Käteismyynnistä"
    QAction *mnuTulostaALVlaskutIstunto = nullptr, *mnuTulostaALVlaskutJakso = nullptr,
            *mnuTulostaALVkateisIstunto = nullptr, *mnuTulostaALVkateisJakso = nullptr;
    QMenu *mnuPostitustarrat = nullptr;  // "Postit&ustarrat"
    QAction *mnPostitustarratIstunto = nullptr, *mnPostitustarratJakso = nullptr;
    // The daily totals read the list kind (LsGlobaalit::gJaksonTarkoitus) for their caption.
    enum class Listalaji { Laskut, LaskutAf, Ruudulle, Kateis, Paivittain, Alv, Tarrat };
    // Tests see each list a command starts, with its title and selection, instead of the list.
    static inline std::function<void(Listalaji, const QString &, const LsTulosta::Listavalinta &)> listaKokeessa;
    void tulostaLista(Listalaji laji, const QString &otsikko, const LsTulosta::Listavalinta &valinta);
    // --- the statistics menu (frmLasku_statistics_menu) ---------------------------------------
    QMenu *mnuTilasto = nullptr;  // "Ti&lasto"
    QAction *mnuMyyntiTuotteittain = nullptr, *mnuTilastoMaaritaKatelaskelmat = nullptr;
    QAction *mnuMyyjanMyyntiTuotteittain = nullptr, *mnuTilastoMyyjaLaskuittain = nullptr,
            *mnuTilastoSuorituksetMyyjittain = nullptr, *mnuAutotilasto = nullptr;
    // Its margin statistics, the customer summary and the purchase histories; in "T&ulosta" a
    // customer's recent purchases.
    QAction *mnuKatelaskelmaTuotteittain = nullptr, *mnuAsiakkaanKateTuotteittain = nullptr,
            *mnuKatelaskelmaMyyjittain = nullptr, *mnuAsiakasyhteenveto = nullptr, *mnuTilastoKateLaskuittain = nullptr,
            *mnuAsiakkaanOstotTuotteittain = nullptr, *mnuAsiakkaanViimeaikaisetOstot = nullptr,
            *mnuTuotteenMyyntiAsiakkaittain = nullptr, *mnuTulostaAsiakkaanViimeaikaisetOstot = nullptr;
    // The Print button's command is running: a click that arrives meanwhile does nothing.
    bool gLsTulostusKaynnissa = false;
    // The Print button: the old-date question, then the print under the document's own job title.
    void cmdTulosta_Click();
    // The job title the Print button gives the print: "Lasku_" (by kind) + number + "_" + customer
    // when the basic settings say so, else the date (yyyyMMdd) + "_" + number + "_" + company
    // name cut to 30 characters.
    QString tulosteenOtsikko() const;
    // --- product rows and the Edit menu (frmLasku_product_rows, frmLasku_edit_menu) -----------
    QAction *mnuMuokkaaPoistaTuoterivi = nullptr, *mnuJarjestaTuoterivit = nullptr,
            *mnuTuoterivitLeikepoydalle = nullptr, *mnuValitutLeikepoydalle = nullptr, *mnuMuokkaaLiita = nullptr,
            *mnuJarjestysnumeroiTuoterivit = nullptr;
    // The row grid's key and edit state, set anew by each key and each edit.
    struct Tuoterivitila {
        bool rivinLoppu = false;   // Enter or Right in the last visible column
        bool siirry = true;        // the last key was not Up or Down
        bool uusiRivi = false;     // the edit was typed into the new-row line
        int muokattuRivi = -1;     // the grid row of the edit
        QString vanhaNumero;       // the row's product number before the edit
        bool vainTallennus = false;  // an edit committed for the search result: no product lookup
    };
    Tuoterivitila tuoterivitila;
    // While a column's work runs, the row grid is told of the row's values once, when it ends
    // (tuoteriviMuuttui notes the change meanwhile).
    struct RivimuutoksetKerralla;
    int m_rivimuutoksetKootaan = 0;
    bool m_rivimuutosKoottu = false;
    // The column logic after a row cell was stored (also run for every row by the recompute label).
    void grdTuoterivit_AfterColUpdate(int sarake);
    // F8: the products matching the current cell's text in the search-result window.
    void tuotehakuRiville();
    // The last visible column of 0 … 13.
    int viimeinenNakyvaSarake() const;
    void poistaTuoterivi();
    void liitaTuoterivit();
    void jarjestysnumeroiTuoterivit();

protected:
    void closeEvent(QCloseEvent *event) override;  // Form_QueryUnload (frmLasku_file_commands)
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMetaObject::Connection fokusYhteys;  // the application's focus changes
    void Form_Load();
    void kytkeOhjaimet();
    void kytkeAsiakaskentat();  // frmLasku_customer
    void asiakasnumeronEnterAlkaa();  // frmLasku_customer: a key press of Enter in txtAsno begins
    void kytkeTallennus();      // frmLasku_save: the invoice and receipt save commands
    void kytkeVanhatAsiakirjat();  // frmLasku_stored_documents: opening and deleting stored invoices
    void kytkeTiedostokomennot();  // frmLasku_file_commands: the File, phase, company and e-invoice menus
    void kytkeKerailylaskutus();   // frmLasku_collective: the "&Keräilylaskuta" submenu
    void kytkeSarjalaskutus();     // frmLasku_serial: the "&Sarjalaskuta" submenu
    void kytkeTekstituonti();      // frmLasku_text_import: the three "Tuo ... tekstitiedostosta..." commands
    void kytkeYllapitosopimukset();  // frmLasku_maintenance_contracts: the submenu and the "HaeYp" buttons
    bool m_sulkemisestaKysytty = false;  // the close has asked its question once
    void rakennaKyselyvalikko();
    void asetaMuistiokentat();
    void asetaSarkainjarjestys();
    void kytkeOtsikkogridi(platform::forms::DataGrid *grd, LsGlobaalit::Otsikkotaulukko &taulukko);
    // Reads a header array into its grid again, keeping the current cell; in place where its rows
    // stay (`paikallaan`). A batch run changes its arrays many times for every document: it reads
    // each changed grid once, when the events are next handled (the run shows each document then).
    void paivitaOtsikkogridi(platform::forms::DataGrid *grd, bool paikallaan = false);
    void paivitaLykatytOtsikkogridit();
    QList<QPointer<platform::forms::DataGrid>> m_lykatytOtsikkogridit;
    // What asetteleOtsikkogridi last laid out in each grid (captions, widths asked and set): a batch
    // run lays out the same captions for every document.
    struct Otsikkoasettelu {
        QStringList otsikot;
        int leveys0 = 0, leveys1 = 0, sarake0 = 0, sarake1 = 0, leveys = 0;
        bool oikealle = false;
        bool operator==(const Otsikkoasettelu &) const = default;
    };
    QHash<const platform::forms::DataGrid *, Otsikkoasettelu> m_otsikkoasettelut;
    void vaihdaLaji(const QString &uusi);
    void asetaUudenLaji(std::optional<bool> vaiheOnLasku, const std::optional<QString> &tuonnissaVaihe);
    // The body of both resets (m_silmukassa tells which); false after a reported failure.
    bool uusiAsiakirja(std::optional<bool> vaiheOnLasku, std::optional<QString> tuonnissaVaihe);
    void asetaKursori();
    void paivitaRivinumero();
    void laskeTuoterivitLapi();
    void fokusMuuttui(QWidget *uusi);
    // Registers the window as the arithmetic's screen and connects the edits that recompute.
    void kytkeLaskentaan();
    void irrotaLaskennasta();
    void paaotsikkoMuuttui(int rivi);
    void viitteetMuuttuivat(int rivi);
    void summaMuuttui(int rivi);

    std::unique_ptr<Ui::frmLasku> ui;
    bool m_lajiKoodista = false;  // the kind is being set by code: option clicks do nothing
    bool m_raahataan = false;
    bool m_silmukassa = false;    // UusiLaskuSilmukassa is running     // the row panel's edge is being dragged
    bool m_kytkiLaskennan = false;  // this window connected the arithmetic to the call points
    LsLaskunSyotto::Sarakesummat m_sarakesummat;  // what the six total panels show
    QObject *m_kenttaviestinVahti = nullptr;  // the application's key presses while the note shows
    QString m_kirjoitettuViite;     // the reference the user typed, until it is built anew

    // frmLasku_vat_menu
    void rakennaAlvValikko();
    void rakennaAlvKoodiValikot();
    void rakKaantALV();
    void alvKoodiRiville(int i);
    // frmLasku_header_edits
    void kytkeOtsikonMuokkaukset();
    void lisakenttaMuuttui(const LsGlobaalit::Otsikkotaulukko &taulukko, int rivi, int ensimmainenKentta);
    void asetaViite(const QString &viite);
    // frmLasku_product_rows, frmLasku_edit_menu
    void kytkeTuoterivit();
    void rakennaMuokkaaValikko();
    void tuoteriviNappainAlas(int koodi, int vaihto);
    void tuoteriviNappainYlos(int koodi, int vaihto);
    bool tuoteriviKelpaa(int sarake, QVariant &arvo);
    void naytaRivinTuoteOtsikossa();
    void ohitaPiilosarakkeet();
    // frmLasku_menus
    void rakennaSuosikitJaOhje();
    // frmLasku_print_command
    void rakennaTulostuskomennot();
    // frmLasku_list_menu
    void rakennaListavalikot();
    // frmLasku_statistics_menu
    void rakennaTilastovalikko();
    void tulostaValikosta(const QString &rutiini);
    void riviAleLisatiedosta();
};

namespace LsLaskunSyotto {

// The widest figure a figure column or panel is made for at first: 9 999 999,99 with its sign, as
// the grids show amounts (no grouping).
inline const QString kLeveinLuku = QStringLiteral("-9999999,99");

// The two extra-field arrays (captions from "lasots34.oma"), with their grids when the window is loaded.
void AlustaOts3Gridi();
void AlustaOts4Gridi();

}  // namespace LsLaskunSyotto
