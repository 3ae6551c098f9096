/*
 * Builds the common body of the two register windows and ties one editable grid to the cursor of a
 * data control. The constructor creates the controls; rakenna() then adds the menus and the grid's
 * handlers, which reach the derived window through virtual functions, and sidoGridi() binds the
 * grid and its column layout. Deleting, searching and refreshing move the data control's cursor
 * first and bring the grid after it. While code itself sets rows, columns or widths, m_sidotaan
 * keeps the caption and layout handlers quiet. The free functions at the end give the focus to the
 * entry window, read a check setting and lay out the three windows.
 */
#include "registers/entry_register_window.h"

#include "company/einvoice_address_field.h"
#include "registers/column_captions.h"

#include "company/company_settings.h"
#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/not_in_use.h"
#include "foundation/euro_calculator.h"
#include "foundation/number_text.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/grid_columns.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "foundation/window_layout.h"
#include "documents/screen/entry_document.h"
#include "documents/screen/entry_screen.h"
#include "documents/saving/invoicing_databases.h"
#include "platform/core/twips.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/RowSource.h"
#include "report_engine/grid_helpers.h"
#include "report_engine/table_copy.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using platform::forms::DataGrid;
namespace tw = platform::twips;

namespace {

// The menu owns the action, while omistaja is the context of the connection: once that object is
// destroyed, toiminto is no longer called. A toiminto that captures the window is therefore to be
// given the window as omistaja.
QAction *komento(QMenu *valikko, const char *nimi, const QString &teksti, QObject *omistaja,
                 std::function<void()> toiminto)
{
    QAction *a = valikko->addAction(teksti);
    a->setObjectName(QString::fromLatin1(nimi));
    QObject::connect(a, &QAction::triggered, omistaja, [t = std::move(toiminto)] { t(); });
    return a;
}

// The same object name goes on the menu and on the action that opens it, so a search by name finds
// either one.
QMenu *valikko(QMenuBar *rivi, const char *nimi, const QString &teksti)
{
    QMenu *m = rivi->addMenu(teksti);
    m->setObjectName(QString::fromLatin1(nimi));
    m->menuAction()->setObjectName(QString::fromLatin1(nimi));
    return m;
}

// Work-phase switches unload the main window, this window with it: they run after the click.
void myohemminAjastimella(std::function<void()> toiminto)
{
    // The context is the application and not the window, so the call still comes when the window
    // has been destroyed in between. For the same reason toiminto must not capture the window or
    // anything the window owns.
    QTimer::singleShot(0, qApp, [t = std::move(toiminto)] { t(); });
}

// Null when the widget's parent is not an MDI frame, which the callers test for; w itself must not
// be null.
QMdiSubWindow *kehys(QWidget *w)
{
    return qobject_cast<QMdiSubWindow *>(w->parentWidget());
}

constexpr int kLeveinAlussa = 3000;  // twips: the widest a column starts

}  // namespace

// Creates the controls but calls no virtual function: while this constructor runs, the derived
// part does not exist yet and its overrides cannot be reached. Whatever needs them waits in
// rakenna().
LsKortistoikkuna::LsKortistoikkuna(const char *nimi, const char *gridinNimi, QWidget *parent)
    : QMainWindow(parent), m_moduuli(QString::fromLatin1(nimi))
{
    setObjectName(m_moduuli);
    // Closing deletes the window, so a pointer to it must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *alue = new QWidget(this);
    alue->setObjectName(QStringLiteral("alue"));
    auto *pysty = new QVBoxLayout(alue);
    pysty->setContentsMargins(2, 2, 2, 2);
    pysty->setSpacing(2);
    auto *rivi = new QHBoxLayout;
    lblKelaaKentta = new QLabel(QStringLiteral("Siirry kenttään:"), alue);
    lblKelaaKentta->setObjectName(QStringLiteral("lblKelaaKentta"));
    lstKelaaKentta = new QComboBox(alue);
    lstKelaaKentta->setObjectName(QStringLiteral("lstKelaaKentta"));
    txtEtsi = new QLineEdit(alue);
    txtEtsi->setObjectName(QStringLiteral("txtEtsi"));
    cmdEtsi = new QPushButton(QStringLiteral("&Etsi..."), alue);
    cmdEtsi->setObjectName(QStringLiteral("cmdEtsi"));
    rivi->addWidget(lblKelaaKentta);
    rivi->addWidget(lstKelaaKentta, 1);
    rivi->addWidget(txtEtsi, 1);
    rivi->addWidget(cmdEtsi);
    pysty->addLayout(rivi);
    m_hakurivi = rivi;
    m_grid = new DataGrid(alue);
    m_grid->setObjectName(QString::fromLatin1(gridinNimi));
    // One line a row, as high as the entry window's rows, so that the low window still shows rows.
    m_grid->setWordWrap(false);
    // The header's own minimum is lifted first, so that it cannot hold the rows higher than the
    // text height set next. A font 16 pixels high gives rows of 18.
    m_grid->verticalHeader()->setMinimumSectionSize(0);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 2);
    pysty->addWidget(m_grid, 1);
    setCentralWidget(alue);
}

