/*
 * Shows the register in an editable grid bound to the shared recordset gKortistonTietueet, whose
 * current row the card view also follows. The constructor hooks the grid's events and sido binds
 * the rows. A typed cell passes tarkistaSolu before it is stored, and a finished new row goes on
 * to uusiRiviTallennettu for the number checks. Row moves arrive in riviVaihtui, which keeps the
 * caption, the card view and the anchor of a Shift selection up to date. The insert and delete
 * commands change the recordset first and then call virkista; m_sidotaan and m_taytetaan keep the
 * window's own moves from being taken for the user's.
 */
#include "registers/frmRivitila.h"

#include "registers/column_captions.h"

#include "ui_frmRivitila.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "registers/einvoice_choice.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/grid_columns.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "foundation/xml_lines.h"
#include "documents/screen/product_rows.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/drag.h"
#include "platform/forms/geometry.h"
#include "company/customer_numbers.h"
#include "registers/entry_register_window.h"
#include "registers/field_text.h"
#include "registers/frmSelaustila.h"
#include "registers/register_globals.h"
#include "registers/register_rows.h"
#include "registers/register_tools.h"
#include "registers/register_window_menus.h"
#include "documents/search/search_conditions.h"
#include "registers/stock_dialogs.h"
#include "report_engine/table_copy.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <utility>

using platform::forms::DataGrid;

namespace {

// At least two decimals, more only when the value has them: 12.5 is shown with two, 3.125 with
// three.
constexpr const char *kRahamuoto = "###########0.00######################";

// Returns the shared recordset itself, not a copy: a move made through it moves the current row of
// the card view too.
platform::dao::Recordset &rivitilanRivit()
{
    return KoAstuote::gKortistonTietueet;
}

// A type that is neither here nor in onKokonaisluku gets no number check in tarkistaSolu and is
// handled as text.
bool onDesimaaliluku(platform::dao::DataType tyyppi)
{
    return tyyppi == platform::dao::dbDouble || tyyppi == platform::dao::dbSingle;
}

bool onKokonaisluku(platform::dao::DataType tyyppi)
{
    return tyyppi == platform::dao::dbLong || tyyppi == platform::dao::dbInteger || tyyppi == platform::dao::dbByte;
}

}  // namespace

frmRivitila::frmRivitila(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmRivitila>())
{
    ui->setupUi(this);
    setMenuBar(ui->menuBar);
    setCentralWidget(ui->alue);
    txtEtsi = ui->txtEtsi;
    cmdEtsi = ui->cmdEtsi;
    SSPanel1 = ui->SSPanel1;
    grdRivitila = ui->grdRivitila;
    // Closing destroys the window, and the column widths are saved in the destructor for that
    // reason.
    setAttribute(Qt::WA_DeleteOnClose);

    DataGrid *g = grdRivitila;
    g->setAllowUpdate(true);
    g->setAllowAddNew(true);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                       | QAbstractItemView::SelectedClicked);
    // Runs before a cell is stored. A false refuses the value, and tarkistaSolu may also rewrite
    // arvo, which is passed by reference.
    g->setBeforeColUpdate([this](int sarake, QVariant &arvo) {
        bool kelpaa = true;
        VareZevYht2::trap({5131, QStringLiteral("frmRivitila"), QStringLiteral("grdRivitila_BeforeColUpdate")}, {},
                          [&] { kelpaa = tarkistaSolu(sarake, arvo); });
        return kelpaa;
    });
    connect(g, &DataGrid::AfterColUpdate, this, [this](int) {
        if (!m_uusiRivilla)
            return;
        // Lowered before the handling, because uusiRiviTallennettu refreshes the grid and must not
        // be entered again for the same row.
        m_uusiRivilla = false;
        VareZevYht2::trap({5132, QStringLiteral("frmRivitila"), QStringLiteral("grdRivitila_AfterInsert")}, {},
                          [&] { uusiRiviTallennettu(); });
    });
    // sido and virkista move the grid's row themselves with m_sidotaan up, and do the needed
    // updates on their own.
    connect(g, &DataGrid::RowColChange, this, [this] {
        if (!m_sidotaan)
            riviVaihtui();
    });
    connect(g, &QAbstractItemView::doubleClicked, this, [this] { grdRivitila_DblClick(); });
    // Presses on cells arrive at the grid's viewport and presses on row selectors at the header's,
    // so eventFilter has to watch both.
    g->viewport()->installEventFilter(this);
    g->verticalHeader()->viewport()->installEventFilter(this);
    connect(cmdEtsi, &QPushButton::clicked, this, [this] { cmdEtsi_Click(); });

    QmvGlobaalit::se_AlustaLomake(this);
    KoTiedosto::lisaaRivitilanValikot(*this);
    // A stock or sales-counter reset wrote through its own connection: the rows are read again.
    KoMuokkaa::nollauksenJalkeen = [](const QString &kutsuja) {
        // The hook is shared, and the caller's name tells whether the reset was started from this
        // view. The lambda captures nothing and works on the global recordset, so it holds no
        // pointer to this window.
        if (kutsuja != QLatin1String("frmRivitila"))
            return;
        Kortistonakyma::luePaikalleen(rivitilanRivit());
        KoTiedosto::virkistaNakymat();
    };
    VareZevYht2::trap({5130, QStringLiteral("frmRivitila"), QStringLiteral("Form_Load")}, {}, [&] { sido(); });
}

