/*
 * Shows a recordset in a grid inside the main window and keeps a row of sum panels lined up under
 * its columns. se_RsRuudulle() closes the old window, fills the grid, makes a panel for each
 * column and then shows the window. After that, resizing the window or a column and scrolling
 * sideways all lead to se_RsRuudulleAsetaSummaluukut(), which works out the places anew from the
 * grid. Whether a panel has a sum to show is kept in a property, apart from its visibility, which
 * also depends on the column.
 */
#include "report_engine/frmRuudulle.h"

#include "company/form_init.h"
#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "platform/core/twips.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/controls.h"
#include "report_engine/clipboard_output.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

using platform::forms::named;
namespace twips = platform::twips;

namespace {

// Twips of the window's layout.
constexpr int kAlaosa = 400;       // the strip under the grid
// The panels are 300 high, so they begin 50 below the grid's frame and end 50 above the bottom
// edge.
constexpr int kLuukkujenYla = 350; // sum panels and button, above the bottom edge
// A window 9000 wide with 5 columns gives each (9000 - 1500) / 5 = 1500.
constexpr int kLeveysvara = 1500;  // taken off the window's width before it is shared out
constexpr const char *kSummaluukku = "summaluukku";  // property of the panels that show a sum

// The QPointer turns null when the window is deleted, by whatever route, so nykyinen() does not
// return a dangling pointer.
QPointer<frmRuudulle> &nakyvaIkkuna()
{
    static QPointer<frmRuudulle> ikkuna;
    return ikkuna;
}

}  // namespace

frmRuudulle::frmRuudulle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRuudulle"));
    setWindowTitle(QStringLiteral("Tuloste ruudulle"));
    SSPanel1 = named(new QFrame(this), "SSPanel1");
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    grdRuudulle = named(new platform::forms::DataGrid(SSPanel1), "grdRuudulle");
    auto *summa0 = new QLabel(this);
    summa0->setFrameShape(QFrame::Panel);
    summa0->setFrameShadow(QFrame::Sunken);
    summa0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    summa0->hide();
    // Panel 0 exists from the start; se_RsRuudulle() reuses it and adds the others from 1 on.
    lblSumma.add(0, summa0);
    cmdLeikepoydalle = named(new QPushButton(QStringLiteral("&Leikepöydälle"), this), "cmdLeikepoydalle");
    cmdLeikepoydalle->move(twips::toPixels(120), 0);
    resize(twips::toPixels(9000), twips::toPixels(5000));
    QmvGlobaalit::se_AlustaLomake(this);

    connect(cmdLeikepoydalle, &QPushButton::clicked, this, &frmRuudulle::cmdLeikepoydalle_Click);
    // The sum panels are children of the window, not of the grid, so they do not move with the
    // columns by themselves.
    const auto sijoita = [this] { VareZevYhteinen::se_RsRuudulleAsetaSummaluukut(this); };
    connect(grdRuudulle->horizontalHeader(), &QHeaderView::sectionResized, this, sijoita);
    connect(grdRuudulle->horizontalScrollBar(), &QScrollBar::valueChanged, this, sijoita);
    connect(grdRuudulle->horizontalScrollBar(), &QScrollBar::rangeChanged, this, sijoita);
}

frmRuudulle::~frmRuudulle()
{
    datRuudulle.Recordset = platform::dao::Recordset();
}

frmRuudulle *frmRuudulle::nykyinen()
{
    return nakyvaIkkuna().data();
}

void frmRuudulle::jaaLeveys()
{
    const int leveys = twips::fromPixels(width());
    const int sarakkeita = grdRuudulle->ColumnCount();
    // At or below the reserve the share would be zero or negative, and without columns the
    // division would be by zero.
    if (leveys <= kLeveysvara || sarakkeita == 0)
        return;
    for (int i = 0; i < sarakkeita; ++i)
        grdRuudulle->Columns(i).setWidth((leveys - kLeveysvara) / sarakkeita);
}

void frmRuudulle::piilotaSummaluukut()
{
    for (int i = 0; i < grdRuudulle->ColumnCount(); ++i)
        if (lblSumma.exists(i)) {
            // Hiding alone would not last: the next placement shows again each panel whose
            // property is true.
            lblSumma[i]->setProperty(kSummaluukku, false);
            lblSumma[i]->hide();
        }
}

// Deletes at once instead of leaving it to the event loop, so nykyinen() is already nullptr when
// this returns and a new window can take the place.
void frmRuudulle::suljeNykyinen()
{
    frmRuudulle *vanha = nykyinen();
    if (!vanha)
        return;
    // In the MDI area the window is a child of its frame, so deleting the frame deletes it too.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(vanha->parentWidget())) {
        sub->close();
        delete sub;
    } else {
        delete vanha;
    }
}

void frmRuudulle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    VareZevYht2::trap({8203, QStringLiteral("frmRuudulle"), QStringLiteral("Form_Resize")}, {}, [&] {
        // The widths come first, since the panels take their places from the columns. Widths the
        // user has dragged are evened out again here.
        jaaLeveys();
        VareZevYhteinen::se_RsRuudulleAsetaSummaluukut(this);
    });
}

void frmRuudulle::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    VareZevYhteinen::se_RsRuudulleAsetaSummaluukut(this);
}

void frmRuudulle::cmdLeikepoydalle_Click()
{
    if (!datRuudulle.Recordset.isOpen())
        return;
    // A clone is copied from, so the cursor behind the grid does not move.
    platform::dao::Recordset klooni = datRuudulle.Recordset.Clone();
    VareZevYht2::se_RsLeikepoydalle(klooni);
}

