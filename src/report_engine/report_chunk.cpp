/*
 * Prints the rows of a recordset as part of a larger print job, in two forms that share one row
 * loop. Each form fills empty width and format lists, parses them once, and gives the loop a page
 * break lambda that prints footer, new page and its own heading. The loop formats a cell, aligns
 * it, prints it and moves the position on, while collecting column sums. The continued body drops
 * those sums and steps back to its last row; the titled group prints them and leaves a gap.
 */
#include "report_engine/report_chunk.h"

#include "foundation/number_text.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/printer/printers.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_errors.h"
#include "report_engine/report_furniture.h"

#include <functional>
#include <vector>

namespace VareZevYht2 {

namespace {

// Shared by both forms, so their errors are reported under the same place.
const Paikka kPatkanPaikka{2045, QStringLiteral("euro"), QStringLiteral("se_RsPaperillePatka")};

// "##############0.00######": at least two decimals, at most eight, decimal comma.
QString vahintaanKaksiDesimaalia(double arvo)
{
    // Zeros are cut while more than two decimals remain: 12.5 goes from "12.50000000" to "12,50",
    // and 0.125 stays "0,125".
    QString t = QString::number(arvo, 'f', 8);
    while (t.endsWith(u'0') && t.indexOf(u'.') >= 0 && t.size() - t.indexOf(u'.') > 3)
        t.chop(1);
    // A tiny negative value has become "-0.00" by now; the sign is dropped so that zero never
    // prints with a minus.
    if (t.startsWith(u'-') && t.toDouble() == 0)
        t.remove(0, 1);
    return t.replace(u'.', u',');
}

// Jatko is the continued body and Ryhma the titled group; the choice affects just how a cell is
// formatted.
enum class Patka { Jatko, Ryhma };

struct PatkanSolu {
    Solu solu;
    bool oikealle = false;
};

// The continued body prints "0.00" and "r" with all their decimals and "2" with two, right-aligned;
// the titled group prints them as the paper report does ("2" as ordinary text). Codes that are not
// numbers give the value's ordinary text.
PatkanSolu patkanSolu(const QVariant &arvo, const QString &muoto, Patka laji)
{
    // Null gives an empty, left-aligned cell that adds nothing to the sums.
    if (onNull(arvo))
        return {};
    if (laji == Patka::Jatko) {
        // These cells are built from the text alone, so `summattava` stays false and they are not
        // summed.
        if (muoto == QStringLiteral("0.00") || muoto == QStringLiteral("r"))
            return {{vahintaanKaksiDesimaalia(arvo.toDouble())}, true};
        if (muoto == QStringLiteral("2"))
            return {{pyoristettyTeksti(arvo.toDouble(), 2)}, true};
    } else if (muoto == QStringLiteral("2")) {
        return {fe_SolunArvo(arvo, QStringLiteral("v"), true), false};
    }
    return {fe_SolunArvo(arvo, muoto, true), fe_OikealleTasattava(muoto)};
}

// Prints every row from the first: one line step after each, and `sivunvaihto` when the position
// is then below the bottom limit. Adds the summed cells into `summat`.
void tulostaPatkanRivit(platform::dao::Recordset &rs, const Sarakkeet &sarakkeet, Patka laji, std::vector<double> &summat,
                  const std::function<void()> &sivunvaihto)
{
    // Needs a recordset with at least one row, which both callers check, and one entry per field
    // in `summat`.
    printer::Printer &p = printer::current();
    const RaportinGeometria &g = raportinGeometria();
    const int kenttia = int(sarakkeet.leveys.size());
    for (rs.MoveFirst(); !rs.Eof();) {
        double x = g.vasenMarginaali;
        // Read from field 0 itself, so the mark works even when that column is hidden.
        const bool erotus = rs.Fields[0].Value().toString() == QStringLiteral("EROTUS");
        for (int i = 0; i < kenttia; ++i) {
            const double w = sarakkeet.leveys[i];
            // A hidden column is skipped before `x` moves, so it takes neither width nor gap, and
            // its values are not summed.
            if (w <= 0)
                continue;
            const PatkanSolu s = patkanSolu(rs.Fields[i].Value(), sarakkeet.muoto[i], laji);
            if (s.solu.summattava)
                summat[i] += s.solu.summaan;
            const QString teksti = s.solu.teksti.toString();
            const double tw = p.textWidth(teksti);
            // With x = 5, a width of 2 and a text of 1.2 the cell starts at 5.8. A text wider than
            // its column starts at the left edge instead, so that it does not run back into the
            // column before.
            p.setCurrentX(s.oikealle && w >= tw ? x + w - tw : x);
            // The font's own weight is saved and put back after each cell, so the bold of one
            // difference row does not spread to later cells.
            const bool lihava = p.fontBold();
            if (erotus && i == kenttia - 1)
                p.setFontBold(true);
            se_TulostaSaraanMahtuen(s.solu.teksti, w);
            p.setFontBold(lihava);
            x += w + g.sarakevali;
        }
        rs.MoveNext();
        p.setCurrentY(p.currentY() + fe_Rivivali());
        // The limit leaves room for one more row above the bottom margin: height 29.7, margin 1.5
        // and row height 0.5 give 27.7. The test also runs after the last row.
        if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus())
            sivunvaihto();
    }
}

}  // namespace

