/*
 * Prints a recordset as a paged column report: the rows are walked once, each cell is drawn at an
 * x that moves over the columns, and the sums are gathered on the way for the row after the last
 * record. Empty width and format lists are filled before the first heading, because headings,
 * cells and sums must all use the same columns. The work runs inside raportinVirheet, so a VbError
 * is reported here and does not reach the caller. The const overloads and the
 * se_RsPaperilleOletuksin forms end in the same function.
 */
#include "report_engine/report_engine.h"

#include "foundation/number_text.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "report_engine/print_start.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_errors.h"
#include "report_engine/report_furniture.h"

#include <vector>

namespace VareZevYht2 {

namespace {

const QString kRiviluku = QStringLiteral("*qd*as");

// The mark must be the whole closing text; inside a longer text it prints as it stands. With 12
// rows the mark gives "Yhteensä 12 kpl".
QString lopputeksti(const QString &teksti, int riveja)
{
    return teksti == kRiviluku ? QStringLiteral("Yhteensä ") + QString::number(riveja) + QStringLiteral(" kpl") : teksti;
}

}  // namespace

void se_EiTulostettaviaRiveja(const QString &otsikko)
{
    platform::forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), platform::forms::vbInformation, otsikko);
}

void se_HylkaaTyo() { printer::current().killDoc(); }

void se_RsPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                    const QString &alaotsikko2, const QString &loppu1, const QString &loppu2, const QString &loppu3,
                    const QString &otsikot, QString &leveydet, QString &muodot, const QString &eiKaytossa,
                    int fonttikoko, const QString &fontti, RaportinValinnat valinnat)
{
    Q_UNUSED(eiKaytossa);
    // Filled only when this call turns the paper. It lives outside the body, which has several
    // ways out, so that the old orientation can be put back after the job is over.
    std::optional<int> palautettavaSuunta;
    raportinVirheet({2029, QStringLiteral("euro"), QStringLiteral("se_RsPaperille")}, [&] {
        const bool riveja0 = rs.RecordCount() == 0;
        if (riveja0 && !valinnat.tyhjanaKin) {
            if (!valinnat.eiViestia)
                se_EiTulostettaviaRiveja();
            return;
        }
        // A job the caller has started is not started again. When fe_AloitaTulostus returns false
        // the report ends without printing.
        if (!valinnat.tulostinAloitettu && !fe_AloitaTulostus())
            return;

        printer::Printer &p = printer::current();
        // The orientation is changed only while no job is open, and before the printable width is
        // asked for, so that generated column widths are worked out for the turned page.
        if (valinnat.vaaka && !p.jobOpen()) {
            palautettavaSuunta = p.orientation();
            p.setOrientation(printer::orientation::Landscape);
        }
        se_AsetaRaportinTulostin(fonttikoko, fontti);
        const RaportinGeometria &g = raportinGeometria();

        const int kenttia = rs.Fields.Count();
        se_TaytaTyhjatListat(rs, leveydet, muodot, fe_Tulostusleveys);

        se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot);
        // Too many fields stop the report after its first heading. The number is not 482, so
        // raportinVirheet ends the job instead of discarding it, and reports the error.
        if (kenttia > kRaportinSummia)
            throw platform::VbError(9, QStringLiteral("Subscript out of range"));
        std::vector<double> summat(kenttia, 0.0);
        const Sarakkeet sarakkeet = fe_Sarakkeet(kenttia, leveydet, muodot);
        std::vector<bool> oikealle(kenttia);
        for (int i = 0; i < kenttia; ++i)
            oikealle[i] = fe_OikealleTasattava(sarakkeet.muoto[i]);

        int riveja = 0;
        // Counts this report's own pages, while the footer prints the printer's page number.
        int sivuja = 1;
        if (!riveja0)
            rs.MoveFirst();
        while (!rs.Eof()) {
            double x = g.vasenMarginaali;
            for (int i = 0; i < kenttia; ++i) {
                const double w = sarakkeet.leveys[i];
                // A column without width is hidden: it is not printed, not summed and takes no
                // gap. With the margin at 1.5 and widths 3, 0 and 2, the third column starts at
                // 1.5 + 3 + 0.1 = 4.6.
                if (w <= 0)
                    continue;
                const Solu solu = fe_SolunArvo(rs.Fields[i].Value(), sarakkeet.muoto[i]);
                if (solu.summattava)
                    summat[i] += solu.summaan;
                // Only a right-aligned cell needs its width.
                const double tw = oikealle[i] ? p.textWidth(solu.teksti.toString()) : 0;
                // A right-aligned text 1.2 wide in a 3 cm column at 1.5 starts at 3.3. One wider
                // than its column starts at the left edge, so that the cutting takes its end.
                p.setCurrentX(oikealle[i] && w >= tw ? x + w - tw : x);
                se_se_TulostaSaraanMahtuen(solu.teksti, w);
                x += w + g.sarakevali;
            }
            rs.MoveNext();
            ++riveja;
            p.setCurrentY(p.currentY() + fe_Rivivali());
            // Keeps one whole line above the bottom margin. On a page 29.7 high with a line height
            // of 0.4 the page changes when y passes 26.8. The test also runs after the last row.
            if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus()) {
                se_RsPaperilleFooter();
                if (valinnat.enintaanSivuja > 0 && sivuja >= valinnat.enintaanSivuja) {
                    p.endDoc();
                    return;
                }
                ++sivuja;
                p.newPage();
                se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot);
            }
        }

        // The heading is handed over as a callable because the sums may need a new page of their
        // own.
        se_TilaaSummille(
            [&] { se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot); });
        se_TulostaSummarivi(summat, sarakkeet.leveys, sarakkeet.muoto, false);

        // The number comes from the rows the loop has printed, not from RecordCount.
        const QString l1 = lopputeksti(loppu1, riveja);
        const QString l2 = lopputeksti(loppu2, riveja);
        const QString l3 = lopputeksti(loppu3, riveja);
        if (!l1.isEmpty() || !l2.isEmpty() || !l3.isEmpty()) {
            se_Print(QString());
            for (const QString &rivi : {l1, l2, l3}) {
                if (!rivi.isEmpty())
                    se_Print(rivi);
            }
        }

        se_RsPaperilleFooter();
        p.endDoc();
    });
    // Reached after an early return and after a reported failure as well. An error from the
    // printer here is ignored, since the report is already over.
    if (palautettavaSuunta)
        ignoreErrors([&] { printer::current().setOrientation(*palautettavaSuunta); });
}