namespace VareZevYhteinen {

// The panel's parent must be an ancestor of the grid's viewport, as mapTo() requires. A panel that
// is not to be shown under a visible column still gets its place.
void sijoitaSarakkeenAlle(platform::forms::DataGrid &grid, int sarake, QWidget *luukku, int yla, int korkeus,
                         bool naytetaan)
{
    // A hidden column's width is 0 already while the grid is still hiding it.
    const bool nakyy = grid.Columns(sarake).Visible() && grid.columnWidth(sarake) > 0;
    luukku->setVisible(nakyy && naytetaan);
    if (!nakyy)
        return;
    // The column position counts from the viewport's left edge and goes negative when scrolled: a
    // viewport at 2 and a column at -40 put the panel at -38.
    const int alku = grid.viewport()->mapTo(luukku->parentWidget(), QPoint(0, 0)).x();
    luukku->setGeometry(alku + grid.columnViewportPosition(sarake), yla, grid.columnWidth(sarake), korkeus);
}

void se_RsRuudulleAsetaSummaluukut(QWidget *ikkuna)
{
    using namespace VareZevYht2;
    // A window of another class gives nullptr and is left alone.
    auto *lomake = qobject_cast<frmRuudulle *>(ikkuna ? ikkuna : frmRuudulle::nykyinen());
    if (!lomake)
        return;
    // The header and scroll bar signals can arrive while the grid has columns whose panels are not
    // yet made. The missing element then ends the loop, and a later call places the rest.
    trap({82032, QStringLiteral("euro"), QStringLiteral("se_RsRuudulleAsetaSummaluukut")},
         {platform::forms::ControlArrayElementMissing}, [&] {
             const int korkeus = lomake->height();
             const int ala = twips::toPixels(kAlaosa);
             if (korkeus > ala)
                 lomake->SSPanel1->setGeometry(0, 0, lomake->width(), korkeus - ala);
             // A new size can change the scroll range and so call this function again from inside.
             // That comes to an end, because the scroll bar signals only a range that has changed.
             lomake->grdRuudulle->setGeometry(lomake->SSPanel1->contentsRect());
             const int yla = korkeus - twips::toPixels(kLuukkujenYla);
             lomake->cmdLeikepoydalle->move(lomake->cmdLeikepoydalle->x(), yla);
             // The panels follow the columns as the grid shows them, scrolled or not.
             auto *grid = lomake->grdRuudulle;
             for (int i = 0; i < grid->ColumnCount(); ++i)
                 sijoitaSarakkeenAlle(*grid, i, lomake->lblSumma[i], yla, twips::toPixels(300),
                                      lomake->lblSumma[i]->property(kSummaluukku).toBool());
         });
}

}  // namespace VareZevYhteinen

namespace VareZevYht2 {

void se_RsRuudulle(const platform::dao::Recordset &rs, bool eiViestia, const std::optional<QString> &otsikko)
{
    trap({2038, QStringLiteral("euro"), QStringLiteral("se_RsRuudulle")}, {}, [&] {
        // Tested before the old window is closed, so an empty result leaves the previous output on
        // screen.
        if (rs.RecordCount() < 1) {
            if (!eiViestia)
                platform::forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), platform::forms::vbInformation,
                                        QStringLiteral("Tulostus ruudulle"));
            return;
        }
        // Must come before nakyvaIkkuna() is set, or it would close the new window.
        frmRuudulle::suljeNykyinen();
        auto *ikkuna = new frmRuudulle;
        nakyvaIkkuna() = ikkuna;
        ikkuna->datRuudulle.Recordset = rs;
        ikkuna->grdRuudulle->setRecordset(rs);

        // Indexed by field number, which is also the number of the grid column and of its panel.
        const std::vector<double> summat = doubleKenttienSummat(rs);
        for (int i = 0; i < ikkuna->grdRuudulle->ColumnCount(); ++i) {
            QLabel *luukku = i == 0 ? ikkuna->lblSumma[0] : ikkuna->lblSumma.add(i, new QLabel(ikkuna));
            luukku->setFrameShape(QFrame::Panel);
            luukku->setFrameShadow(QFrame::Sunken);
            luukku->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            luukku->hide();
            if (rs.Fields[i].Type() == platform::dao::dbDouble) {
                ikkuna->grdRuudulle->Columns(i).setNumberFormat(QStringLiteral("0.00"));
                luukku->setText(summaTekstina(summat[size_t(i)]));
                // A panel without this property reads as false, so placement keeps it hidden.
                luukku->setProperty(kSummaluukku, true);
                luukku->show();
            }
        }
        if (otsikko)
            ikkuna->setWindowTitle(*otsikko);
        se_OtsikkoonVersio(ikkuna);

        QMdiSubWindow *kehys = Kehys::naytaLapsi(ikkuna);
        // A minimized or maximized frame keeps its state and is not resized.
        if (!(kehys->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            const QSize alue = Kehys::paaikkunanMdiAlue()->viewport()->size();
            kehys->setGeometry(int(0.1 * alue.width()), int(0.1 * alue.width()), int(0.8 * alue.width()),
                               int(0.8 * alue.height()));
        }
        // Done once the frame has its size, so the columns share the real width; the panels follow
        // the columns.
        ikkuna->jaaLeveys();
        VareZevYhteinen::se_RsRuudulleAsetaSummaluukut(ikkuna);
        platform::dao::Recordset data = ikkuna->datRuudulle.Recordset;
        data.MoveLast();
        data.MoveFirst();
    });
}

}  // namespace VareZevYht2
