/*
 * Builds, loads and takes down the invoice entry window. The constructor copies the designed
 * controls into public members, registers the window as the current entry screen, connects signals
 * and then runs Form_Load, which lays out the grids, binds the save controls and sets the document
 * number by kind. Edits in the row grid and the customer number boxes set the shared
 * gLaskuMuuttunut, which marks unsaved work. The destructor cuts incoming signals first, then
 * closes the data controls and gives up the registration.
 */
#include "invoice_entry/window/frmLasku.h"

#include "company/frame.h"
#include "company/form_init.h"
#include "foundation/session_globals.h"
#include "company/product_row_columns.h"
#include "company/register_paths.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/favourites_menu.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "documents/saving/document_numbers.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_settings_files.h"
#include "documents/screen/row_order.h"
#include "documents/screen/screen_vat_breakdown.h"
#include "platform/forms/window_list.h"
#include "platform/dao/Database.h"
#include "platform/dao/TableDefs.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/geometry.h"
#include "ui_frmLasku.h"

#include "foundation/window_layout.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "platform/forms/screen.h"
#include "registers/entry_register_window.h"
#include "statistics/frmSQLtilasto.h"
#include "statistics/sql_reports.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

}  // namespace

frmLasku::frmLasku(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmLasku>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmLasku"));
    // The window is deleted when it closes, so it must be created with new, and a plain pointer to
    // it is not valid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    alue = ui->alue;
    Label1 = ui->Label1;
    Label2 = ui->Label2;
    Label3 = ui->Label3;
    Label4 = ui->Label4;
    lblRivi = ui->lblRivi;
    lblAvoimet = ui->lblAvoimet;
    lblAsiakkaanMuistio1 = ui->lblAsiakkaanMuistio1;
    txtAsno = ui->txtAsno;
    txtToimAsno = ui->txtToimAsno;
    txtAsiakkaanMuistio1 = ui->txtAsiakkaanMuistio1;
    cmdTyhjennaLaskOs = ui->cmdTyhjennaLaskOs;
    cmdTyhjennaToimOs = ui->cmdTyhjennaToimOs;
    cmdVieAs = ui->cmdVieAs;
    cmdVieToimAs = ui->cmdVieToimAs;
    cmdTulosta = ui->cmdTulosta;
    cmdTallenna = ui->cmdTallenna;
    cmdAvaa = ui->cmdAvaa;
    cmdOmalomake = ui->cmdOmalomake;
    cmdTilaustenkasittelysta = ui->cmdTilaustenkasittelysta;
    cmdLiitekansio = ui->cmdLiitekansio;
    cmdFinvoice = ui->cmdFinvoice;
    cmdTallennaMuistio1 = ui->cmdTallennaMuistio1;
    SSFrame1 = ui->SSFrame1;
    optLasku = ui->optLasku;
    optKuitti = ui->optKuitti;
    optTilaus = ui->optTilaus;
    optLahete = ui->optLahete;
    pnlOts1 = ui->pnlOts1;
    pnlOts2 = ui->pnlOts2;
    pnlOts3 = ui->pnlOts3;
    pnlOts4 = ui->pnlOts4;
    pnlLaskOs = ui->pnlLaskOs;
    pnlToimOs = ui->pnlToimOs;
    pnlSummat = ui->pnlSummat;
    pnlTuoterivit = ui->pnlTuoterivit;
    grdOts1 = ui->grdOts1;
    grdOts2 = ui->grdOts2;
    grdOts3 = ui->grdOts3;
    grdOts4 = ui->grdOts4;
    grdLaskOs = ui->grdLaskOs;
    grdToimOs = ui->grdToimOs;
    grdSummat = ui->grdSummat;
    grdTuoterivit = ui->grdTuoterivit;
    pnlMaaraYht = ui->pnlMaaraYht;
    pnlYhtMkYht = ui->pnlYhtMkYht;
    pnlAleMkYht = ui->pnlAleMkYht;
    pnlNtoMkYht = ui->pnlNtoMkYht;
    pnlAlvMkYht = ui->pnlAlvMkYht;
    pnlLoppusumma = ui->pnlLoppusumma;
    lblExeCute_LaskeTuoteRivitLapi = ui->lblExeCute_LaskeTuoteRivitLapi;
    lblExecute = ui->lblExecute;
    stbTila = statusBar();
    stbTila->setObjectName(QStringLiteral("stbTila"));
    stbTila->setSizeGripEnabled(false);
    menuBar = ui->menuBar;
    mnuTiedostoAvaaLasku = ui->mnuTiedostoAvaaLasku;
    mnuTiedostoPoista = ui->mnuTiedostoPoista;
    mnuTiedostoTallennaLasku = ui->mnuTiedostoTallennaLasku;
    mnuTiedostoTallennaTilaus = ui->mnuTiedostoTallennaTilaus;
    mnuTiedostoTallennaLahete = ui->mnuTiedostoTallennaLahete;
    mnuTulostaLasku = ui->mnuTulostaLasku;
    mnuTiedostoTyhjennaLasku = ui->mnuTiedostoTyhjennaLasku;
    mnuTiedostoLopeta = ui->mnuTiedostoLopeta;
    mnuMuokkaaLisaaEteen = ui->mnuMuokkaaLisaaEteen;
    mnuMuokkaaVirkista = ui->mnuMuokkaaVirkista;
    mnuMaaritaKaikkiSarakkeet = ui->mnuMaaritaKaikkiSarakkeet;
    mnuKysely = ui->mnuKysely;
    mnuSQLkyselytilasto = ui->mnuSQLkyselytilasto;
    mnuValmiitKyselyt = ui->mnuValmiitKyselyt;
    connect(mnuSQLkyselytilasto, &QAction::triggered, this,
            [this] { frmSQLtilasto::avaa(-1, [this] { rakennaKyselyvalikko(); }); });
    mnuIkkunaSyotto = ui->mnuIkkunaSyotto;
    mnuIkkunaSuositus = ui->mnuIkkunaSuositus;
    mnuIkkunaLimittain = ui->mnuIkkunaLimittain;
    mnuIkkunaVierekkain = ui->mnuIkkunaVierekkain;
    mnuIkkunaJarjesta = ui->mnuIkkunaJarjesta;
    mnuIkkunatTallenna = ui->mnuIkkunatTallenna;
    mnuLueIkkunoidenPaikat = ui->mnuLueIkkunoidenPaikat;
    // Indexed by query number, so the 41 places hold 1 to 40 and place 0 stays null. Only item 1
    // comes from the form; a null place tells rakennaKyselyvalikko to create the action.
    mnuSQLKysely = QVector<QAction *>(41, nullptr);
    mnuSQLKysely[1] = ui->mnuSQLKysely_1;
    mnuSQLKysely[1]->setObjectName(QStringLiteral("mnuSQLKysely(1)"));

    // Registered before the wiring and Form_Load, so that loadedInstance and the free functions
    // that use the current entry screen find this window while it is still being built.
    LsLaskunSyotto::asetaSyottoikkuna(this);
    kytkeOhjaimet();
    kytkeTuoterivit();
    kytkeAsiakaskentat();
    kytkeTallennus();
    kytkeTekstituonti();
    kytkeYllapitosopimukset();
    kytkeVanhatAsiakirjat();
    rakennaAlvValikko();
    rakennaSuosikitJaOhje();
    kytkeLaskentaan();
    kytkeOtsikonMuokkaukset();
    // Runs once the members it uses are set: rakennaKyselyvalikko, for example, needs mnuSQLKysely
    // sized and mnuValmiitKyselyt assigned.
    Form_Load();
    rakennaMaaritaValikko();
    rakennaMuokkaaValikko();
    rakennaTulostuskomennot();
    rakennaTilastovalikko();
}