// The order matters: rakennaValikot() creates mnuEurolaskin, which is hidden here, and it calls
// the derived window's lisaaMuokkausvalikkoon(). That call is why this runs from the derived
// constructor and not from the base one.
void LsKortistoikkuna::rakenna()
{
    rakennaValikot();
    kytkeGridi();
    QmvGlobaalit::se_AlustaLomake(this);
    mnuEurolaskin->setVisible(false);
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { Etsi(txtEtsi->text()); });
    // The signal activated comes from a choice made by the user, also when the same item is chosen
    // again, and not from code that fills the list or sets its index.
    connect(lstKelaaKentta, &QComboBox::activated, this, [this](int n) {
        VareZevYht2::trap({5111, m_moduuli, QStringLiteral("lstKelaaKentta_Click")}, {},
                          [&] { VareZevYht2::se_KelaaKentta(*m_grid, n); });
    });
}

void LsKortistoikkuna::rakennaValikot()
{
    QMenuBar *rivi = menuBar();
    rivi->setObjectName(QStringLiteral("menuBar"));
    mnuTiedosto = valikko(rivi, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTiedostoLopeta = komento(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"), this,
                                [] { Kehys::Lopeta(); });
    // The "&Lopeta" action has to exist by now, as it is handed over as the place in the menu for
    // the invoicing commands.
    LsTiedosto::lisaaLaskutusvalinnat(mnuTiedosto, mnuTiedostoLopeta);

    mnuMuokkaa = valikko(rivi, "mnuMuokkaa", QStringLiteral("Muo&kkaa"));
    mnuMuokkaaLisaaEteen = komento(mnuMuokkaa, "mnuMuokkaaLisaaEteen", QStringLiteral("Lisää e&teen"), this, [this] {
        VareZevYht2::trap({5112, m_moduuli, QStringLiteral("mnuMuokkaaLisaaEteen_Click")}, {}, [&] { lisaaEteen(); });
    });
    lisaaMuokkausvalikkoon(mnuMuokkaa);
    mnuEurolaskin = komento(mnuMuokkaa, "mnuEurolaskin", QStringLiteral("&Eurolaskin..."), this,
                            [] { VareZevYht2::se_Eurolaskin(); });
    mnuNaytaKaikkiSarat = komento(mnuMuokkaa, "mnuNaytaKaikkiSarat", QStringLiteral("&Näytä kaikki sarat"), this,
                                  [this] { VareZevYht2::se_AvaaGridSarat(this); });

    using namespace QmvAloitus;
    mnuTyovaihe = valikko(rivi, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAsiakaskortisto =
        komento(mnuTyovaihe, "mnuTyovaiheAsiakaskortisto", QStringLiteral("&Asiakaskortisto"), this,
                [] { myohemminAjastimella([] { Kehys::VaihdaTyovaihe(QStringLiteral("ak")); }); });
    mnuTyovaiheTuotekortisto = komento(mnuTyovaihe, "mnuTyovaiheTuotekortisto", QStringLiteral("&Tuotekortisto"), this,
                                       [] { myohemminAjastimella([] { Kehys::VaihdaTyovaihe(QStringLiteral("tk")); }); });
    mnuTyovaiheMyyntireskontra =
        komento(mnuTyovaihe, "mnuTyovaiheMyyntireskontra", QStringLiteral("&Myyntireskontra"), this,
                [] { myohemminAjastimella([] { Kehys::VaihdaTyovaihe(QStringLiteral("rs")); }); });
    // Made by hand because valikko() adds to a menu bar and this is a submenu. Its object name is
    // mnuTyovaihePikakortisto, unlike the member's name, and a search by name has to use that one.
    mnuPikakortisto = mnuTyovaihe->addMenu(QStringLiteral("&Pikakortisto"));
    mnuPikakortisto->setObjectName(QStringLiteral("mnuTyovaihePikakortisto"));
    mnuPikakortisto->menuAction()->setObjectName(QStringLiteral("mnuTyovaihePikakortisto"));
    mnuPikakortistoTasta = komento(mnuPikakortisto, "mnuPikakortistoTasta",
                                   QStringLiteral("&Tästä laskutustietokannasta..."), this,
                                   [] { myohemminAjastimella([] { Kehys::VaihdaTyovaihe(QStringLiteral("pk")); }); });
    mnuPikakortistoValitusta = komento(mnuPikakortisto, "mnuPikakortistoValitusta",
                                       QStringLiteral("&Valitusta tietokannasta..."), this,
                                       [] { myohemminAjastimella([] { Kehys::VaihdaPikakortistoValitusta(); }); });

    mnuYritys = valikko(rivi, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = komento(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
                                        this, [] { myohemminAjastimella([] { Kehys::VaihdaTietokanta(); }); });
    mnuYritysVaihdaYritys = komento(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"), this,
                                    [] { myohemminAjastimella([] { Kehys::VaihdaYritys(); }); });

    mnuIkkuna = valikko(rivi, "mnuIkkuna", QStringLiteral("&Ikkuna"));
    // Does nothing when the entry window is not loaded or does not stand in an MDI frame.
    mnuIkkunaSyotto = komento(mnuIkkuna, "mnuIkkunaSyotto", QStringLiteral("Vain laskun &syöttö"), this, [] {
        if (LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna())
            if (QMdiSubWindow *k = kehys(syotto->ikkuna()))
                k->showMaximized();
    });
    // This window leaves the maximised or minimised state first; the layout function then does the
    // same for the windows it finds by name before it sets their geometry.
    mnuIkkunaSuositus = komento(mnuIkkuna, "mnuIkkunaSuositus", QStringLiteral("Syöttö ja &kortistot"), this, [this] {
        if (QMdiSubWindow *k = kehys(this))
            k->showNormal();
        LsAloitus::IkkunatSuositusasetelmaan();
    });
    mnuIkkunaLimittain = komento(mnuIkkuna, "mnuIkkunaLimittain", QStringLiteral("&Limittäin"), this, [this] {
        if (QMdiSubWindow *k = kehys(this))
            k->mdiArea()->cascadeSubWindows();
    });
    mnuIkkunaVierekkain = komento(mnuIkkuna, "mnuIkkunaVierekkain", QStringLiteral("&Vierekkäin"), this, [this] {
        if (QMdiSubWindow *k = kehys(this))
            k->mdiArea()->tileSubWindows();
    });
    mnuIkkunaJarjesta = komento(mnuIkkuna, "mnuIkkunaJarjesta", QStringLiteral("&Järjestä kuvakkeet"), this, [this] {
        if (QMdiSubWindow *k = kehys(this))
            for (QMdiSubWindow *s : k->mdiArea()->subWindowList())
                if (s->isMinimized())
                    s->showMinimized();
    });
    // Two things are stored: the window places in lsmdikk.oma and, through the entry window, the
    // place of its product row panel. The reading command below restores the same two in the same
    // order, so a change to one belongs in the other as well.
    mnuIkkunatTallenna = komento(mnuIkkuna, "mnuIkkunatTallenna", QStringLiteral("Tallenna ikkunoiden paikat"), this, [] {
        VareZevYht2::se_TallennaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
        if (LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna())
            syotto->tuoterivipaneelinPaikkaTallenna();
    });
    mnuLueIkkunoidenPaikat = komento(mnuIkkuna, "mnuLueIkkunoidenPaikat", QStringLiteral("Lue ikkunoiden paikat"), this,
                                     [] {
                                         VareZevYht2::se_PalautaIkkunoidenPaikat(QStringLiteral("lsmdikk.oma"));
                                         if (LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna())
                                             syotto->tuoterivipaneelinPaikkaLue();
                                     });
    mnuOhje = Kehys::lisaaOhjevalikko(rivi, this);
}

// An edit passes through two handlers. The first may rewrite the typed value through its reference
// and notes whether the edit is on the new-row line; the second, after the store, calls uusiRivi()
// if it was. The remaining handlers serve the caption, the double click, the F7 and Delete keys
// and the column widths.
void LsKortistoikkuna::kytkeGridi()
{
    DataGrid *g = m_grid;
    g->setAllowUpdate(true);
    g->setAllowAddNew(true);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::SelectedClicked);
    g->setBeforeColUpdate([this](int sarake, QVariant &arvo) {
        // Stored rows are numbered from 0 to RowCount() - 1, so with 12 rows the new-row line is
        // row 12. This is noted before the store, because afterwards the new row is counted among
        // the others and can no longer be told apart.
        m_uusiRivilla = m_grid->Row() >= m_grid->RowCount();
        QString teksti = arvo.toString();
        // Ditto: the same column of the row above, or empty on the first row.
        if (teksti.startsWith(u'.') || teksti.startsWith(u',')) {
            // Whatever follows the first character is dropped: "." and ",50" both take the value
            // above, so a decimal has to be typed with its leading zero. On the new-row line the
            // row above is the last stored one.
            const int rivi = m_grid->Row();
            teksti = rivi > 0 && m_grid->rowSource() ? VareZevYht2::arvonTeksti(m_grid->rowSource()->value(rivi - 1, sarake))
                                                     : QString();
            arvo = teksti;
        }
        // A value copied from the row above comes through here too, so an empty one becomes Null
        // in a number column. Spaces go and a comma becomes a point: "1 234,50" is stored as
        // "1234.50". An emptied cell returns at once and does not reach tarkistaArvo().
        if (numerosarakkeet().contains(sarake)) {
            if (teksti.trimmed().isEmpty()) {
                arvo = QVariant();  // the number field becomes Null
                return true;
            }
            // Either decimal key gives the decimal separator.
            arvo = teksti.remove(u' ').replace(u',', u'.');
        }
        // Comes last, so the derived window sees the value after the copying and the number
        // clean-up. It returns nothing and works by altering the value.
        tarkistaArvo(sarake, arvo);
        return true;
    });
    connect(g, &DataGrid::AfterColUpdate, this, [this](int) {
        if (!m_uusiRivilla)
            return;
        // Cleared before the call, so that an update made inside uusiRivi() does not start it a
        // second time for the same row.
        m_uusiRivilla = false;
        VareZevYht2::trap({5113, m_moduuli, QStringLiteral("AfterInsert")}, {}, [&] { uusiRivi(); });
    });
    // While the grid is being bound or moved by code, the caption is left alone; naytaNykyinen()
    // updates it once when the move is over.
    connect(g, &DataGrid::RowColChange, this, [this] {
        if (!m_sidotaan)
            paivitaOtsikko();
    });
    connect(g, &QAbstractItemView::doubleClicked, this, [this] { kaksoisnapsautus(); });
    // Delete removes the row just when no cell is being edited; during an edit the key belongs to
    // the text in the cell. F7 counts without modifier keys.
    connect(g, &DataGrid::KeyDown, this, [this](int koodi, int vaihto) {
        if (koodi == 118 && vaihto == 0) {  // F7
            Kortistoikkunat::siirryTuoteriveille();
        } else if (koodi == 46 && !m_grid->EditActive()) {  // Delete
            VareZevYht2::trap({5114, m_moduuli, QStringLiteral("BeforeDelete")}, {}, [&] { poistaRivi(); });
        }
    });
    // A width dragged by the user is stored at once. Without the test, the widths that sidoGridi()
    // sets would be written too, and a first fitted layout would then pass for one chosen by the
    // user.
    connect(g, &DataGrid::ColResize, this, [this](int) {
        if (!m_sidotaan)
            tallennaSarakkeet();
    });
}

// Returns false, with nothing deleted, when the cursor is closed, when the grid stands on no row
// or on the new-row line, and when the user does not answer yes.
bool LsKortistoikkuna::poistaRivi()
{
    platform::dao::Recordset &rs = dat().Recordset;
    if (!rs.isOpen() || m_grid->Row() < 0 || m_grid->Row() >= m_grid->RowCount())
        return false;
    if (platform::forms::MsgBox(QStringLiteral("Poistetaanko rivi?"), platform::forms::vbYesNo) != platform::forms::vbYes)
        return false;
    // Delete() acts on the cursor's current record, so the cursor is first put on the row the user
    // sees selected in the grid.
    m_grid->rowSource()->setCurrentRow(m_grid->Row());
    const int rivi = m_grid->Row();
    rs.Delete();
    // The cursor has to leave the deleted record. An error from the move is ignored, and if the
    // last row was the one deleted, the cursor goes back to the new last row.
    VareZevYht2::ignoreErrors([&] { rs.MoveNext(); });
    if (rs.Eof() && rs.RecordCount() > 0)
        rs.MoveLast();
    m_grid->Refresh();
    // The selection stays at the same row number, now held by the following row. After the last of
    // 10 rows, row 9, is deleted, the smaller of 9 and 8 gives row 8; an emptied register gives
    // -1.
    m_grid->setRow(qMin(rivi, m_grid->RowCount() - 1));
    paivitaOtsikko();
    return true;
}

void LsKortistoikkuna::sidoGridi()
{
    // Set for the whole binding, so that the row changes and column widths it causes neither touch
    // the caption nor overwrite the stored layout.
    m_sidotaan = true;
    m_grid->setRecordset(dat().Recordset);
    // The captions the register's own views give: currency, the e-invoice address field.
    // A register that could not be opened (a customer's own, missing) leaves the cursor closed.
    const bool asiakkaat =
        dat().Recordset.isOpen() && dat().Recordset.Fields.Exists(KoVerkkolaskukentta::kentta());
    // Done before the widths, because the fitted width of a column depends on the caption it
    // shows.
    KoTiedosto::otsikoiRuudukko(*m_grid, asiakkaat);
    const QString tiedosto = QmvAloitus::gTyoHakemisto + sarakkeidenTiedosto();
    // Until the user's layout is stored, each column as wide as its caption and the rows in view.
    if (VareZevYht2::fe_OnkoTiedosto(tiedosto))
        VareZevYht2::se_LueGridLeveydet(this, tiedosto);
    else
        m_grid->fitColumnsToContents(kLeveinAlussa);
    KoTiedosto::otsikoiRuudukko(*m_grid, asiakkaat);
    m_sidotaan = false;
}

// Adds up size hints and not current sizes, so the result does not depend on how high the window
// is now. With rows of 18 pixels, six rows bring 108, to which come the grid's frame, header and
// scroll bar, the search line, the one gap between the two, the margins and the menu bar. Room for
// the horizontal scroll bar is counted even when it is not showing.
int LsKortistoikkuna::korkeusRiveille(int rivit) const
{
    const QLayout *pysty = centralWidget()->layout();
    const QMargins reunat = pysty->contentsMargins();
    const int valikot = menuBar()->isVisibleTo(this) ? menuBar()->sizeHint().height() : 0;
    const int gridi = 2 * m_grid->frameWidth() + m_grid->horizontalHeader()->sizeHint().height() +
                      rivit * m_grid->verticalHeader()->defaultSectionSize() +
                      m_grid->horizontalScrollBar()->sizeHint().height();
    return valikot + reunat.top() + m_hakurivi->sizeHint().height() + pysty->spacing() + gridi + reunat.bottom();
}

void LsKortistoikkuna::naytaNykyinen()
{
    // The flag keeps the row change from updating the caption, which is then done once below, also
    // when the grid has no row source.
    m_sidotaan = true;
    if (m_grid->rowSource())
        m_grid->setRow(m_grid->rowSource()->currentRow());
    m_sidotaan = false;
    paivitaOtsikko();
}

// The place is kept by row number and not by record: if rows were added or removed before it
// elsewhere, another record may stand there afterwards. Row and column are read before the
// refresh, since the new binding may lose them.
void LsKortistoikkuna::virkista()
{
    const int rivi = qMax(0, m_grid->currentIndex().row());
    const int sarake = m_grid->Col();
    dat().Refresh();
    sidoGridi();
    palaaRiville(rivi);
    naytaNykyinen();
    // The column is set again if the new binding still has it. The flag is raised anew because
    // naytaNykyinen() has lowered it.
    if (sarake > 0 && sarake < m_grid->ColumnCount()) {
        m_sidotaan = true;
        m_grid->setCol(sarake);
        m_sidotaan = false;
    }
}

// Leaves a closed or empty cursor untouched. With 8 rows left, a wish for row 9 runs past the end,
// and MoveLast() brings the cursor to row 7.
void LsKortistoikkuna::palaaRiville(int rivi)
{
    platform::dao::Recordset &rs = dat().Recordset;
    if (!rs.isOpen() || (rs.Bof() && rs.Eof()))
        return;
    rs.MoveFirst();
    if (rivi > 0)
        rs.Move(rivi);
    if (rs.Eof())
        rs.MoveLast();
}

bool LsKortistoikkuna::lisaaTyhjaEteen()
{
    platform::dao::Recordset &rs = dat().Recordset;
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
        return false;
    // Read before the rows change. The new row takes over this number: put before row 3 it becomes
    // row 3, and the old one becomes row 4, so returning to the same number lands on the new row.
    // The cursor alone is moved here; naytaNykyinen() is not called.
    const int rivi = m_grid->Row();
    VareZevYhteinen::se_RsLisaaEteen(rs);
    rs.Requery();
    palaaRiville(rivi);
    return true;
}

void LsKortistoikkuna::tallennaSarakkeet()
{
    // The same path that sidoGridi() looks for: once this file exists, the widths come from it and
    // the columns are no longer fitted to their contents.
    VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + sarakkeidenTiedosto());
}

void LsKortistoikkuna::Etsi(const QString &teksti)
{
    VareZevYht2::trap({5115, m_moduuli, QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        // Runs before the cursor is looked at, because the derived window may bind it anew.
        ennenHakua();
        platform::dao::Recordset &rs = dat().Recordset;
        if (!rs.isOpen() || rs.RecordCount() == 0)
            return;
        // Every field as text contains the typed text, literally.
        QStringList ehdot;
        QVariantList arvot;
        for (int i = 0; i < rs.Fields.Count(); ++i) {
            // The '' & in front makes text of numbers and empty fields, so they can be searched
            // like the others. The typed text goes in as a parameter, once for each condition:
            // three fields give three conditions joined by OR and three equal values.
            ehdot << QStringLiteral("INSTR(1, '' & [%1], ?) > 0").arg(rs.Fields[i].Name());
            arvot << teksti;
        }
        const QString ehto = ehdot.join(QStringLiteral(" OR "));
        // FindNext() needs a current record to start from. It begins after that record, so the
        // first row is not tried here; if no later row matches, the search from the top below
        // still finds it.
        if (rs.Eof() || rs.Bof())
            rs.MoveFirst();
        rs.FindNext(ehto, arvot);
        // The search from the top also reaches the current record, so a sole match is found again.
        // When nothing matches, the grid stays where it was.
        if (rs.NoMatch())
            rs.FindFirst(ehto, arvot);
        if (!rs.NoMatch())
            naytaNykyinen();
    });
}

void LsKortistoikkuna::closeEvent(QCloseEvent *event)
{
    // Stored while the grid still exists, as an accepted close leads to the deletion of the
    // window.
    tallennaSarakkeet();
    QMainWindow::closeEvent(event);
}

namespace Kortistoikkunat {

// Does nothing without an entry window. The window is activated first and its new-row line is
// chosen after that, so that the activation does not move the focus away again.
void siirryTuoteriveille()
{
    LsLaskunSyotto::Laskuruutu *syotto = LsLaskunSyotto::syottoikkuna();
    if (!syotto)
        return;
    if (QMdiSubWindow *k = kehys(syotto->ikkuna()))
        if (k->mdiArea())
            k->mdiArea()->setActiveSubWindow(k);
    syotto->uudelleTuoteriville();
}

bool numerotarkistus(const QString &avain)
{
    const QString arvo = VareZevYht2::fe_LueAsetus(VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto +
                                                                          QStringLiteral("numtark.oma")),
                                                   QString(), avain);
    // Spaces around the value do not count: " 0 " turns the check off, while an empty value or
    // "00" leaves it on.
    return arvo.trimmed() != QLatin1String("0");
}

}  // namespace Kortistoikkunat

