/*
 * Prints a report whose columns are picked by field name, with the name, caption, width and format
 * of a column at the same position in four lists. The names are turned into field indexes once,
 * then the rows are walked once while the sums are gathered, and the shared page furniture draws
 * the rest. The page limit gTulosteenSivuraja is read during the run and set to 0 when the call
 * ends, so it holds for one report only.
 */
#include "report_engine/report_own_layout.h"

#include "platform/dao/Recordset.h"
#include "platform/printer/printers.h"
#include "report_engine/print_globals.h"
#include "report_engine/print_start.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_errors.h"
#include "report_engine/report_furniture.h"

#include <array>
#include <vector>

namespace VareZevYht2 {

namespace {

// The number of column slots walked in headings, rows and sums alike; a slot without width is
// skipped.
constexpr int kOmiaSarakkeita = 10;
constexpr int kTestitulosteenRivit = 17;

// The position of the field of that name in the rows, ignoring case; -1 for none.
int kentanIndeksi(const platform::dao::Recordset &rs, const QString &nimi)
{
    // Only the wanted name is trimmed, and the first matching field is used.
    const QString haettava = nimi.trimmed();
    if (haettava.isEmpty())
        return -1;
    for (int i = 0; i < rs.Fields.Count(); ++i) {
        if (rs.Fields[i].Name().compare(haettava, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace

void se_RsOmaPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                       const QString &alaotsikko2, const QString &kentat, const QString &otsikot,
                       const QString &leveydet, const QString &muodot, const QString &testimerkki,
                       int fonttikoko, const QString &fontti)
{
    // The destructor runs on each way out, including an empty result and a reported failure.
    // Without it the next report would be cut at this one's limit.
    struct SivurajaPois {
        ~SivurajaPois() { gTulosteenSivuraja = 0; }
    } sivurajaPois;
    raportinVirheet({2041, QStringLiteral("euro"), QStringLiteral("se_RsOmaPaperille")}, [&] {
        if (rs.RecordCount() == 0) {
            se_EiTulostettaviaRiveja(otsikko);
            return;
        }
        if (!fe_AloitaTulostus())
            return;

        printer::Printer &p = printer::current();
        se_AsetaRaportinTulostin(fonttikoko, fontti);
        const RaportinGeometria &g = raportinGeometria();
        // Generated lists go into these copies and do not reach the caller.
        QString l = leveydet;
        QString m = muodot;
        se_TaytaTyhjatListat(rs, l, m, fe_Tulostusleveys);
        // Used for the first page, the pages after it and a page opened for the sums, so all of
        // them get the same filled lists.
        auto otsake = [&] {
            se_RsOmaPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, l, m, testimerkki, fonttikoko,
                                     fontti);
        };
        otsake();

        const Sarakkeet sarakkeet = fe_Sarakkeet(kOmiaSarakkeita, l, m);
        std::array<int, kOmiaSarakkeita> kentta{};
        // A name that is not found stays as -1 and does not stop the report.
        for (int i = 0; i < kOmiaSarakkeita; ++i)
            kentta[i] = kentanIndeksi(rs, fe_ListanPala(kentat, i));
        std::vector<double> summat(kOmiaSarakkeita, 0.0);
        const bool testituloste = testimerkki == kTestituloste;

        int riveja = 0;
        for (rs.MoveFirst(); !rs.Eof();) {
            ++riveja;
            double x = g.vasenMarginaali;
            for (int i = 0; i < kOmiaSarakkeita; ++i) {
                const double w = sarakkeet.leveys[i];
                if (w <= 0)
                    continue;
                // A column whose field was not found is left blank and adds nothing to its sum.
                // Its width is still passed over below, so the columns after it stay under their
                // captions.
                if (kentta[i] >= 0) {
                    const Solu solu = fe_SolunArvo(rs.Fields[kentta[i]].Value(), sarakkeet.muoto[i], true);
                    if (solu.summattava)
                        summat[i] += solu.summaan;
                    const double tw = p.textWidth(solu.teksti.toString());
                    // A text that fits is moved to the column's right edge: 0.8 wide in a 2 cm
                    // column at 4.6, it starts at 5.8.
                    p.setCurrentX(fe_OikealleTasattava(sarakkeet.muoto[i]) && w >= tw ? x + w - tw : x);
                    se_se_TulostaSaraanMahtuen(solu.teksti, w);
                }
                x += w + g.sarakevali;
            }
            rs.MoveNext();
            p.setCurrentY(p.currentY() + fe_Rivivali());
            // Checked before the page change, so the last test row does not open a new page by
            // itself. The sums still follow, over at most 17 rows, and se_TilaaSummille makes its
            // own check for space.
            if (testituloste && riveja >= kTestitulosteenRivit)
                break;
            if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus()) {
                se_RsPaperilleFooter();
                // The limit is compared with the printer's page number, and 0 means no limit. The
                // footer is already printed at this point, so the job can end at once.
                if (gTulosteenSivuraja > 0 && p.page() >= gTulosteenSivuraja) {
                    // The last allowed page is full: the report ends with its footer, without sums.
                    p.endDoc();
                    return;
                }
                p.newPage();
                otsake();
            }
        }

        // Also reached by the break of a test print, unlike the return at the page limit.
        se_TilaaSummille(otsake);
        se_TulostaSummarivi(summat, sarakkeet.leveys, sarakkeet.muoto, true);
        se_RsPaperilleFooter();
        p.endDoc();
    });
}

void se_RsOmaPaperilleOtsikko(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                              const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                              const QString &muodot, const QString &testimerkki, int fonttikoko, const QString &fontti)
{
    Q_UNUSED(rs);
    Q_UNUSED(testimerkki);
    Q_UNUSED(fonttikoko);
    Q_UNUSED(fontti);
    kalusteenVirheet({2042, QStringLiteral("euro"), QStringLiteral("se_RsOmaPaperilleOtsikko")}, true, [&] {
        // This heading prints no date, so it sets the title's height itself instead of going
        // through tulostaPaivaJaOtsikko.
        printer::current().setCurrentY(1.0);
        tulostaOtsikkorivi(otsikko, 14, true);
        tulostaYritysJaAlaotsikot(alaotsikko1, alaotsikko2);
        // Captions are taken by slot number from the list alone, so a column whose field was not
        // found still gets its caption.
        se_TulostaOtsakerivi(kOmiaSarakkeita, leveydet, muodot, [&](int i) { return fe_ListanPala(otsikot, i); });
        PaperilleViiva(raportinGeometria().vasenMarginaali);
    });
}

}  // namespace VareZevYht2