// Errors are swallowed one data control at a time, so one that fails to close does not keep the
// others open.
frmLasku::~frmLasku()
{
    // The children's focus moves while the base class tears them down (a line edit then reports
    // its editing finished); this part is gone by then, so nothing of theirs may reach it.
    disconnect(fokusYhteys);
    for (QObject *lapsi : findChildren<QObject *>())
        lapsi->disconnect(this);
    // Form_Unload: the document's rows stay on disk; the window's own data controls close.
    for (Datakontrolli *dat : {&datSaveOts, &datSaveRivit, &datSaveALV, &datSaveResk})
        VareZevYht2::ignoreErrors([&] { dat->sulje(); });
    irrotaLaskennasta();
    VareZevYht2::ignoreErrors([] { ALV::suljeRuudunErittely(); });
    // The registration is cleared only while it is this window's own; another window registered
    // meanwhile stays current.
    if (LsLaskunSyotto::syottoikkuna() == this)
        LsLaskunSyotto::asetaSyottoikkuna(nullptr);
}

// Null when no entry screen is registered, and also when the registered Laskuruutu is of another
// class, since dynamic_cast then fails.
frmLasku *frmLasku::loadedInstance()
{
    return dynamic_cast<frmLasku *>(LsLaskunSyotto::syottoikkuna());
}

