/*
 * Shows the rows of a finished search in a grid and hands the picked one to the document. nayta()
 * replaces an open result window, opens the table, and binds the grid; valitse() then copies the
 * current record by gHakukohde, closes the window and may run the caller's callback. The static
 * s_instance ties the static functions to the one current window. The record has to be used before
 * sulje(), since it belongs to the window.
 */
#include "invoice_entry/dialogs/frmLsHakutulos.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "documents/screen/customer_on_document.h"
#include "documents/screen/product_rows.h"
#include "platform/forms/DataGrid.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using platform::forms::DataGrid;

QPointer<frmLsHakutulos> frmLsHakutulos::s_instance;

frmLsHakutulos::frmLsHakutulos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLsHakutulos"));
    setWindowTitle(QStringLiteral("Haun tulos"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *pysty = new QVBoxLayout(this);
    pysty->setContentsMargins(0, 0, 0, 0);
    cmdNaytaKaikkiSarat = new QPushButton(QStringLiteral("Näytä kaikki sarakkeet"), this);
    cmdNaytaKaikkiSarat->setObjectName(QStringLiteral("cmdNaytaKaikkiSarat"));
    pysty->addWidget(cmdNaytaKaikkiSarat, 0, Qt::AlignLeft);
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto *paneeli = new QVBoxLayout(SSPanel1);
    paneeli->setContentsMargins(0, 0, 0, 0);
    grdHakutulos = new DataGrid(SSPanel1);
    grdHakutulos->setObjectName(QStringLiteral("grdHakutulos"));
    grdHakutulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdHakutulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paneeli->addWidget(grdHakutulos);
    pysty->addWidget(SSPanel1, 1);
    QmvGlobaalit::se_AlustaLomake(this);
    s_instance = this;
    connect(cmdNaytaKaikkiSarat, &QPushButton::clicked, this, [this] { VareZevYht2::se_AvaaGridSarat(this); });
    connect(grdHakutulos, &QAbstractItemView::doubleClicked, this, [this] { valitse(); });
    connect(grdHakutulos, &DataGrid::KeyUp, this, [this](int koodi, int vaihto) {
        // Bit 2 of the shift state is Ctrl. The letter becomes a zero-based row, so Ctrl+C gives
        // 'C' - 'A' = 2, the third row.
        if ((vaihto & 2) && koodi >= 'A' && koodi <= 'Z')
            valitsePikanappaimella(koodi - 'A');
    });
}

frmLsHakutulos::~frmLsHakutulos()
{
    datHakutulos.sulje();
    // Deletion after a close is deferred, so nayta() may already have stored a newer window here.
    // Only the window still registered may clear the pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

frmLsHakutulos *frmLsHakutulos::loadedInstance()
{
    return s_instance.data();
}

void frmLsHakutulos::nayta(const QString &tietokanta, const QString &sarakkeet,
                           std::function<void()> tuoteriviValittu)
{
    sulje();
    auto *w = new frmLsHakutulos;
    w->m_sarakkeet = sarakkeet;
    w->m_tuoteriviValittu = std::move(tuoteriviValittu);
    w->datHakutulos.DatabaseName = tietokanta;
    w->datHakutulos.RecordSource = QStringLiteral("Hakutulos");
    w->datHakutulos.Refresh();
    // An empty result has no first record to move to.
    if (w->datHakutulos.Recordset.RecordCount() > 0)
        w->datHakutulos.Recordset.MoveFirst();
    w->grdHakutulos->setRecordset(w->datHakutulos.Recordset);
    // An empty file name leaves the grid's column widths as they are.
    if (!sarakkeet.isEmpty())
        VareZevYht2::se_LueGridLeveydet(w, QmvAloitus::gTyoHakemisto + sarakkeet);
    // With a main window the result opens as its child, otherwise as a window of its own; sulje()
    // has to handle both cases.
    if (Kehys::paaikkuna())
        Kehys::naytaLapsi(w);
    else
        w->show();
    w->grdHakutulos->setRow(0);
    w->grdHakutulos->setFocus();
}

void frmLsHakutulos::sulje()
{
    if (frmLsHakutulos *w = loadedInstance()) {
        // Cleared before closing, so loadedInstance() gives nullptr while the close runs and a
        // nested sulje() does nothing.
        s_instance = nullptr;
        w->datHakutulos.sulje();
        // As an MDI child the widget sits inside a subwindow, and closing that removes the frame
        // too.
        if (auto *k = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            k->close();
        else
            w->close();
    }
}

platform::dao::Recordset *frmLsHakutulos::nykyinen()
{
    frmLsHakutulos *w = loadedInstance();
    if (!w || !w->datHakutulos.Recordset.isOpen() || w->datHakutulos.Recordset.Eof() ||
        w->datHakutulos.Recordset.Bof())
        return nullptr;
    // Points into the window's own data control, so it must not be kept past the window's closing.
    return &w->datHakutulos.Recordset;
}

void frmLsHakutulos::valitse()
{
    VareZevYht2::trap({4162, QStringLiteral("frmLsHakutulos"), QStringLiteral("grdHakutulos_DblClick")}, {}, [&] {
        using namespace LsLaskunSyotto;
        gHakuKesken = true;
        // The grid's row is passed to its row source first, so that nykyinen() answers for the
        // highlighted row.
        if (grdHakutulos->Row() >= 0 && grdHakutulos->rowSource())
            grdHakutulos->rowSource()->setCurrentRow(grdHakutulos->Row());
        platform::dao::Recordset *valittu = nykyinen();
        // Closing deletes the window: the callback outlives it here.
        const std::function<void()> tuoteriviValittu = m_tuoteriviValittu;
        // The two customer targets need a current record and are skipped without one; the product
        // row function takes no argument. With another target nothing is copied and the window
        // just closes.
        if (gHakukohde == QLatin1String("lask.os.")) {
            if (valittu)
                HakutulosLaskOsGridiin(*valittu);
            VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + QStringLiteral("lsasha.oma"));
        } else if (gHakukohde == QLatin1String("toim.os.")) {
            if (valittu)
                HakutulosToimOsGridiin(*valittu);
        } else if (gHakukohde == QLatin1String("tuoterivi")) {
            HakutulosTuoteriviGridiin();
        }
        sulje();
        QCoreApplication::processEvents();
        // Uses the local copy, not the member, because the window has been closed by now.
        if (tuoteriviValittu && gHakukohde == QLatin1String("tuoterivi"))
            tuoteriviValittu();
        gHakuKesken = false;
    });
    // Repeated outside the trap: an error in the body skips the reset above, and the flag must not
    // stay set.
    LsLaskunSyotto::gHakuKesken = false;
}

void frmLsHakutulos::valitsePikanappaimella(int kirjain)
{
    const int viimeinen = grdHakutulos->RowCount() - 1;
    if (viimeinen < 0)
        return;
    // A letter beyond the last row picks the last row: with 5 rows, Z gives qMin(25, 4) = 4.
    grdHakutulos->setRow(qMin(kirjain, viimeinen));
    valitse();
}

void frmLsHakutulos::closeEvent(QCloseEvent *event)
{
    // The layout file follows gHakukohde as it reads at closing time, so customer searches keep
    // widths apart from the other searches.
    VareZevYht2::se_TallennaGridLeveydet(
        this, QmvAloitus::gTyoHakemisto +
                  (LsLaskunSyotto::gHakukohde == QLatin1String("lask.os.") ? QStringLiteral("lsasha.oma")
                                                                           : QStringLiteral("levlshak.oma")));
    QWidget::closeEvent(event);
}