// The hook is cleared first. The widths are saved while the grid still exists, as its owner ui is
// released only after this body. The file name follows the current kind, so the window has to go
// before gKortistonLaji changes, or the widths would land in another kind's file.
frmRivitila::~frmRivitila()
{
    KoMuokkaa::nollauksenJalkeen = {};
    const QString tiedosto = sarakkeidenTiedosto();
    if (!tiedosto.isEmpty() && !QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + tiedosto);
}

// Null when the window is not open, since it is looked up by object name among the main window's
// children.
frmRivitila *frmRivitila::ladattu()
{
    return qobject_cast<frmRivitila *>(Kehys::paaikkunanLapsi(QStringLiteral("frmRivitila")));
}

QString frmRivitila::sarakkeidenTiedosto() const
{
    if (KoAstuote::gKortistonLaji == QLatin1String("asiakas"))
        return QStringLiteral("levakkor.oma");
    if (KoAstuote::gKortistonLaji == QLatin1String("tuote"))
        return QStringLiteral("levtkkor.oma");
    // For other kinds the empty name means that widths are neither read nor saved.
    return {};
}

// Binds the grid to the recordset as it now stands: row source, captions, money formats and
// widths, then the current row. With a closed recordset the grid is left as it was.
void frmRivitila::sido()
{
    m_sidotaan = true;
    // Lowers the flag on each way out, the early return and an exception included. Left up, it
    // would make the window deaf to row changes.
    struct Valmis {
        bool &lippu;
        ~Valmis() { lippu = false; }
    } valmis{m_sidotaan};
    platform::dao::Recordset &rs = rivitilanRivit();
    if (!rs.isOpen())
        return;
    auto rivit = std::make_shared<Kortistonakyma::Rivilahde>(rs);
    // Counted, and read only where the grid looks: a far row is reached without those before it.
    rivit->setReachAnyRow(true);
    grdRivitila->setRowSource(rivit);
    KoTiedosto::otsikoiRuudukko(*grdRivitila);
    QList<int> rahat;  // counted from 1
    if (KoAstuote::gKortistonLaji == QLatin1String("tuote"))
        rahat = {6, 7, 8, 9, 13, 15};
    else if (KoAstuote::gKortistonLaji == QLatin1String("asiakas"))
        rahat = {10};
    // The numbers count from 1 and Columns from 0, so 6 means Columns(5). A number beyond the last
    // column is skipped, as a register may have fewer columns.
    for (int sarake : rahat) {
        if (sarake <= grdRivitila->ColumnCount())
            grdRivitila->Columns(sarake - 1).setNumberFormat(QString::fromLatin1(kRahamuoto));
    }
    const QString tiedosto = sarakkeidenTiedosto();
    if (!tiedosto.isEmpty()) {
        const QString polku = QmvAloitus::gTyoHakemisto + tiedosto;
        // Saved widths win; without a file the columns are fitted instead.
        if (VareZevYht2::fe_OnkoTiedosto(polku))
            VareZevYht2::se_LueGridLeveydet(this, polku);
        else
            KoTiedosto::levennaOtsikoille(*grdRivitila);
    }
    // A column without a caption is not shown, whatever the saved widths say.
    KoTiedosto::otsikoiRuudukko(*grdRivitila);
    // The grid is put on the recordset's row, so that opening the window does not move the card
    // view. A negative row means there is no current one.
    const int nykyinen = grdRivitila->rowSource()->currentRow();
    if (nykyinen >= 0)
        grdRivitila->setRow(nykyinen);
    m_sidotaan = false;
    paivitaOtsikko();
}

