// The entry window's layout: the row panel and the total strip follow the window's size, the total
// panels stand under their columns, the column widths and the row panel's top are stored.
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/window_layout.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/forms/DataGrid.h"
#include "platform/core/twips.h"
#include "platform/forms/geometry.h"
#include "platform/text/textfiles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::forms::DataGrid;
namespace tw = platform::twips;
namespace fm = platform::forms;

namespace {

constexpr int kSummaliuska = 300;         // the total strip at the bottom, twips
// Shorter than the 300 twips of the strip, so 25 twips stay free under the total panels.
constexpr int kSummaluukunKorkeus = 275;  // a total panel's height
constexpr int kReunus = 6;                // pixels of the row panel above its grid: the edge to drag

// Leaves 2 pixels free at the left, right and bottom of the panel and kReunus above the grid. A
// panel collapsed to height 0 would give 0 - 6 - 2 = -8, which qMax turns into 0.
void sovitaRivigridi(QFrame *pnl, DataGrid *grd)
{
    grd->setGeometry(2, kReunus, qMax(0, pnl->width() - 4), qMax(0, pnl->height() - kReunus - 2));
}

}  // namespace

// The row panel keeps its top here and takes the height left above the total strip, so a caller
// that moves the top must run this afterwards.
void frmLasku::Form_Resize()
{
    VareZevYht2::trap({4240, QStringLiteral("frmLasku"), QStringLiteral("Form_Resize")}, {}, [&] {
        const int leveys = fm::scaleWidthTwips(alue);
        const int korkeus = fm::scaleHeightTwips(alue);
        fm::setLeftTwips(pnlTuoterivit, 0);
        fm::setWidthTwips(pnlTuoterivit, leveys);
        const int ylin = fm::topTwips(pnlTuoterivit);
        // With a height of 6000 and the top at 2000 the row panel gets 6000 - 300 - 2000 = 3700
        // and the totals stand at 5700. At a height of 2300 or less nothing is left, and the panel
        // and the totals shrink to height 0.
        const bool tilaa = korkeus > ylin + kSummaliuska;
        fm::setHeightTwips(pnlTuoterivit, tilaa ? korkeus - kSummaliuska - ylin : 0);
        for (QLabel *p : {pnlMaaraYht, pnlYhtMkYht, pnlAleMkYht, pnlNtoMkYht, pnlAlvMkYht, pnlLoppusumma}) {
            // Without room the old top is left as it is; the next resize with room sets it again.
            if (tilaa)
                fm::setTopTwips(p, korkeus - kSummaliuska);
            fm::setHeightTwips(p, tilaa ? kSummaluukunKorkeus : 0);
        }
        // Reads the panel's size, so it has to follow the width and height set above.
        sovitaRivigridi(pnlTuoterivit, grdTuoterivit);
        const int ulkoleveys = tw::fromPixels(width());
        const int muistio = fm::leftTwips(txtAsiakkaanMuistio1);
        // A window 12000 wide with the memo at 7000 gives a memo of 4800. In a window too narrow
        // for that the memo keeps its earlier width.
        if (ulkoleveys > muistio + 200)
            fm::setWidthTwips(txtAsiakkaanMuistio1, ulkoleveys - muistio - 200);
        // Comes last, because the total panels are placed from the grid's position.
        SijoitaSummaluukut();
    });
}

// Walks the columns once from left to right, x being the left edge of the column reached, and puts
// each total panel at the edge and width of its own column.
void frmLasku::SijoitaSummaluukut()
{
    VareZevYht2::trap({4241, QStringLiteral("frmLasku"), QStringLiteral("SijoitaSummaluukut")}, {}, [&] {
        // The last total belongs to column 12, so a grid without its 13 columns yet is left alone.
        if (grdTuoterivit->ColumnCount() < 13)
            return;
        // A hidden column takes no room on screen, so it counts with no width here.
        auto w = [&](int i) { return grdTuoterivit->isColumnHidden(i) ? 0 : grdTuoterivit->Columns(i).Width(); };
        // In place of the old row selector's 250 twips: where this grid's cells begin.
        const int alku = fm::leftTwips(pnlTuoterivit) + fm::leftTwips(grdTuoterivit) +
                         tw::fromPixels(grdTuoterivit->viewport()->x());
        int x = alku;
        // Columns scrolled off to the left are taken back from the start: with LeftCol 2 and
        // widths 600 and 900, column 0 begins 1500 twips before the visible cells.
        for (int i = 0; i < grdTuoterivit->LeftCol(); ++i)
            x -= w(i);
        // The column numbers must rise, since the walk below never steps back.
        const struct {
            QLabel *luukku;
            int sarake;
        } luukut[] = {{pnlMaaraYht, 3}, {pnlYhtMkYht, 6}, {pnlAleMkYht, 8},
                      {pnlNtoMkYht, 9}, {pnlAlvMkYht, 11}, {pnlLoppusumma, 12}};
        int sarake = 0;
        for (const auto &l : luukut) {
            // For column 3 this adds the widths of columns 0 to 2, for column 6 then those of 3 to
            // 5.
            for (; sarake < l.sarake; ++sarake)
                x += w(sarake);
            fm::setLeftTwips(l.luukku, x);
            // A hidden column has width 0 here, which makes its total vanish with it.
            fm::setWidthTwips(l.luukku, w(l.sarake));
        }
    });
}

