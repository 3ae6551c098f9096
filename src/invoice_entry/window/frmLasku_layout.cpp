// The entry window's layout: the row panel and the total strip follow the window's size, the total
// panels stand under their columns, the column widths and the row panel's top are stored, and the
// entry, product and customer windows are arranged in the main window.
#include "company/company_settings.h"
#include "company/frame.h"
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
#include "registers/entry_register_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::forms::DataGrid;
namespace tw = platform::twips;
namespace fm = platform::forms;

namespace {

constexpr int kSummaliuska = 300;         // the total strip at the bottom, twips
constexpr int kSummaluukunKorkeus = 275;  // a total panel's height
constexpr int kReunus = 6;                // pixels of the row panel above its grid: the edge to drag

void sovitaRivigridi(QFrame *pnl, DataGrid *grd)
{
    grd->setGeometry(2, kReunus, qMax(0, pnl->width() - 4), qMax(0, pnl->height() - kReunus - 2));
}

}  // namespace

void frmLasku::Form_Resize()
{
    VareZevYht2::trap({4240, QStringLiteral("frmLasku"), QStringLiteral("Form_Resize")}, {}, [&] {
        const int leveys = fm::scaleWidthTwips(alue);
        const int korkeus = fm::scaleHeightTwips(alue);
        fm::setLeftTwips(pnlTuoterivit, 0);
        fm::setWidthTwips(pnlTuoterivit, leveys);
        const int ylin = fm::topTwips(pnlTuoterivit);
        const bool tilaa = korkeus > ylin + kSummaliuska;
        fm::setHeightTwips(pnlTuoterivit, tilaa ? korkeus - kSummaliuska - ylin : 0);
        for (QLabel *p : {pnlMaaraYht, pnlYhtMkYht, pnlAleMkYht, pnlNtoMkYht, pnlAlvMkYht, pnlLoppusumma}) {
            if (tilaa)
                fm::setTopTwips(p, korkeus - kSummaliuska);
            fm::setHeightTwips(p, tilaa ? kSummaluukunKorkeus : 0);
        }
        sovitaRivigridi(pnlTuoterivit, grdTuoterivit);
        const int ulkoleveys = tw::fromPixels(width());
        const int muistio = fm::leftTwips(txtAsiakkaanMuistio1);
        if (ulkoleveys > muistio + 200)
            fm::setWidthTwips(txtAsiakkaanMuistio1, ulkoleveys - muistio - 200);
        SijoitaSummaluukut();
    });
}

void frmLasku::SijoitaSummaluukut()
{
    VareZevYht2::trap({4241, QStringLiteral("frmLasku"), QStringLiteral("SijoitaSummaluukut")}, {}, [&] {
        if (grdTuoterivit->ColumnCount() < 13)
            return;
        // A hidden column takes no room on screen, so it counts with no width here.
        auto w = [&](int i) { return grdTuoterivit->isColumnHidden(i) ? 0 : grdTuoterivit->Columns(i).Width(); };
        // In place of the old row selector's 250 twips: where this grid's cells begin.
        const int alku = fm::leftTwips(pnlTuoterivit) + fm::leftTwips(grdTuoterivit) +
                         tw::fromPixels(grdTuoterivit->viewport()->x());
        int x = alku;
        for (int i = 0; i < grdTuoterivit->LeftCol(); ++i)
            x -= w(i);
        const struct {
            QLabel *luukku;
            int sarake;
        } luukut[] = {{pnlMaaraYht, 3}, {pnlYhtMkYht, 6}, {pnlAleMkYht, 8},
                      {pnlNtoMkYht, 9}, {pnlAlvMkYht, 11}, {pnlLoppusumma, 12}};
        int sarake = 0;
        for (const auto &l : luukut) {
            for (; sarake < l.sarake; ++sarake)
                x += w(sarake);
            fm::setLeftTwips(l.luukku, x);
            fm::setWidthTwips(l.luukku, w(l.sarake));
        }
    });
}

void frmLasku::jarjestaOtsikkopaneelit()
{
    constexpr int vali = 6;  // pixels between panels
    const auto oikea = [](const QWidget *w) { return w->x() + w->width(); };
    pnlOts1->move(qMax(pnlOts1->x(), oikea(pnlToimOs) + vali), pnlOts1->y());
    for (QWidget *w : {static_cast<QWidget *>(pnlOts2), static_cast<QWidget *>(pnlSummat)})
        w->move(oikea(pnlOts1) + vali, w->y());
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
        if (grdTuoterivit->ColumnCount() < 15)
            return;
        QStringList rivit;
        for (int n = 0; n <= 14; ++n) {
            rivit << QStringLiteral("LEVEYS%1 = %2").arg(n).arg(grdTuoterivit->Columns(n).Width())
                  << QStringLiteral("NÄKYY%1 = %2").arg(n).arg(grdTuoterivit->Columns(n).Visible() ? 0 : -1);
        }
        const QString polku = VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QStringLiteral("saratruu.oma"));
        LsPerustiedot::unohdaAsetustiedosto(polku);
        platform::text::writeLines(polku, rivit);
    });
}

void frmLasku::pudotaTuoterivipaneeli(int y)
{
    const int ylin = fm::topTwips(pnlTuoterivit);
    const int uusiKorkeus = fm::heightTwips(pnlTuoterivit) + ylin - y;
    if (uusiKorkeus <= 0)
        return;
    fm::setTopTwips(pnlTuoterivit, y);
    fm::setHeightTwips(pnlTuoterivit, uusiKorkeus);
    sovitaRivigridi(pnlTuoterivit, grdTuoterivit);
}

namespace LsLaskunSyotto {

namespace {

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
        if (ylin > 0) {
            fm::setTopTwips(w->pnlTuoterivit, int(ylin + 0.5));
            w->Form_Resize();
        }
    });
}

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

namespace LsAloitus {

void IkkunatSuositusasetelmaan()
{
    VareZevYht2::trap({4245, QStringLiteral("LsAloitus"), QStringLiteral("IkkunatSuositusasetelmaan")}, {}, [] {
        if (!Kehys::paaikkuna())
            return;
        const QWidget *sisus = Kehys::paaikkunanMdiAlue()->viewport();
        const int h = tw::fromPixels(sisus->height());
        const int w = tw::fromPixels(sisus->width());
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
            if (const auto *k = kehys ? qobject_cast<const LsKortistoikkuna *>(kehys->widget()) : nullptr)
                ala = qMax(ala, tw::fromPixels(kehys->height() - k->height() + k->korkeusRiveille(6)) + 1);
        }
        int t = h - ala;
        if (t < 0)
            t = h * 2 / 3;
        if (lasku)
            lasku->setGeometry(0, 0, tw::toPixels(w), tw::toPixels(t));
        if (h > t) {
            if (tuote)
                tuote->setGeometry(0, tw::toPixels(t), tw::toPixels(w / 2), tw::toPixels(h - t));
            if (asiakas)
                asiakas->setGeometry(tw::toPixels(w / 2), tw::toPixels(t), tw::toPixels(w / 2), tw::toPixels(h - t));
        }
    });
}

}  // namespace LsAloitus