namespace LsAloitus {

// Calculates in twips and converts to pixels when the geometry is set. The entry window gets what
// the register windows below leave over, and may then grow at their expense until five product
// rows show. A window that is not loaded is passed over, and its place stays empty.
void IkkunatSuositusasetelmaan()
{
    VareZevYht2::trap({4245, QStringLiteral("LsAloitus"), QStringLiteral("IkkunatSuositusasetelmaan")}, {}, [] {
        if (!Kehys::paaikkuna())
            return;
        const QWidget *sisus = Kehys::paaikkunanMdiAlue()->viewport();
        const int h = tw::fromPixels(sisus->height());
        const int w = tw::fromPixels(sisus->width());
        // Gives the MDI frame around the named child, or null. The frame is taken out of the
        // maximised or minimised state so that the geometry set later takes effect.
        auto ikkuna = [&](const char *nimi) -> QWidget * {
            QWidget *lapsi = Kehys::paaikkunanLapsi(QString::fromLatin1(nimi));
            QWidget *kehys = lapsi ? lapsi->parentWidget() : nullptr;
            if (kehys)
                kehys->showNormal();
            return kehys;
        };
        QWidget *lasku = ikkuna("frmLasku");
        QWidget *tuote = ikkuna("frmTuote");
        QWidget *asiakas = ikkuna("frmAsiakas");
        // The register windows below are at least 2000 twips high, and high enough for six rows.
        int ala = 2000;
        for (const auto *kehys : {qobject_cast<QMdiSubWindow *>(tuote), qobject_cast<QMdiSubWindow *>(asiakas)}) {
            // The difference of the two heights is what the frame adds, its title bar and borders:
            // 300 pixels outside and 270 inside make 30. The extra twip keeps the rounding between
            // pixels and twips from costing a pixel of the last row.
            if (const auto *k = kehys ? qobject_cast<const LsKortistoikkuna *>(kehys->widget()) : nullptr)
                ala = qMax(ala, tw::fromPixels(kehys->height() - k->height() + k->korkeusRiveille(6)) + 1);
        }
        // An area 9000 twips high with 2500 needed below leaves 6500 for the entry window. An area
        // of 1800 would leave less than nothing, so the entry window takes two thirds, 1200, and
        // the registers 600.
        int t = h - ala;
        if (t < 0)
            t = h * 2 / 3;
        if (lasku)
            lasku->setGeometry(0, 0, tw::toPixels(w), tw::toPixels(t));
        // On a low screen the entry window keeps five product rows in sight (measured once it has laid
        // itself out on its new height), the register windows below giving up rows down to their least.
        if (const auto *rivit = lasku ? lasku->findChild<const QTableView *>(QStringLiteral("grdTuoterivit")) : nullptr) {
            // Read after setGeometry(), as the visible height of the row grid depends on the new
            // window height.
            const int puuttuu = 5 * rivit->verticalHeader()->defaultSectionSize() - rivit->viewport()->height();
            // The entry window may grow until 2000 twips are left below, but is never made lower
            // than it already is. With a height of 9000 and t at 6000 the limit is 7000; if 50
            // pixels are missing, at 15 twips a pixel t becomes 6751.
            const int enintaan = qMax(t, h - 2000);
            if (puuttuu > 0 && t < enintaan) {
                t = qMin(t + tw::fromPixels(puuttuu) + 1, enintaan);
                lasku->setGeometry(0, 0, tw::toPixels(w), tw::toPixels(t));
            }
        }
        // False when the area has no height, as t is then 0 as well. Otherwise the product window
        // takes the left half and the customer window the right half.
        if (h > t) {
            if (tuote)
                tuote->setGeometry(0, tw::toPixels(t), tw::toPixels(w / 2), tw::toPixels(h - t));
            if (asiakas)
                asiakas->setGeometry(tw::toPixels(w / 2), tw::toPixels(t), tw::toPixels(w / 2), tw::toPixels(h - t));
        }
    });
}

}  // namespace LsAloitus