// Works in pixels and from left to right: a panel is placed by the right edge of a neighbour that
// already stands in its final place, so the order of the moves matters.
void frmLasku::jarjestaOtsikkopaneelit()
{
    constexpr int vali = 6;  // pixels between panels
    const auto oikea = [](const QWidget *w) { return w->x() + w->width(); };
    // Moves to the right only. If pnlToimOs ends at 400, a panel at 390 goes to 406 and one at 420
    // stays.
    pnlOts1->move(qMax(pnlOts1->x(), oikea(pnlToimOs) + vali), pnlOts1->y());
    for (QWidget *w : {static_cast<QWidget *>(pnlOts2), static_cast<QWidget *>(pnlSummat)})
        w->move(oikea(pnlOts1) + vali, w->y());
    // Follows pnlSummat, so it must come after that panel's move; a button that was not created is
    // skipped.
    for (QWidget *w : {cmdFIviitteeksi, cmdRFviitteeksi}) {
        if (w)
            w->move(oikea(pnlSummat) + 4, w->y());
    }
    pnlOts4->move(oikea(pnlOts3) + vali, pnlOts4->y());
    const int muistio = oikea(pnlOts4) + vali;
    lblAsiakkaanMuistio1->move(muistio, lblAsiakkaanMuistio1->y());
    cmdTallennaMuistio1->move(oikea(lblAsiakkaanMuistio1) + 8, cmdTallennaMuistio1->y());
    txtAsiakkaanMuistio1->move(muistio, txtAsiakkaanMuistio1->y());
    Form_Resize();  // the memo's width from its new left edge
}

void frmLasku::TallennaSaraleveydet()
{
    VareZevYht2::trap({4242, QStringLiteral("frmLasku"), QStringLiteral("TallennaSaraleveydet")}, {}, [&] {
        // Returning before the write leaves the stored file untouched when the grid lacks its 15
        // columns.
        if (grdTuoterivit->ColumnCount() < 15)
            return;
        QStringList rivit;
        for (int n = 0; n <= 14; ++n) {
            // Two lines for each column, for example "LEVEYS3 = 900" and "NÄKYY3 = 0". The second
            // value is 0 for a shown column and -1 for a hidden one.
            rivit << QStringLiteral("LEVEYS%1 = %2").arg(n).arg(grdTuoterivit->Columns(n).Width())
                  << QStringLiteral("NÄKYY%1 = %2").arg(n).arg(grdTuoterivit->Columns(n).Visible() ? 0 : -1);
        }
        const QString polku = VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("saratruu.oma"));
        LsPerustiedot::unohdaAsetustiedosto(polku);
        platform::text::writeLines(polku, rivit);
    });
}

// Takes y in twips within the window's area and keeps the panel's bottom in place: a panel at 2000
// with height 3700 dropped at 1500 becomes 4200 high. The totals below therefore need no move.
void frmLasku::pudotaTuoterivipaneeli(int y)
{
    const int ylin = fm::topTwips(pnlTuoterivit);
    const int uusiKorkeus = fm::heightTwips(pnlTuoterivit) + ylin - y;
    // A drop at or below the panel's bottom, 5700 in that example, is ignored.
    if (uusiKorkeus <= 0)
        return;
    fm::setTopTwips(pnlTuoterivit, y);
    fm::setHeightTwips(pnlTuoterivit, uusiKorkeus);
    sovitaRivigridi(pnlTuoterivit, grdTuoterivit);
}

namespace LsLaskunSyotto {

namespace {

// Shared by the read and the write, so both use the same file.
QString paikkatiedosto()
{
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("lstrko.oma"));
}

}  // namespace

void TuoterivipaneelinPaikkaLue()
{
    VareZevYht2::trap({4243, QStringLiteral("LsLaskunSyotto"), QStringLiteral("TuoterivipaneelinPaikkaLue")}, {}, [] {
        frmLasku *w = frmLasku::loadedInstance();
        if (!w)
            return;
        const double ylin = VareZevYht2::fe_yleisval(VareZevYht2::fe_LueRivi(paikkatiedosto()));
        // Zero or a negative number leaves the panel where it is.
        if (ylin > 0) {
            fm::setTopTwips(w->pnlTuoterivit, int(ylin + 0.5));
            // The new top alone would keep the old height; this fits the height to it.
            w->Form_Resize();
        }
    });
}

// Writes the top in twips as a single line, the form the reading above expects. Without a loaded
// window nothing is written.
void TuoterivipaneelinPaikkaTallenna()
{
    VareZevYht2::trap({4244, QStringLiteral("LsLaskunSyotto"), QStringLiteral("TuoterivipaneelinPaikkaTallenna")}, {},
                      [] {
                          if (frmLasku *w = frmLasku::loadedInstance())
                              platform::text::writeLines(paikkatiedosto(),
                                                         {QString::number(fm::topTwips(w->pnlTuoterivit))});
                      });
}

}  // namespace LsLaskunSyotto

// Acts on the loaded instance, not on this object as such.
void frmLasku::tuoterivipaneelinPaikkaLue() { LsLaskunSyotto::TuoterivipaneelinPaikkaLue(); }

void frmLasku::tuoterivipaneelinPaikkaTallenna() { LsLaskunSyotto::TuoterivipaneelinPaikkaTallenna(); }