void LsLaskunSyotto::Tilaviesti(const QString &teksti)
{
    // The message is dropped silently without a loaded window and during a batch run (gEraAjo).
    if (frmLasku *w = frmLasku::loadedInstance(); w && !gEraAjo)
        w->stbTila->showMessage(teksti);
}

// Loads in numbered steps. The helper vaihe writes the current step into the trap's phase, for
// example "paikka = 9.1" while the document number is set, so an error can be placed. An exception
// skips the steps after it.
void frmLasku::Form_Load()
{
    VareZevYht2::trap({4201, kModuuli, QStringLiteral("Form_Load"), QString()}, {}, [&](VareZevYht2::Paikka &p) {
        auto vaihe = [&](const char *v) { p.phase = QStringLiteral("paikka = ") + QString::fromLatin1(v); };
        vaihe("1.1");
        QmvGlobaalit::se_AlustaLomake(this);
        vaihe("2");
        ALV::suljeRuudunErittely();  // each window life starts without a screen VAT breakdown
        vaihe("3");
        naytaLaji();
        vaihe("4");
        for (QWidget *w : {static_cast<QWidget *>(optTilaus), static_cast<QWidget *>(optLahete),
                           static_cast<QWidget *>(cmdTilaustenkasittelysta), static_cast<QWidget *>(cmdLiitekansio),
                           static_cast<QWidget *>(cmdFinvoice)})
            w->setVisible(true);
        mnuTulostaLasku->setText(QStringLiteral("&Lasku/kuitti/tilaus/lähete"));
        vaihe("6");
        AlustaSummaGridi();
        AlustaOts1Gridi();
        AlustaOts2Gridi();
        vaihe("7");
        LsLaskunSyotto::luoOletusLasots34();
        vaihe("8");
        LsLaskunSyotto::AlustaOts3Gridi();
        LsLaskunSyotto::AlustaOts4Gridi();
        if (LsLaskunSyotto::lisakentatPiilossa())
            asetteleLisakentat(true);
        vaihe("9");
        AlustaLaskOsGridi();
        AlustaToimOsGridi();
        LsLaskunSyotto::AlustaTuoteriviGridi();
        AlustaSaveDatat();
        // The total panels stand under the row grid's columns, so they are placed after
        // AlustaTuoteriviGridi has laid the columns out.
        SijoitaSummaluukut();
        vaihe("9.1");
        // The kind chooses the number setter; a value other than the three tested here counts as
        // an invoice. The test for lähete uses QStringLiteral because QLatin1String would read the
        // two UTF-8 bytes of ä as two characters and not match.
        if (gNykyinenVaihe == QLatin1String("kuitti"))
            LsTiedosto::AsetaKuitinnumero();
        else if (gNykyinenVaihe == QLatin1String("tilaus"))
            LsTiedosto::AsetaTilausnumero();
        else if (gNykyinenVaihe == QStringLiteral("lähete"))
            LsTiedosto::AsetaLahetenumero();
        else
            LsTiedosto::AsetaLaskunnumero();
        vaihe("9.2");
        rakennaKyselyvalikko();
        vaihe("9.3");
        asetaMuistiokentat();
        vaihe("9.4");
        asetaSarkainjarjestys();
        vaihe("9.5");
        rakennaAlvKoodiValikot();
        vaihe("9.6");
        VareZevYht2::se_suosikit(this, -2);
        VareZevYht2::se_suosikit(this, 0);
    });
}

