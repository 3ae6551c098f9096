/*
 * Shows a view table in a grid with two sum labels kept under their columns. A derived window
 * builds its menus and calls lataa; naytaNakyma then opens the data, binds the grid and shows the
 * window. The labels lie outside the grid's layout, so changes of size, column width and scroll
 * position lead to sijoitaSummat. Fields of the selected invoice are read through nykyinenKentta,
 * which first brings the recordset to the grid's row.
 */
#include "ledger/open_invoices_frame.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "platform/core/VbError.h"
#include "platform/core/twips.h"
#include "platform/forms/DataGrid.h"
#include "reports/frmRuudulle.h"
#include "reports/recordset_sort.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kAvointenSummarivi = 300;  // the totals strip, twips
constexpr int kAvointenSummavali = 25;   // above it
constexpr int kLeveinPaneeli = 32768;

QLabel *avointenSummapaneeli(QWidget *parent, const char *nimi)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nimi));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// The sum labels are children of the client area, not of SSPanel1, so no layout places them;
// Form_Resize and sijoitaSummat do that.
AvoimetRunko::AvoimetRunko(const QString &lomake, const QString &otsikko, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(lomake);
    setWindowTitle(otsikko);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *alue = new QWidget(this);
    alue->setObjectName(QStringLiteral("asiakasalue"));
    setCentralWidget(alue);
    SSPanel1 = new QFrame(alue);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    auto *asettelu = new QVBoxLayout(SSPanel1);
    asettelu->setContentsMargins(0, 0, 0, 0);
    grdAvoimetLaskut = new platform::forms::DataGrid(SSPanel1);
    grdAvoimetLaskut->setObjectName(QStringLiteral("grdAvoimetLaskut"));
    asettelu->addWidget(grdAvoimetLaskut);
    pnlLaskutettu = avointenSummapaneeli(alue, "pnlLaskutettu");
    pnlAvoinna = avointenSummapaneeli(alue, "pnlAvoinna");

    alue->installEventFilter(this);
    // muokkaaRivia is pure virtual here, so it may be called from a later signal but not from this
    // constructor.
    connect(grdAvoimetLaskut, &QAbstractItemView::doubleClicked, this, [this] {
        VareZevYht2::trap({3106, objectName(), QStringLiteral("grdAvoimetLaskut_DblClick")}, {}, [&] { muokkaaRivia(); });
    });
    const auto sijoita = [this] { sijoitaSummat(); };
    connect(grdAvoimetLaskut->horizontalHeader(), &QHeaderView::sectionResized, this, sijoita);
    connect(grdAvoimetLaskut->horizontalScrollBar(), &QScrollBar::valueChanged, this, sijoita);
    connect(grdAvoimetLaskut->horizontalScrollBar(), &QScrollBar::rangeChanged, this, sijoita);
}

AvoimetRunko::~AvoimetRunko()
{
    // The grid is a child widget and is deleted after this class's members, so the data is closed
    // here while both still exist.
    datAvoimetLaskut.sulje();
}

void AvoimetRunko::lataa(QAction *eurolaskin, QMenu *tyovaihe, QMenu *yritys)
{
    VareZevYht2::trap({3101, objectName(), QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        eurolaskin->setVisible(false);
        const bool avattu = !QmvAloitus::gLaskutustietokanta.isEmpty();
        // A menu's entry in the bar belongs to its action; hiding the QMenu would leave the entry
        // visible.
        tyovaihe->menuAction()->setVisible(avattu);
        yritys->menuAction()->setVisible(avattu);
    });
}

void AvoimetRunko::naytaNakyma(const QString &tiedosto, const QString &jarjestys, const QStringList &summat)
{
    // Data first, window last: if the reading throws, naytaLapsi is not reached and the caller
    // still has to delete the window.
    datAvoimetLaskut.DatabaseName = tiedosto;
    datAvoimetLaskut.RecordSource = QStringLiteral("SELECT * FROM [Avoimet laskut]");
    datAvoimetLaskut.OrderBy = jarjestys;
    datAvoimetLaskut.Refresh();
    sidoGridi();
    pnlLaskutettu->setText(summat.value(0));
    pnlAvoinna->setText(summat.value(1));
    QMdiSubWindow *kehys = Kehys::naytaLapsi(this);
    kehys->showMaximized();
    // A Resize event comes when the size changes, so the placement is also done here in case
    // showing the window changed nothing.
    Form_Resize();
}