// Call this after the recordset has been changed or moved outside the grid. It redraws the rows
// and puts the grid on the recordset's current row, or on -1 when there is no row source.
void frmRivitila::virkista()
{
    m_sidotaan = true;
    grdRivitila->Refresh();
    const int nykyinen = grdRivitila->rowSource() ? grdRivitila->rowSource()->currentRow() : -1;
    grdRivitila->setRow(nykyinen);
    m_sidotaan = false;
    // riviVaihtui was silenced during the move, so its work is done here by hand: the anchor, the
    // caption and the card view.
    m_ankkuri = grdRivitila->Row();
    paivitaOtsikko();
    if (frmSelaustila *kortti = frmSelaustila::ladattu())
        kortti->naytaNykyinen();
}

void frmRivitila::paivitaOtsikko()
{
    // The caption is renewed at each row move; a failure to work out the place must not disturb
    // the move itself.
    VareZevYht2::ignoreErrors(
        [&] { setWindowTitle(QStringLiteral("Rivitila - rivi ") + Kortistonakyma::paikka(rivitilanRivit())); });
}

void frmRivitila::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    QWidget *alue = centralWidget();
    const int korkeus = platform::forms::heightTwips(alue);
    // The top 500 twips (25 points) are kept free above the panel, which gets the rest: a height
    // of 6000 leaves it 5500. At 500 or less nothing would be left, so the old geometry stays.
    if (korkeus <= 500)
        return;
    platform::forms::setLeftTwips(SSPanel1, 0);
    platform::forms::setTopTwips(SSPanel1, 500);
    platform::forms::setWidthTwips(SSPanel1, qMin(platform::forms::widthTwips(alue), 32768));
    platform::forms::setHeightTwips(SSPanel1, korkeus - 500);
}

// A row's selector dragged (without Shift, which selects a range) carries that row to the subset
// window, whose drop appends the row view's current row.
bool frmRivitila::vetoRiviltaan(QEvent *event)
{
    QHeaderView *otsikot = grdRivitila->verticalHeader();
    // A press only notes the row and the place and is passed on, so the header still selects the
    // row as usual.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *hiiri = static_cast<QMouseEvent *>(event);
        const bool vasen = hiiri->button() == Qt::LeftButton && !hiiri->modifiers().testFlag(Qt::ShiftModifier);
        // -1 means that no drag is pending; logicalIndexAt gives the same for a press below the
        // last row.
        m_vedettava = vasen ? otsikot->logicalIndexAt(hiiri->position().toPoint()) : -1;
        m_vedonAlku = hiiri->position().toPoint();
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        m_vedettava = -1;
        return false;
    }
    if (event->type() != QEvent::MouseMove || m_vedettava < 0)
        return false;
    const auto *hiiri = static_cast<QMouseEvent *>(event);
    // Until the pointer has moved the system's drag distance the press may still be a plain click.
    if (!(hiiri->buttons() & Qt::LeftButton) ||
        (hiiri->position().toPoint() - m_vedonAlku).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Taken and cleared in one step, so that later moves of the same press do not start a second
    // drag.
    const int rivi = std::exchange(m_vedettava, -1);
    // Made current before the drag begins, because the drop copies the current row and not the row
    // under the pointer.
    grdRivitila->setRow(rivi);
    auto *tiedot = new QMimeData;
    tiedot->setData(QStringLiteral("application/x-velmor-rivitilan-rivi"), QByteArray::number(rivi));
    platform::forms::startDrag(grdRivitila, tiedot);
    return true;
}