// Brings the menu of ready queries up to date and may run repeatedly: a missing action is created
// once, an existing one only gets its text and connection renewed. It is also handed to
// frmSQLtilasto as a callback.
void frmLasku::rakennaKyselyvalikko()
{
    // kViimeinenKysely must not exceed 40, the last index of mnuSQLKysely.
    for (int n = 1; n <= SQLTilasto::kViimeinenKysely; ++n) {
        QAction *a = mnuSQLKysely[n];
        if (!a) {
            a = mnuValmiitKyselyt->addAction(QString());
            a->setObjectName(QStringLiteral("mnuSQLKysely(%1)").arg(n));
            mnuSQLKysely[n] = a;
        }
        a->setText(SQLTilasto::valikonTeksti(n));
        a->setVisible(true);
        // Without this each rebuild would add another connection: after the second run one click
        // would open the query window twice.
        a->disconnect(this);
        connect(a, &QAction::triggered, this, [this, n] { frmSQLtilasto::avaa(n, [this] { rakennaKyselyvalikko(); }); });
    }
}

// Shows the customer memo box, its caption and its save button only when the register exists, the
// memo field is in use and its name can be read. That name becomes part of both texts.
void frmLasku::asetaMuistiokentat()
{
    QString kentta;
    // A missing register has been told about by the header's layout already.
    if (QFileInfo::exists(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT"))) &&
        LsPerustiedot::OnkoMuistio1kenttaa()) {
        // A failure gives the empty QString, which hides the three controls below just as a
        // missing field does.
        kentta = VareZevYht2::trap({4202, kModuuli, QStringLiteral("Form_Load")}, {}, QString(), [] {
            auto kortisto = platform::dao::Database::open(QmvAloitus::kortistonPolku(QStringLiteral("ASIAKKAAT")));
            // The index counts from zero, so this is the 42nd field of Asiakkaat; a field added
            // before it would change which name is shown.
            const QString nimi = kortisto.TableDefs[QStringLiteral("Asiakkaat")].Fields[41].name;
            kortisto.Close();
            return nimi;
        });
    }
    const bool nakyy = !kentta.isEmpty();
    txtAsiakkaanMuistio1->setVisible(nakyy);
    cmdTallennaMuistio1->setVisible(nakyy);
    lblAsiakkaanMuistio1->setVisible(nakyy);
    if (nakyy) {
        cmdTallennaMuistio1->setText(QStringLiteral("Tallenna ") + kentta + QStringLiteral("-kenttään"));
        lblAsiakkaanMuistio1->setText(QStringLiteral("Asiakkaan ") + kentta + QStringLiteral(":"));
        // The button on the caption's line, after the caption, both as wide as their texts.
        lblAsiakkaanMuistio1->resize(lblAsiakkaanMuistio1->sizeHint().width(), lblAsiakkaanMuistio1->height());
        cmdTallennaMuistio1->resize(cmdTallennaMuistio1->sizeHint().width(), cmdTallennaMuistio1->height());
        jarjestaOtsikkopaneelit();
    }
}

void frmLasku::asetaSarkainjarjestys()
{
    // The tab order of the old tab indexes: the delivery customer's box and grid at 2 and 3 when
    // the delivery address follows the billing address, else near the end (36, 37).
    QList<QWidget *> jarjestys{txtAsno, grdLaskOs, grdOts1, grdOts2, grdSummat, SSFrame1, optLasku, optKuitti,
                               optTilaus, optLahete, cmdTulosta, cmdTallenna, cmdAvaa, grdOts3, grdOts4,
                               grdTuoterivit, txtAsiakkaanMuistio1, cmdTallennaMuistio1, cmdOmalomake,
                               cmdTyhjennaLaskOs, cmdVieAs, cmdTyhjennaToimOs, cmdVieToimAs,
                               cmdTilaustenkasittelysta, cmdLiitekansio, cmdFinvoice};
    // The second insertion counts on the first: the order then begins txtAsno, grdLaskOs,
    // txtToimAsno, grdToimOs, grdOts1. Otherwise the pair goes last, after cmdFinvoice.
    if (LsLaskunSyotto::toimitusosoiteLaskutusosoitteenJalkeen()) {
        jarjestys.insert(2, txtToimAsno);
        jarjestys.insert(3, grdToimOs);
    } else {
        jarjestys << txtToimAsno << grdToimOs;
    }
    // setTabOrder puts the second widget right after the first, so the pairs are chained from the
    // front; in another order later calls could break earlier links.
    for (int i = 1; i < jarjestys.size(); ++i)
        QWidget::setTabOrder(jarjestys[i - 1], jarjestys[i]);
}

// Each save control needs its database and table before Refresh. An exception leaves the loop, so
// the controls after the failing one are not bound.
void frmLasku::AlustaSaveDatat()
{
    VareZevYht2::trap({4203, kModuuli, QStringLiteral("AlustaSaveDatat")}, {}, [&] {
        const std::pair<Datakontrolli *, const char *> sidokset[] = {{&datSaveOts, "Laskuotsikot"},
                                                                    {&datSaveRivit, "Tuoterivit"},
                                                                    {&datSaveALV, "ALV-erittely uusi"},
                                                                    {&datSaveResk, "Reskontra"}};
        for (const auto &[dat, taulu] : sidokset) {
            dat->DatabaseName = QmvAloitus::gLaskutustietokanta;
            dat->RecordSource = QString::fromUtf8(taulu);
            dat->Refresh();
        }
    });
}

// Handles the request left by uusinLaskuPoistettu. The tag is taken and cleared first, so a
// repaint during UusiLasku cannot start another reset. A document that is not empty uses up the
// request and stays on screen.
void frmLasku::Form_Paint()
{
    const QString tagi = Tag;
    Tag.clear();
    if (tagi == QLatin1String("poistettu uusin lasku") && onkoTyhja())
        UusiLasku();
}

// Only leaves a request: update() schedules a paint, and the reset runs from paintEvent once
// control is back in the event loop.
void frmLasku::uusinLaskuPoistettu()
{
    Tag = QStringLiteral("poistettu uusin lasku");
    update();
}

QWidget *frmLasku::ikkuna() { return this; }

void frmLasku::paintEvent(QPaintEvent *event)
{
    Form_Paint();
    QMainWindow::paintEvent(event);
}

// The connections made here name this window as context object, so Qt drops them at the latest in
// the QObject destructor, and a lambda that captures the window is not called after it is gone.
// The destructor above cuts the children's signals earlier.
void frmLasku::kytkeOhjaimet()
{
    kytkeOtsikkogridi(grdOts1, UserDataOts1);
    kytkeOtsikkogridi(grdOts2, UserDataOts2);
    kytkeOtsikkogridi(grdOts3, UserDataOts3);
    kytkeOtsikkogridi(grdOts4, UserDataOts4);
    kytkeOtsikkogridi(grdLaskOs, UserDataLaskOs);
    kytkeOtsikkogridi(grdToimOs, UserDataToimOs);
    kytkeOtsikkogridi(grdSummat, UserDataSummat);

    // The row grid: typed rows go straight into the row buffer through its data control.
    grdTuoterivit->setAllowUpdate(true);
    grdTuoterivit->setAllowAddNew(true);
    grdTuoterivit->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdTuoterivit->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTuoterivit->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // With the minimum at 0 the row height of 16 pixels holds even where the style or font would
    // ask for more.
    grdTuoterivit->verticalHeader()->setMinimumSectionSize(0);
    grdTuoterivit->verticalHeader()->setDefaultSectionSize(16);
    grdTuoterivit->verticalHeader()->setFixedWidth(16);
    connect(grdTuoterivit, &DataGrid::Change, this, [] { gLaskuMuuttunut = true; });
    connect(grdTuoterivit, &DataGrid::AfterColUpdate, this, [this](int sarake) {
        gLaskuMuuttunut = true;
        grdTuoterivit_AfterColUpdate(sarake);
        SijoitaSummaluukut();
        paivitaRivinumero();
    });
    connect(grdTuoterivit, &DataGrid::RowColChange, this, [this] { paivitaRivinumero(); });
    connect(grdTuoterivit, &DataGrid::ColResize, this, [this](int sarake) {
        // Set while code lays out the columns; acting on those resizes would store half-finished
        // widths as if the user had chosen them.
        if (sarakkeitaAsetellaan)
            return;
        // A column narrowed to nothing is hidden, and so stored.
        if (grdTuoterivit->columnWidth(sarake) == 0)
            grdTuoterivit->Columns(sarake).setVisible(false);
        SijoitaSummaluukut();
        TallennaSaraleveydet();
    });
    // The total panels do not scroll with the grid, so they are placed again under their columns.
    connect(grdTuoterivit, &DataGrid::Scroll, this, [this] { SijoitaSummaluukut(); });
    connect(grdTuoterivit, &DataGrid::KeyUp, this, [this](int koodi, int vaihto) { LsNappainkomennot(koodi, vaihto); });

    // The kinds: only the user's clicks switch (selecting an option by code emits no click).
    connect(optLasku, &QRadioButton::clicked, this, [this] { vaihdaLaji(QStringLiteral("lasku")); });
    connect(optKuitti, &QRadioButton::clicked, this, [this] { vaihdaLaji(QStringLiteral("kuitti")); });
    connect(optTilaus, &QRadioButton::clicked, this, [this] { vaihdaLaji(QStringLiteral("tilaus")); });
    connect(optLahete, &QRadioButton::clicked, this, [this] { vaihdaLaji(QStringLiteral("lähete")); });
    // textEdited comes only from the user's editing, not from setText, so a customer number filled
    // in by code does not mark the document changed here.
    connect(txtAsno, &QLineEdit::textEdited, this, [] { gLaskuMuuttunut = true; });
    connect(txtToimAsno, &QLineEdit::textEdited, this, [] { gLaskuMuuttunut = true; });

    // Menus of this version.
    connect(mnuTiedostoTyhjennaLasku, &QAction::triggered, this, [this] {
        // Unsaved work is asked about first, as at the window's close; Peruuta keeps it.
        if (!TarkistaTallennus())
            return;
        // Created after the question, so the hourglass covers only the reset; it goes away at the
        // end of the scope.
        platform::forms::HourGlass kello;
        UusiLasku();
    });
    connect(mnuMuokkaaLisaaEteen, &QAction::triggered, this, [] { LsTiedosto::LisaaEteenTuoterivi(); });
    connect(mnuMuokkaaVirkista, &QAction::triggered, this, [] { LsLaskunSyotto::AlustaTuoteriviGridi(); });
    connect(mnuMaaritaKaikkiSarakkeet, &QAction::triggered, this, [this] {
        platform::forms::HourGlass kello;
        sarakkeitaAsetellaan = true;  // a column shown is no column resized by the user
        for (int n = 0; n < grdTuoterivit->ColumnCount(); ++n) {
            if (!grdTuoterivit->Columns(n).Visible()) {
                grdTuoterivit->Columns(n).setVisible(true);
                // The ColResize handler hides a column narrowed to zero. Making it visible again
                // would still leave it without width, so it gets 645; a column that has a width
                // keeps it.
                if (grdTuoterivit->columnWidth(n) == 0)
                    grdTuoterivit->Columns(n).setWidth(645);
            }
        }
        // Cleared before the panels are placed and the widths stored, which happens once for the
        // whole change and not for each column shown.
        sarakkeitaAsetellaan = false;
        SijoitaSummaluukut();
        TallennaSaraleveydet();
    });
    connect(mnuTiedostoLopeta, &QAction::triggered, this, [] { Kehys::Lopeta(); });
    connect(cmdOmalomake, &QPushButton::clicked, this, [this] { cmdOmalomake_Click(); });

    // The Ikkuna menu.
    auto kehys = [this]() -> QMdiSubWindow * { return qobject_cast<QMdiSubWindow *>(parentWidget()); };
    // kehys gives the MDI frame around this window. It is looked up at each click because
    // uusiSyottoikkuna creates the window without a parent; with no frame this command does
    // nothing.
    connect(mnuIkkunaSyotto, &QAction::triggered, this, [kehys] {
        if (QMdiSubWindow *k = kehys())
            k->showMaximized();
    });
    connect(mnuIkkunaSuositus, &QAction::triggered, this, [kehys] {
        // A maximised frame goes back to normal size before the windows are arranged; the
        // arrangement itself runs even without a frame.
        if (QMdiSubWindow *k = kehys())
            k->showNormal();
        LsAloitus::IkkunatSuositusasetelmaan();
    });
    connect(mnuIkkunaLimittain, &QAction::triggered, this, [kehys] {
        if (QMdiSubWindow *k = kehys())
            k->mdiArea()->cascadeSubWindows();
    });
    connect(mnuIkkunaVierekkain, &QAction::triggered, this, [kehys] {
        if (QMdiSubWindow *k = kehys())
            k->mdiArea()->tileSubWindows();
    });
    connect(mnuIkkunaJarjesta, &QAction::triggered, this, [kehys] {
        if (QMdiSubWindow *k = kehys()) {
            for (QMdiSubWindow *s : k->mdiArea()->subWindowList()) {
                if (s->isMinimized())
                    s->showMinimized();
            }
        }
    });
    // The window positions go to lsmdikk.oma and the row panel's position is stored by a call of
    // its own, so both calls are needed here and in the reading command below.
    connect(mnuIkkunatTallenna, &QAction::triggered, this, [] {
        VareZevYht2::se_TallennaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
        LsLaskunSyotto::TuoterivipaneelinPaikkaTallenna();
    });
    connect(mnuLueIkkunoidenPaikat, &QAction::triggered, this, [] {
        VareZevYht2::se_PalautaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
        LsLaskunSyotto::TuoterivipaneelinPaikkaLue();
    });
    // The area is fetched through a function because the window may not stand in one yet when the
    // menu is built; null means there is none.
    platform::forms::addWindowList(ui->mnuIkkuna, [kehys]() -> QMdiArea * {
        QMdiSubWindow *k = kehys();
        return k ? k->mdiArea() : nullptr;
    });

    // Outside code recomputes every row by setting this label's caption.
    connect(lblExeCute_LaskeTuoteRivitLapi, &platform::forms::CommandLabel::changed, this,
            [this] { laskeTuoterivitLapi(); });

    alue->installEventFilter(this);
    txtAsno->installEventFilter(this);
    txtToimAsno->installEventFilter(this);
    pnlTuoterivit->installEventFilter(this);
    // The sender is the application, which outlives the window, so the handle is kept for the
    // destructor to cut this connection before anything else.
    fokusYhteys = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget *, QWidget *uusi) { fokusMuuttui(uusi); });
}

namespace LsLaskunSyotto {

// The window is already registered and loaded when this returns. It has no parent and deletes
// itself on close, so the caller must place or show it and not delete it after closing.
QWidget *uusiSyottoikkuna()
{
    return new frmLasku;
}

}  // namespace LsLaskunSyotto