bool se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa, int fonttikoko, const QString &fontti)
{
    Q_UNUSED(eiKaytossa);
    return raportinVirheetOnnistui(kPatkanPaikka, [&] {
        // The return leaves just the lambda, before the printer has been touched.
        if (rs.RecordCount() == 0) {
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), platform::forms::vbInformation, otsikko);
            return;
        }
        printer::Printer &p = printer::current();
        // Margins, column widths and the gaps between columns are in centimetres, so the scale
        // must be set before anything is measured.
        p.setScaleMode(printer::ScaleMode::Centimeters);
        se_AsetaRaportinFontti(fonttikoko, fontti);
        const RaportinGeometria &g = raportinGeometria();
        const int kenttia = rs.Fields.Count();
        if (leveydet.isEmpty()) {
            // On a page 21 cm wide with 4 fields this is (21 - 1.5 - 0.3 - 0.4) / 4 = 4.7, written
            // "4.70". The list goes back through the reference, so a caller that passes it again
            // gets the same columns.
            const double w = (p.scaleWidth() - 1.5 - 0.3 - kenttia * 0.1) / kenttia;
            QStringList l;
            for (int i = 0; i < kenttia; ++i)
                l << vahintaanKaksiDesimaalia(w).replace(u',', u'.');
            leveydet = l.join(u';');
        }
        if (muodot.isEmpty())
            muodot = fe_OletusMuodot(rs);
        const Sarakkeet sarakkeet = fe_Sarakkeet(kenttia, leveydet, muodot);
        auto otsake = [&] { se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot); };
        auto sivunvaihto = [&] {
            se_RsPaperilleFooter();
            p.newPage();
            otsake();
        };

        // A position other than 0 means that the caller has already printed on this page, and the
        // rows go on below that.
        if (p.currentY() == 0)
            otsake();
        if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus())
            sivunvaihto();
        // The shared row loop requires the vector; the sums are not used afterwards.
        std::vector<double> summat(kenttia, 0.0);
        tulostaPatkanRivit(rs, sarakkeet, Patka::Jatko, summat, sivunvaihto);
        // Takes back the step made after the last row, so the caller decides how far below it to
        // go on.
        p.setCurrentY(p.currentY() - fe_Rivivali());
    });
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

using namespace VareZevYht2;

// Has the same name and parameters as the routine in VareZevYht2, so the namespace alone decides
// which form a caller gets.
bool se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa, int fonttikoko, const QString &fontti)
{
    return raportinVirheetOnnistui(kPatkanPaikka, [&] {
        if (rs.RecordCount() == 0)
            return;
        printer::Printer &p = printer::current();
        se_AsetaRaportinFontti(fonttikoko, fontti);
        const RaportinGeometria &g = raportinGeometria();
        const int kenttia = rs.Fields.Count();
        se_TaytaTyhjatListat(rs, leveydet, muodot, fe_Tulostusleveys);
        const Sarakkeet sarakkeet = fe_Sarakkeet(kenttia, leveydet, muodot);
        auto ryhmanOtsake = [&] {
            se_RsPaperilleOtsikkoQcr(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot, eiKaytossa,
                                     fonttikoko, fontti);
        };
        auto sivunvaihto = [&] {
            se_RsPaperilleFooter();
            p.newPage();
            // The group heading prints wherever the position is, so the top of the new page must
            // be set first.
            p.setCurrentY(1.0);
            ryhmanOtsake();
        };

        // Unlike the continued body, a group gets its heading at any position. If no row fits
        // below it, the page break prints the heading again on the next page.
        ryhmanOtsake();
        if (p.currentY() > p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus())
            sivunvaihto();
        std::vector<double> summat(kenttia, 0.0);
        tulostaPatkanRivit(rs, sarakkeet, Patka::Ryhma, summat, sivunvaihto);
        // The lambda passed here prints the full page heading, not the group heading used for
        // breaks between rows.
        se_TilaaSummille(
            [&] { se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot); });
        se_TulostaSummarivi(summat, sarakkeet.leveys, sarakkeet.muoto, true);
        p.setCurrentY(p.currentY() + 2 * fe_Rivivali());
    });
}

void se_RsPaperilleOtsikkoQcr(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                              const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                              const QString &muodot, const QString &eiKaytossa, int fonttikoko, const QString &fontti)
{
    Q_UNUSED(eiKaytossa);
    Q_UNUSED(fonttikoko);
    Q_UNUSED(fontti);
    kalusteenVirheet({20311, QStringLiteral("euro"), QStringLiteral("se_RsPaperilleOtsikkoQcr")}, true, [&] {
        printer::Printer &p = printer::current();
        const double vasen = raportinGeometria().vasenMarginaali;
        tulostaOtsikkorivi(otsikko, 12, false);
        if (!alaotsikko1.isEmpty())
            se_Print(alaotsikko1);
        if (!alaotsikko2.isEmpty())
            se_Print(alaotsikko2);
        p.setCurrentY(p.currentY() - fe_Rivivali() + 0.1);
        PaperilleViiva(vasen);
        // Captions come from the list or the field names and never from row data, so the heading
        // can be repeated in the middle of the rows without moving the recordset.
        se_TulostaOtsakerivi(rs.Fields.Count(), leveydet, muodot,
                             [&](int i) { return fe_SarakkeenOtsikko(rs, otsikot, i); });
        PaperilleViiva(vasen);
    });
}

}  // namespace VareZevYhteinen