void se_RsPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                    const QString &alaotsikko2, const QString &loppu1, const QString &loppu2, const QString &loppu3,
                    const QString &otsikot, const QString &leveydet, const QString &muodot,
                    const QString &eiKaytossa, int fonttikoko, const QString &fontti, RaportinValinnat valinnat)
{
    // The copies receive any generated lists, so the caller's own stay unchanged.
    QString l = leveydet;
    QString m = muodot;
    se_RsPaperille(rs, otsikko, alaotsikko1, alaotsikko2, loppu1, loppu2, loppu3, otsikot, l, m, eiKaytossa,
                   fonttikoko, fontti, valinnat);
}

void se_RsPaperilleOletuksin(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                             const QString &eiKaytossa, int fonttikoko, const QString &fontti, bool eiViestia,
                             bool vaaka)
{
    se_RsPaperille(rs, otsikko, alaotsikko1, alaotsikko2, QString(), QString(), QString(), otsikot, leveydet, muodot,
                   eiKaytossa, fonttikoko, fontti, {eiViestia, vaaka, false});
}

void se_RsPaperilleOletuksin(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                             const QString &muodot, const QString &eiKaytossa, int fonttikoko, const QString &fontti,
                             bool eiViestia, bool vaaka)
{
    QString l = leveydet;
    QString m = muodot;
    se_RsPaperilleOletuksin(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, l, m, eiKaytossa, fonttikoko, fontti,
                            eiViestia, vaaka);
}

}  // namespace VareZevYht2