bool frmRivitila::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdRivitila->verticalHeader()->viewport())
        return vetoRiviltaan(event) || QMainWindow::eventFilter(watched, event);
    if (watched != grdRivitila->viewport() || event->type() != QEvent::MouseButtonPress)
        return QMainWindow::eventFilter(watched, event);
    const auto *hiiri = static_cast<QMouseEvent *>(event);
    // RowColChange carries no modifier keys, so the state of Shift is kept here for riviVaihtui.
    m_vaihto = hiiri->modifiers().testFlag(Qt::ShiftModifier);
    const int rivi = grdRivitila->rowAt(hiiri->position().toPoint().y());
    // Without Shift the grid handles the press itself, and the row change that follows sets a new
    // anchor.
    if (!m_vaihto || rivi < 0)
        return QMainWindow::eventFilter(watched, event);
    // The range is the window's own: the grid's item selection would clear it again.
    grdRivitila->setRow(rivi);
    // taytaAlue lowers this too, but it does not run when the row was already current and no row
    // change came.
    m_vaihto = false;
    return true;
}

// --- Typing ----------------------------------------------------------------------------------

bool frmRivitila::tarkistaSolu(int sarake, QVariant &arvo)
{
    platform::dao::Recordset &rs = rivitilanRivit();
    const auto *lahde = grdRivitila->rowSource().get();
    // The new-row line lies just past the last row: with 100 rows, 0 to 99, it is row 100. The
    // count can be relied on only when the rows have been read through or the source reaches any
    // row. AfterColUpdate reads this flag to know that a new row was stored.
    m_uusiRivilla = lahde && (lahde->allRowsRead() || lahde->reachesAnyRow()) && grdRivitila->Row() >= lahde->rowCount();
    QString teksti = arvo.toString();
    // Ditto: the same column of the row above; on the top row in view, empty.
    if (teksti.startsWith(u'.') || teksti.startsWith(u',')) {
        const int rivi = grdRivitila->Row();
        const bool ylin = rivi <= 0 || rivi == grdRivitila->rowAt(0);
        // On row 5 the text is taken from row 4. The result goes through the checks below like
        // typed text, so a repeated number also becomes a number.
        teksti = LsLaskunSyotto::toistoRivilta(teksti, ylin ? QVariant() : lahde->value(rivi - 1, sarake));
        arvo = teksti;
    }
    const platform::dao::DataType tyyppi = rs.Fields[sarake].Type();
    if (onDesimaaliluku(tyyppi) || onKokonaisluku(tyyppi)) {
        // An emptied decimal cell is stored as 0. A whole-number cell gets no such default and
        // goes on to the number check.
        if (teksti.trimmed().isEmpty() && onDesimaaliluku(tyyppi)) {
            arvo = 0.0;
            return true;
        }
        // Either decimal key gives the decimal comma, as in the entry windows. A text that is no
        // number is told, and stays in the open editor to be mended.
        const std::optional<double> luku = KoRajaus::luku(teksti);
        if (!luku) {
            platform::forms::MsgBox(QStringLiteral("Sarakkeen %1 arvo \"%2\" ei ole luku. Korjaa se "
                                                   "(esimerkiksi 1 000,50) tai peruuta muutos Esc-näppäimellä.")
                                        .arg(rs.Fields[sarake].Name(), teksti),
                                    platform::forms::vbExclamation);
            return false;
        }
        // The text is replaced by the number itself, so what is stored does not depend on how the
        // decimal sign was typed.
        arvo = *luku;
        return true;
    }
    const QString nimi = rs.Fields[sarake].Name();
    // Any difference from the converted text means the address has a letter that is not allowed.
    // Yes keeps the editor open for mending; No lets the address through as typed.
    if (nimi == QStringLiteral("Sähköposti") && teksti != SEPA::sepa_IlmanSkandeja(teksti)) {
        if (platform::forms::MsgBox(QStringLiteral("Sähköpostiosoitteessa ei saa olla skandinaavisia eikä aksentillisia "
                                                   "merkkejä.\nKorjaatko ?"),
                                    platform::forms::vbYesNo)
            == platform::forms::vbYes)
            return false;
    }
    // This column is known by its caption and not by its field name. The text shown is turned into
    // the value that the field holds.
    if (grdRivitila->Columns(sarake).Caption() == QLatin1String("eLaskuVaiSuoramaksu"))
        arvo = FinvoiceYhteiset::finv_MuunnaElaskuSuoramaksuKentanTiedoksi(teksti);
    return true;
}