void AvoimetRunko::sidoGridi()
{
    static const char *const kOtsikot[] = {"Asiakas",   "As.no",      "Ls.no",   "Laskun pvm",
                                           "Eräpäivä",  "Laskutettu", "Avoinna", "Ylipäiviä"};
    auto *g = grdAvoimetLaskut;
    g->setRecordset(datAvoimetLaskut.Recordset);
    for (int i = 0; i < kEnsimmainenNakyva; ++i)
        g->Columns(i).setVisible(false);
    // Caption 5, "Laskutettu", lands on column 2 + 5 = 7 and "Avoinna" on 8, the values of
    // kLaskutettu and kAvoinna. A caption added before them would break that match.
    for (int i = 0; i < 8; ++i)
        g->Columns(kEnsimmainenNakyva + i).setCaption(QString::fromUtf8(kOtsikot[i]));
    for (int sarake : {kLaskutettu, kAvoinna}) {
        g->Columns(sarake).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
        g->Columns(sarake).setAlignment(platform::forms::dbgRight);
    }
    sijoitaSummat();
}

void AvoimetRunko::Form_Resize()
{
    VareZevYht2::trap({3102, objectName(), QStringLiteral("Form_Resize")}, {}, [&] {
        const QSize alue = centralWidget()->size();
        const int korkeus = platform::twips::fromPixels(alue.height());
        // At 6000 twips the panel gets 6000 - 300 - 25 = 5675. At 325 or less the result would be
        // zero or negative, so the panel's geometry is left alone.
        if (korkeus > kAvointenSummarivi + kAvointenSummavali)
            SSPanel1->setGeometry(0, 0, platform::twips::toPixels(std::min(platform::twips::fromPixels(alue.width()), kLeveinPaneeli)),
                                  platform::twips::toPixels(korkeus - kAvointenSummarivi - kAvointenSummavali));
        const int yla = alue.height() - platform::twips::toPixels(kAvointenSummarivi);
        // The vertical position is set here as well, since sijoitaSummat does nothing until the
        // grid has its columns.
        pnlLaskutettu->move(pnlLaskutettu->x(), yla);
        pnlAvoinna->move(pnlAvoinna->x(), yla);
        sijoitaSummat();
    });
}

void AvoimetRunko::sijoitaSummat()
{
    VareZevYht2::trap({3103, objectName(), QStringLiteral("grdAvoimetLaskut_ColResize")}, {}, [&] {
        // Header and scroll bar signals can come before the grid is bound; column 8 exists from
        // nine columns up.
        if (grdAvoimetLaskut->ColumnCount() <= kAvoinna)
            return;
        const int yla = centralWidget()->height() - platform::twips::toPixels(kAvointenSummarivi);
        const int korkeus = platform::twips::toPixels(kAvointenSummarivi - kAvointenSummavali);
        VareZevYhteinen::sijoitaSarakkeenAlle(*grdAvoimetLaskut, kLaskutettu, pnlLaskutettu, yla, korkeus);
        VareZevYhteinen::sijoitaSarakkeenAlle(*grdAvoimetLaskut, kAvoinna, pnlAvoinna, yla, korkeus);
    });
}

QString AvoimetRunko::nykyinenKentta(const QString &kentta)
{
    if (!datAvoimetLaskut.Recordset.isOpen() || grdAvoimetLaskut->Row() < 0 ||
        grdAvoimetLaskut->Row() >= grdAvoimetLaskut->RowCount())
        return QString();
    // The grid's row and the recordset's position are separate; without this step the field could
    // come from another row.
    grdAvoimetLaskut->rowSource()->setCurrentRow(grdAvoimetLaskut->Row());
    return datAvoimetLaskut.Recordset.Fields[kentta].Value().toString();
}

QString AvoimetRunko::valitunRivinKentta(const QString &kentta, const QString &puuttuu)
{
    // Tested ahead of nykyinenKentta, whose empty string would not tell a missing row from an
    // empty field.
    if (!datAvoimetLaskut.Recordset.isOpen() || grdAvoimetLaskut->RowCount() == 0 || grdAvoimetLaskut->Row() < 0)
        throw platform::VbError(3021, puuttuu);
    return nykyinenKentta(kentta);
}

void AvoimetRunko::jarjesta()
{
    VareZevYhteinen::se_aakkostaRs(datAvoimetLaskut, grdAvoimetLaskut);
    sijoitaSummat();
}

void AvoimetRunko::naytaKaikkiSarat()
{
    VareZevYht2::se_AvaaGridSarat(this);
    // The call above brings back hidden columns, the two identifiers among them, so these are
    // hidden again.
    for (int i = 0; i < kEnsimmainenNakyva; ++i)
        grdAvoimetLaskut->Columns(i).setVisible(false);
    sijoitaSummat();
}

bool AvoimetRunko::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}
