/*
 * Shows the subset table zzRajattu in an editable grid, where rows are added by dropping them from
 * the register's row view. sido() makes the first binding, while virkista() and jarjesta() rebind
 * the grid after the contents or the order change. Each of them refreshes datRajattu, gives its
 * new recordset to the grid, restores the captions and updates the title. The window deletes
 * itself on closing, and the destructor then saves the column widths and closes the data.
 */
#include "registers/frmRajattu.h"
#include "registers/column_captions.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/grid_columns.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/core/VbError.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "registers/register_window_menus.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QVBoxLayout>

using platform::forms::DataGrid;

namespace {

// ladattu() finds the window by this object name, and the error reports use it as the module name.
const QString kRajattuLomake = QStringLiteral("frmRajattu");

}  // namespace

frmRajattu::frmRajattu(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(kRajattuLomake);
    setWindowTitle(QStringLiteral("Rajattu osakortisto"));
    // Closing destroys the object, so a pointer from ladattu() must not be kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *alue = new QWidget(this);
    auto *pysty = new QVBoxLayout(alue);
    pysty->setContentsMargins(0, 0, 0, 0);
    grdRajattu = new DataGrid(alue);
    grdRajattu->setObjectName(QStringLiteral("grdRajattu"));
    grdRajattu->setAllowUpdate(true);
    grdRajattu->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::SelectedClicked);
    grdRajattu->setAcceptDrops(true);
    grdRajattu->viewport()->setAcceptDrops(true);
    // Qt delivers drag and drop events of a scrolling view to its viewport, so the filter is set
    // there and not on the grid.
    grdRajattu->viewport()->installEventFilter(this);
    pysty->addWidget(grdRajattu);
    setCentralWidget(alue);
    // Ditto: a text beginning with "." or "," takes the value of the row above (empty on the first).
    grdRajattu->setBeforeColUpdate([this](int sarake, QVariant &arvo) {
        // Just the first character is examined and the rest of the text is dropped, so "." and
        // ".abc" both copy the value above.
        const QString teksti = arvo.toString();
        if (!teksti.startsWith(u'.') && !teksti.startsWith(u','))
            return true;
        const int rivi = grdRajattu->Row();
        arvo = rivi > 0 && grdRajattu->rowSource() ? VareZevYht2::arvonTeksti(grdRajattu->rowSource()->value(rivi - 1, sarake))
                                                   : QString();
        return true;
    });
    connect(grdRajattu, &DataGrid::RowColChange, this, [this] { paivitaOtsikko(); });
    QmvGlobaalit::se_AlustaLomake(this);
    KoTiedosto::lisaaRajatunValikot(*this);
    // Binding comes last, when the grid and the menus exist. A failure is caught by the trap, so
    // the window itself is still constructed.
    VareZevYht2::trap({5140, kRajattuLomake, QStringLiteral("Form_Load")}, {}, [&] { sido(); });
}

// The widths are saved while the grid still exists: child widgets are destroyed after this body,
// in the base class destructor. Without a work folder nothing is saved.
frmRajattu::~frmRajattu()
{
    if (!QmvAloitus::gTyoHakemisto.isEmpty())
        VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + sarakkeidenTiedosto());
    datRajattu.sulje();
}

// Null when the main window has no such child or when the child is of another type.
frmRajattu *frmRajattu::ladattu()
{
    return qobject_cast<frmRajattu *>(Kehys::paaikkunanLapsi(kRajattuLomake));
}

// Product registers and all other kinds keep their widths in separate files. The kind is read at
// each call, so loading and saving meet in the same file as long as gKortistonLaji stays the same.
QString frmRajattu::sarakkeidenTiedosto() const
{
    return KoAstuote::gKortistonLaji == QLatin1String("tuote") ? QStringLiteral("levtrkor.oma")
                                                                : QStringLiteral("levarkor.oma");
}

// Throws if the table cannot be opened even on the second attempt, because that Refresh is outside
// passOver. The constructor's trap handles it.
void frmRajattu::sido()
{
    datRajattu.DatabaseName = KoAstuote::rajatunTietokanta();
    datRajattu.RecordSource = QStringLiteral("zzRajattu");
    datRajattu.OrderBy.clear();
    // Made with the register's use; made here when this copy's work file lost it.
    if (!VareZevYht2::passOver({platform::err::NoSuchTable, platform::err::CouldNotFindFile}, [&] { datRajattu.Refresh(); })) {
        KoAstuote::rajatunKanta().Close();
        datRajattu.Refresh();
    }
    grdRajattu->setRecordset(datRajattu.Recordset);
    KoTiedosto::otsikoiRuudukko(*grdRajattu);
    const QString polku = QmvAloitus::gTyoHakemisto + sarakkeidenTiedosto();
    // Saved widths win when the file exists. Otherwise, as on the first use, the columns are
    // fitted to their captions.
    if (!QmvAloitus::gTyoHakemisto.isEmpty() && VareZevYht2::fe_OnkoTiedosto(polku))
        VareZevYht2::se_LueGridLeveydet(this, polku);
    else
        KoTiedosto::levennaOtsikoille(*grdRajattu);
    KoTiedosto::otsikoiRuudukko(*grdRajattu);
    paivitaOtsikko();
}