// The new row is stored with its defaults and number; the duplicate checks of the kind follow.
void frmRivitila::uusiRiviTallennettu()
{
    using namespace KoAstuote;
    platform::dao::Recordset &rs = rivitilanRivit();
    // The row just added is taken to be the last one. Its bookmark identifies it from here on,
    // while the recordset moves.
    rs.MoveLast();
    const QByteArray uusi = rs.Bookmark();
    // Runs on each return below, so the grid is refreshed and focused also when no check is made,
    // and after any change of number.
    struct Lopuksi {
        frmRivitila *ikkuna;
        ~Lopuksi()
        {
            ikkuna->virkista();
            ikkuna->grdRivitila->setFocus();
        }
    } lopuksi{this};
    if (gKortistonLaji == QLatin1String("asiakas")) {
        if (!rs.Fields.Exists(QStringLiteral("Numero")) || !Kortistoikkunat::numerotarkistus(QStringLiteral("chkAsiakasnumero")))
            return;
        const QString numero = kentanTeksti(rs, "Numero");
        // The search moves a clone, so the shared recordset stays on the new row. A clone's
        // bookmarks are comparable with the original's, which the next test needs.
        platform::dao::Recordset muut = rs.Clone();
        muut.FindFirst(QStringLiteral("[Numero] = ?"), {numero});
        // The search may hit the new row itself first, and then it goes on from there. For a
        // unique number that second search finds nothing and the method returns; any other hit is
        // a real duplicate.
        if (!muut.NoMatch() && muut.Bookmark() == uusi)
            muut.FindNext(QStringLiteral("[Numero] = ?"), {numero});
        if (muut.NoMatch())
            return;
        platform::dao::Database db = rs.database();
        // This number is for the question only; it is not passed to annaVapaaNumero.
        const QString vapaa = KoAsiakasnumerot::seuraavaVapaa(db, gKortistonTaulu);
        if (platform::forms::MsgBox(QStringLiteral("Asiakasnumero ") + numero
                                        + QStringLiteral(" on jo käytössä. Seuraava vapaa numero olisi ") + vapaa
                                        + QStringLiteral(". Käytänkö sitä?"),
                                    platform::forms::vbYesNo)
            == platform::forms::vbYes) {
            // Other events can run while the question is open and move the shared recordset, so it
            // is put back on the new row before the row is written.
            rs.setBookmark(uusi);
            KoAsiakasnumerot::annaVapaaNumero(rs);
        }
        // Done after either answer, so that virkista shows the new row as the current one.
        rs.setBookmark(uusi);
    } else if (gKortistonLaji == QLatin1String("tuote")) {
        if (!rs.Fields.Exists(QStringLiteral("Tuotenumero"))
            || !Kortistoikkunat::numerotarkistus(QStringLiteral("chkTuotenumero")))
            return;
        const QString numero = kentanTeksti(rs, "Tuotenumero");
        platform::dao::Recordset muut = rs.Clone();
        // Skips the new row by its bookmark and stops at the first other row with the number, so
        // the message comes once. A product's number is only told about, not changed.
        for (muut.FindFirst(QStringLiteral("[Tuotenumero] = ?"), {numero}); !muut.NoMatch();
             muut.FindNext(QStringLiteral("[Tuotenumero] = ?"), {numero})) {
            if (muut.Bookmark() != uusi) {
                platform::forms::MsgBox(QStringLiteral("Tuotenumero ") + numero + QStringLiteral(" on jo käytössä."));
                break;
            }
        }
    }
}

