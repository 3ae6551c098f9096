#include "ledger/frmAvoimetLaskut.h"

#include "company/form_init.h"
#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/grid_columns.h"
#include "foundation/not_in_use.h"
#include "ledger/ledger_period_report.h"
#include "platform/core/twips.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/screen.h"
#include "reports/frmRuudulle.h"
#include "reports/recordset_sort.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kModuuli = QStringLiteral("frmAvoimetLaskut");
constexpr int kAvointenSummarivi = 300;   // the totals strip, twips
constexpr int kAvointenSummavali = 25;         // above it
constexpr int kLeveinPaneeli = 32768;

QPointer<frmAvoimetLaskut> &avoimetIkkuna()
{
    static QPointer<frmAvoimetLaskut> ikkuna;
    return ikkuna;
}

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

frmAvoimetLaskut::frmAvoimetLaskut(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmAvoimetLaskut"));
    setWindowTitle(QStringLiteral("Avoimet laskut"));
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

    rakennaValikot();
    VareZevYht2::trap({3101, kModuuli, QStringLiteral("Form_Load")}, {}, [&] {
        QmvGlobaalit::se_AlustaLomake(this);
        mnuEurolaskin->setVisible(false);
        const bool avattu = !QmvAloitus::gLaskutustietokanta.isEmpty();
        mnuTyovaihe->menuAction()->setVisible(avattu);
        mnuYritys->menuAction()->setVisible(avattu);
    });
    alue->installEventFilter(this);
    connect(grdAvoimetLaskut, &QAbstractItemView::doubleClicked, this, [this] {
        VareZevYht2::trap({3106, kModuuli, QStringLiteral("grdAvoimetLaskut_DblClick")}, {}, [&] { KorjaaTapahtumaa(); });
    });
    const auto sijoita = [this] { sijoitaSummat(); };
    connect(grdAvoimetLaskut->horizontalHeader(), &QHeaderView::sectionResized, this, sijoita);
    connect(grdAvoimetLaskut->horizontalScrollBar(), &QScrollBar::valueChanged, this, sijoita);
    connect(grdAvoimetLaskut->horizontalScrollBar(), &QScrollBar::rangeChanged, this, sijoita);
    avoimetIkkuna() = this;
}

frmAvoimetLaskut::~frmAvoimetLaskut()
{
    datAvoimetLaskut.sulje();
}

frmAvoimetLaskut *frmAvoimetLaskut::ladattu()
{
    return avoimetIkkuna().data();
}

void frmAvoimetLaskut::sidoGridi()
{
    static const char *const kOtsikot[] = {"Asiakas",   "As.no",      "Ls.no",   "Laskun pvm",
                                           "Eräpäivä",  "Laskutettu", "Avoinna", "Ylipäiviä"};
    auto *g = grdAvoimetLaskut;
    g->setRecordset(datAvoimetLaskut.Recordset);
    for (int i = 0; i < kEnsimmainenNakyva; ++i)
        g->Columns(i).setVisible(false);
    for (int i = 0; i < 8; ++i)
        g->Columns(kEnsimmainenNakyva + i).setCaption(QString::fromUtf8(kOtsikot[i]));
    for (int sarake : {kLaskutettu, kAvoinna}) {
        g->Columns(sarake).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
        g->Columns(sarake).setAlignment(platform::forms::dbgRight);
    }
    sijoitaSummat();
}

void frmAvoimetLaskut::Form_Resize()
{
    VareZevYht2::trap({3102, kModuuli, QStringLiteral("Form_Resize")}, {}, [&] {
        const QSize alue = centralWidget()->size();
        const int korkeus = platform::twips::fromPixels(alue.height());
        if (korkeus > kAvointenSummarivi + kAvointenSummavali)
            SSPanel1->setGeometry(0, 0, platform::twips::toPixels(std::min(platform::twips::fromPixels(alue.width()), kLeveinPaneeli)),
                                  platform::twips::toPixels(korkeus - kAvointenSummarivi - kAvointenSummavali));
        const int yla = alue.height() - platform::twips::toPixels(kAvointenSummarivi);
        pnlLaskutettu->move(pnlLaskutettu->x(), yla);
        pnlAvoinna->move(pnlAvoinna->x(), yla);
        sijoitaSummat();
    });
}

void frmAvoimetLaskut::sijoitaSummat()
{
    VareZevYht2::trap({3103, kModuuli, QStringLiteral("grdAvoimetLaskut_ColResize")}, {}, [&] {
        if (grdAvoimetLaskut->ColumnCount() <= kAvoinna)
            return;
        const int yla = centralWidget()->height() - platform::twips::toPixels(kAvointenSummarivi);
        const int korkeus = platform::twips::toPixels(kAvointenSummarivi - kAvointenSummavali);
        VareZevYhteinen::sijoitaSarakkeenAlle(*grdAvoimetLaskut, kLaskutettu, pnlLaskutettu, yla, korkeus);
        VareZevYhteinen::sijoitaSarakkeenAlle(*grdAvoimetLaskut, kAvoinna, pnlAvoinna, yla, korkeus);
    });
}

void frmAvoimetLaskut::mnuVirkista_Click()
{
    VareZevYht2::trap({3104, kModuuli, QStringLiteral("mnuVirkista_Click")}, {}, [&] {
        datAvoimetLaskut.Refresh();
        VareZevYhteinen::sidoUudelleen(*grdAvoimetLaskut, datAvoimetLaskut.Recordset);
        if (!datAvoimetLaskut.Recordset.Eof()) {
            datAvoimetLaskut.Recordset.MoveLast();
            grdAvoimetLaskut->setRow(datAvoimetLaskut.Recordset.AbsolutePosition());
        }
    });
}

bool frmAvoimetLaskut::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void frmAvoimetLaskut::closeEvent(QCloseEvent *event)
{
    VareZevYht2::trap({3105, kModuuli, QStringLiteral("Form_Unload")}, {}, [&] {
        VareZevYht2::se_TallennaGridLeveydet(this, QmvAloitus::gTyoHakemisto + QStringLiteral("rsavoin"));
    });
    datAvoimetLaskut.sulje();
    Reskontrankausituloste::poistaTyotiedostot();
    QMainWindow::closeEvent(event);
}