// Returns to the plain table, so an order set by jarjesta() is dropped. The grid must get the
// recordset again after each Refresh.
void frmRajattu::virkista()
{
    datRajattu.RecordSource = QStringLiteral("zzRajattu");
    datRajattu.OrderBy.clear();
    datRajattu.Refresh();
    grdRajattu->setRecordset(datRajattu.Recordset);
    KoTiedosto::otsikoiRuudukko(*grdRajattu);
    // Bof and Eof are both true only in an empty recordset, which has no row 0 to select.
    if (!(datRajattu.Recordset.Bof() && datRajattu.Recordset.Eof()))
        grdRajattu->setRow(0);
    paivitaOtsikko();
}

// `kentta` is a field position from 0 to Count - 1. Anything else throws before the present order
// is touched, and the caller must handle the error.
void frmRajattu::jarjesta(int kentta, bool nouseva)
{
    platform::dao::Recordset &rs = datRajattu.Recordset;
    if (kentta < 0 || kentta >= rs.Fields.Count())
        throw platform::VbError(platform::err::ItemNotFound, QStringLiteral("Kenttää %1 ei ole.").arg(kentta));
    // The name is the subset's own field's, read from the table.
    datRajattu.RecordSource = QStringLiteral("SELECT * FROM zzRajattu");
    // Put together before Refresh, while `rs` still holds the fields that `kentta` refers to. The
    // brackets allow names with spaces: a field "Oma nimi" in descending order gives "ORDER BY
    // [Oma nimi] DESC".
    datRajattu.OrderBy = QStringLiteral("ORDER BY [") + rs.Fields[kentta].Name() + (nouseva ? QStringLiteral("] ASC")
                                                                                            : QStringLiteral("] DESC"));
    datRajattu.Refresh();
    grdRajattu->setRecordset(datRajattu.Recordset);
    KoTiedosto::otsikoiRuudukko(*grdRajattu);
    if (!(datRajattu.Recordset.Bof() && datRajattu.Recordset.Eof()))
        grdRajattu->setRow(0);
    paivitaOtsikko();
}

// AbsolutePosition counts from 0, so the third of twelve rows shows as "rivi 3/12". A closed
// recordset gives "0/0", and one without a current row gives 0 as the position. Errors are ignored
// so that a title update cannot interrupt the action that called it.
void frmRajattu::paivitaOtsikko()
{
    VareZevYht2::ignoreErrors([&] {
        platform::dao::Recordset &rs = datRajattu.Recordset;
        const int maara = rs.isOpen() ? rs.RecordCount() : 0;
        const int kohta = rs.isOpen() && !rs.Eof() && !rs.Bof() ? rs.AbsolutePosition() + 1 : 0;
        setWindowTitle(QStringLiteral("Rajattu osakortisto - rivi %1/%2").arg(kohta).arg(maara));
    });
}

// The dropped data is not read: what is added is the current row of gKortistonTietueet, which must
// therefore be open and on a row.
void frmRajattu::grdRajattu_DragDrop()
{
    VareZevYht2::trap({5141, kRajattuLomake, QStringLiteral("grdRajattu_DragDrop")}, {}, [&] {
        platform::dao::Recordset &rivi = KoAstuote::gKortistonTietueet;
        if (!rivi.isOpen() || rivi.Eof() || rivi.Bof())
            throw platform::VbError(platform::err::NoCurrentRecord, QStringLiteral("Rivitilassa ei ole valittua riviä."));
        KoAstuote::lisaaRajattuun(rivi);
        virkista();
        // virkista() has moved to the first row, so the selection is taken to the last one here:
        // with 5 rows, row 4.
        if (const int n = grdRajattu->RowCount(); n > 0)
            grdRajattu->setRow(n - 1);
        paivitaOtsikko();
    });
}

void frmRajattu::mnuMuokkaaTyhjenna_Click()
{
    if (platform::forms::MsgBox(QStringLiteral("Tyhjennän koko osakortiston."), platform::forms::vbOKCancel)
        != platform::forms::vbOK)
        return;
    VareZevYht2::trap({5142, kRajattuLomake, QStringLiteral("mnuMuokkaaTyhjenna_Click")}, {}, [&] {
        platform::forms::HourGlass kello;
        // The window's own recordset is closed before the rows are deleted beneath it, and
        // virkista() opens it again on the emptied table.
        datRajattu.sulje();
        KoAstuote::rajatunKanta().Execute(QStringLiteral("DELETE FROM zzRajattu"));
        virkista();
    });
}

void frmRajattu::closeEvent(QCloseEvent *event)
{
    // Closed with its register only.
    if (event->spontaneous())
        event->ignore();
    else
        QMainWindow::closeEvent(event);
}

bool frmRajattu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdRajattu->viewport()) {
        // Both must be accepted, or Qt would not deliver the drop. The cast holds for each of
        // them, as the drag enter and move events derive from QDropEvent.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            grdRajattu_DragDrop();
            // Returning true keeps the event from the grid's own drop handling.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