// --- Moving, selecting, finding --------------------------------------------------------------

void frmRivitila::riviVaihtui()
{
    paivitaOtsikko();
    // Both views stand on the one current row.
    if (frmSelaustila *kortti = frmSelaustila::ladattu())
        kortti->naytaNykyinen();
    // Row changes that come while taytaAlue is selecting must neither start another fill nor move
    // the anchor.
    if (m_taytetaan)
        return;
    const int rivi = grdRivitila->Row();
    // The anchor stays where it was during a Shift move. From anchor 3, Shift on row 7 selects 3
    // to 7, and Shift on row 10 after that selects 3 to 10.
    if (m_vaihto && m_ankkuri >= 0 && rivi >= 0) {
        VareZevYht2::trap({5133, QStringLiteral("frmRivitila"), QStringLiteral("grdRivitila_RowColChange")}, {},
                          [&] { taytaAlue(rivi); });
        return;
    }
    m_ankkuri = rivi;
}

// Every row from the anchor to the row, both included, joins the selected rows.
void frmRivitila::taytaAlue(int rivi)
{
    m_taytetaan = true;
    // Both flags go down on leaving, even by an exception; otherwise later plain moves would still
    // count as Shift moves or be ignored.
    struct Lopuksi {
        frmRivitila *w;
        ~Lopuksi() { w->m_taytetaan = w->m_vaihto = false; }
    } lopuksi{this};
    const auto *lahde = grdRivitila->rowSource().get();
    // The new-row line has no row: the last row is taken.
    if ((lahde->allRowsRead() || lahde->reachesAnyRow()) && rivi >= lahde->rowCount())
        rivi = lahde->rowCount() - 1;
    // The row may lie above the anchor: anchor 7 and row 3 give 3 to 7.
    const int alku = qMin(m_ankkuri, rivi);
    const int loppu = qMax(m_ankkuri, rivi);
    QItemSelectionModel *valinta = grdRivitila->selectionModel();
    QAbstractItemModel *malli = grdRivitila->model();
    // The grid selects single cells, so the Rows flag is needed to widen column 0 to the whole
    // row. Select only adds; rows chosen earlier are not taken out here.
    for (int r = alku; r <= loppu && r < malli->rowCount(); ++r)
        valinta->select(malli->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Looks for the typed text in all the register's columns, starting after the current row, so that
// repeated presses step from one hit to the next.
void frmRivitila::cmdEtsi_Click()
{
    VareZevYht2::trap({5134, QStringLiteral("frmRivitila"), QStringLiteral("cmdEtsi_Click")}, {}, [&] {
        platform::dao::Recordset &rs = rivitilanRivit();
        if (!rs.isOpen())
            return;
        QStringList kentat;
        for (int i = 0; i < rs.Fields.Count(); ++i)
            kentat << rs.Fields[i].Name();
        KoRajaus::Ehto haku = KoRajaus::kaikkiKentat(kentat, txtEtsi->text(), true);
        // A text field is compared as it stands: "'' &" only makes a Null an empty text, which no
        // search text but the empty one matches.
        if (!txtEtsi->text().isEmpty())
            for (KoRajaus::Termi &termi : haku.termit)
                if (const platform::dao::DataType tyyppi = rs.Fields[termi.kentta].Type();
                    tyyppi == platform::dao::dbText || tyyppi == platform::dao::dbMemo)
                    termi.tekstina = false;
        const KoRajaus::Sidottu ehto = KoRajaus::sidoRecordsetiin(rs, haku);
        // Past either end there is no row to go on from, so the search starts at the top.
        if (rs.Eof() || rs.Bof()) {
            rs.FindFirst(ehto.sql, ehto.arvot);
        } else {
            // With hits on rows 2 and 8, a search from 2 goes to 8, and one from 8 finds nothing
            // ahead and wraps round to 2.
            rs.FindNext(ehto.sql, ehto.arvot);
            if (rs.NoMatch())
                rs.FindFirst(ehto.sql, ehto.arvot);
        }
        // Without a hit the grid's row is left alone.
        if (rs.NoMatch())
            return;
        // The place of a row found ahead is counted; the grid reads only the rows around it. The
        // caption, the card view and the selection anchor follow as after any move.
        grdRivitila->setRow(rs.AbsolutePosition());
    });
}

// --- Commands ----------------------------------------------------------------------------------

void frmRivitila::mnuMuokkaaLisaaEteen_Click()
{
    VareZevYht2::trap({5135, QStringLiteral("frmRivitila"), QStringLiteral("mnuMuokkaaLisaaEteen_Click")}, {}, [&] {
        platform::dao::Recordset &rs = rivitilanRivit();
        if (!rs.isOpen() || rs.Eof() || rs.Bof())
            return;
        // The insertion may leave the recordset elsewhere. The bookmark brings it back to the row
        // that was current, which must happen before taydennaNykyinen, as that works on the
        // current row.
        const QByteArray pidetty = rs.Bookmark();
        VareZevYhteinen::se_RsLisaaEteen(rs);
        rs.setBookmark(pidetty);
        Kortistonakyma::taydennaNykyinen(rs);
        virkista();
    });
}

void frmRivitila::mnuMuokkaaPoista_Click()
{
    VareZevYht2::trap({5136, QStringLiteral("frmRivitila"), QStringLiteral("mnuMuokkaaPoista_Click")}, {}, [&] {
        const QList<QByteArray> valitut = grdRivitila->SelBookmarks();
        // With no selected rows the command means the current row, and MuokkaaPoista takes care of
        // it without the question below.
        if (valitut.isEmpty()) {
            KoMuokkaa::MuokkaaPoista();
            virkista();
            return;
        }
        if (platform::forms::MsgBox(QStringLiteral("Olet valinnut ") + QString::number(valitut.size())
                                        + QStringLiteral(" riviä. Poistetaanko ne kaikki?"),
                                    platform::forms::vbYesNo)
            != platform::forms::vbYes)
            return;
        platform::dao::Recordset &rs = rivitilanRivit();
        const Kortistonakyma::Poisto tulos = Kortistonakyma::poistaRivit(rs, valitut);
        // The selection still holds bookmarks of deleted rows, so it is emptied before the grid is
        // refreshed.
        grdRivitila->clearSelBookmarks();
        // Some rows were kept. The rows are read again and shown before the message, so that the
        // user sees behind it what is really left.
        if (tulos.pidetty > 0) {
            rs.Requery();
            virkista();
            platform::forms::MsgBox(Kortistonakyma::pidettyjenViesti(tulos.pidetty), platform::forms::vbExclamation);
            return;
        }
        // The recordset has to stand on an existing row before virkista, which takes its row from
        // there.
        Kortistonakyma::siirryPoistonJalkeen(rs);
        virkista();
        grdRivitila->setFocus();
    });
}

// Copies the current row to the subset. A closed recordset or one without a current row, as in an
// empty register, makes the double-click do nothing.
void frmRivitila::grdRivitila_DblClick()
{
    VareZevYht2::trap({5137, QStringLiteral("frmRivitila"), QStringLiteral("grdRivitila_DblClick")}, {}, [&] {
        platform::dao::Recordset &rs = rivitilanRivit();
        if (!rs.isOpen() || rs.Eof() || rs.Bof())
            return;
        KoAstuote::lisaaRajattuun(rs);
    });
}
