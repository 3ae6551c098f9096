/*
 * Draws what surrounds the rows of a report, and holds the one geometry that its callers share.
 * The functions hand the position on through the printer: cell printers stay on the line, while
 * rules and text lines move y, so the order of the calls decides where things land. Line steps are
 * measured from the font of the moment, so the scale and the font must be set first. The heading,
 * the footer, rules, text lines and cells run in kalusteenVirheet, and with nested calls the
 * innermost one reports an error other than 482.
 */
#include "report_engine/report_furniture.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "report_engine/print_start.h"
#include "report_engine/report_columns.h"
#include "report_engine/report_errors.h"

#include <type_traits>
#include <utility>

namespace VareZevYht2 {

namespace {

const QString kEuro = QStringLiteral("euro");

// Shared by both cell printers, which differ in the currency rewrite and in the place they report.
void tulostaMahtuen(const QVariant &arvo, double leveys)
{
    if (onNull(arvo))
        return;
    printer::current().print(fe_LeveyteenMahtuva(arvo.toString(), leveys), true);
}

}  // namespace

RaportinGeometria &raportinGeometria()
{
    // One object serves the whole program, so a reference taken at the start of a report also
    // shows later changes.
    static RaportinGeometria g;
    return g;
}

// Assigns into the existing object, so references already held stay valid. The values come from
// the member defaults of RaportinGeometria.
void se_AsetaRaportinGeometria() { raportinGeometria() = RaportinGeometria{}; }

void se_AsetaRaportinFontti(int fonttikoko, const QString &fontti)
{
    printer::Printer &p = printer::current();
    p.setFontName(fontti.isEmpty() ? QStringLiteral("Times New Roman") : fontti);
    p.setFontSize(fonttikoko < 1 ? 10 : fonttikoko);
    se_AsetaRaportinGeometria();
}

void se_AsetaRaportinTulostin(int fonttikoko, const QString &fontti)
{
    printer::Printer &p = printer::current();
    // Column widths and margins are in centimetres and are compared directly with text widths and
    // the page size, so this scale must be set before anything is measured.
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontTransparent(false);
    se_AsetaRaportinFontti(fonttikoko, fontti);
}

double fe_Tulostusleveys() { return printer::current().scaleWidth(); }

double fe_RivinKorkeus() { return printer::current().textHeight(QStringLiteral("dq")); }
// Measured anew at each call: a line height of 0.4 gives a step of 0.44, and a larger font at once
// gives a larger step.
double fe_Rivivali() { return raportinGeometria().rivivalikerroin * fe_RivinKorkeus(); }

QString fe_LeveyteenMahtuva(const QString &teksti, double leveys)
{
    printer::Printer &p = printer::current();
    if (p.textWidth(teksti) <= leveys)
        return teksti;
    // The characters are dropped from the end one at a time until the text fits; the widths of
    // the beginnings grow with their length, so the longest that fits is found by halving.
    qsizetype mahtuu = 0;
    // The first mahtuu characters count as fitting, and the first eiMahdu are known to be too
    // wide. With 10 characters of which 6 fit, the tries are 5 (fits), 7 (too wide) and 6 (fits);
    // the bounds are then 6 and 7, and 6 characters are returned. If not even one fits, the result
    // is empty.
    qsizetype eiMahdu = teksti.size();
    while (eiMahdu - mahtuu > 1) {
        const qsizetype keski = (mahtuu + eiMahdu) / 2;
        if (p.textWidth(teksti.left(keski)) <= leveys)
            mahtuu = keski;
        else
            eiMahdu = keski;
    }
    return teksti.left(mahtuu);
}

void tulostaPaivaJaOtsikko(const QString &otsikko)
{
    printer::Printer &p = printer::current();
    const QString tulpvm = fe_TulostusasetustenKansio() + QStringLiteral("tulpvm.oma");
    // Only the exact text "0" turns the date off. The printed date is the text kept in the
    // settings file, not the clock's date.
    if (fe_LueIni(tulpvm, QString(), QStringLiteral("chkTulostetaan")) != QStringLiteral("0")) {
        const QString paiva = fe_LueIni(tulpvm, QString(), QStringLiteral("txtTulostuspaiva"));
        // The date ends at 19 cm whatever the page width: a text 1.8 wide starts at 17.2.
        p.setCurrentX(19 - p.textWidth(paiva));
        p.print(paiva, true);
    }

    // An absolute height puts the title in the same place with or without the date.
    p.setCurrentY(1.0);
    tulostaOtsikkorivi(otsikko, 14, true);
}

void tulostaYritysJaAlaotsikot(const QString &alaotsikko1, const QString &alaotsikko2)
{
    printer::Printer &p = printer::current();
    p.print();
    se_Print(QmvAloitus::gYrityksenNimi);
    p.print();
    if (!alaotsikko1.isEmpty())
        se_Print(alaotsikko1);
    if (!alaotsikko2.isEmpty())
        se_Print(alaotsikko2);
    // PaperilleViiva first steps one line down, but the position is already below the last line.
    // Taking that step back leaves the rule 0.1 cm below the current position instead of a whole
    // line lower.
    p.setCurrentY(p.currentY() - fe_Rivivali() + 0.1);
    PaperilleViiva(raportinGeometria().vasenMarginaali);
}

void tulostaOtsikkorivi(const QString &otsikko, double koko, bool lihavana)
{
    printer::Printer &p = printer::current();
    // Later line steps are measured from the printer's font, so the report's own size must be back
    // before anything follows the title.
    const double vanhaKoko = p.fontSize();
    const bool lihava = p.fontBold();
    p.setCurrentX(raportinGeometria().vasenMarginaali);
    if (lihavana)
        p.setFontBold(true);
    p.setFontSize(koko);
    p.print(otsikko);
    p.setFontSize(vanhaKoko);
    p.setFontBold(lihava);
}

void se_TulostaOtsakerivi(int sarakkeita, const QString &leveydet, const QString &muodot,
                          const std::function<QString(int)> &otsake)
{
    const RaportinGeometria &g = raportinGeometria();
    printer::Printer &p = printer::current();
    double x = g.vasenMarginaali;
    for (int i = 0; i < sarakkeita; ++i) {
        // The columns advance by the same widths and gaps as in the row loops, which keeps each
        // caption above its cells.
        const double w = fe_SarakkeenLeveys(leveydet, i);
        if (w <= 0)
            continue;
        const QString teksti = otsake(i);
        if (fe_OikealleTasattava(fe_SarakkeenMuoto(muodot, i)) && w >= p.textWidth(teksti))
            p.setCurrentX(x + w - p.textWidth(teksti));
        else
            p.setCurrentX(x);
        // Captions go through the currency rewrite too: with a currency other than "mk", "Hinta
        // mk" is printed as "Hinta €".
        se_se_TulostaSaraanMahtuen(teksti, w);
        x += w + g.sarakevali;
    }
}

void se_TilaaSummille(const std::function<void()> &sivunOtsikko)
{
    printer::Printer &p = printer::current();
    const RaportinGeometria &g = raportinGeometria();
    // The two lines are for the rule and the sums. On a page 29.7 high with a line height of 0.4
    // the limit is 26.4.
    if (p.currentY() > p.scaleHeight() - g.alaMarginaali - 2 * fe_RivinKorkeus()) {
        se_RsPaperilleFooter();
        p.newPage();
        // The headings of se_RsPaperilleOtsikko and se_RsOmaPaperilleOtsikko end in a rule of
        // their own, so none is drawn in this branch.
        sivunOtsikko();
    } else {
        // The last row has already stepped down and PaperilleViiva steps down again; without going
        // back there would be an empty line above the rule.
        p.setCurrentY(p.currentY() - fe_Rivivali());
        PaperilleViiva(g.vasenMarginaali);
    }
}

void se_TulostaSummarivi(const std::vector<double> &summat, const std::vector<double> &leveydet,
                         const QStringList &muodot, bool leikataan)
{
    printer::Printer &p = printer::current();
    const RaportinGeometria &g = raportinGeometria();
    double x = g.vasenMarginaali;
    // The widths set the number of columns, so the sums and the formats must have at least as many
    // entries.
    for (size_t i = 0; i < leveydet.size(); ++i) {
        const double w = leveydet[i];
        if (w <= 0)
            continue;
        const QString summa = fe_SummanTeksti(summat[i], muodot[int(i)]);
        // A column with an empty sum text prints nothing, but x still moves past it so that later
        // sums stay under their columns.
        if (!summa.isEmpty()) {
            const double tw = p.textWidth(summa);
            if (!leikataan) {
                // The right edge is kept even when the sum is too wide: 2.5 cm of text in a 2 cm
                // column at 4.6 starts at 4.1.
                p.setCurrentX(x + w - tw);
                p.print(summa, true);
            } else {
                p.setCurrentX(w >= tw ? x + w - tw : x);
                se_se_TulostaSaraanMahtuen(summa, w);
            }
        }
        x += w + g.sarakevali;
    }
}

void se_RsPaperilleOtsikko(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                           const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                           const QString &muodot)
{
    kalusteenVirheet({2031, kEuro, QStringLiteral("se_RsPaperilleOtsikko")}, true, [&] {
        // Runs for each page, so a geometry changed during a report lasts only until its next
        // heading.
        se_AsetaRaportinGeometria();
        const RaportinGeometria &g = raportinGeometria();
        tulostaPaivaJaOtsikko(otsikko);
        tulostaYritysJaAlaotsikot(alaotsikko1, alaotsikko2);

        se_TulostaOtsakerivi(rs.Fields.Count(), leveydet, muodot,
                             [&](int i) { return fe_SarakkeenOtsikko(rs, otsikot, i); });
        PaperilleViiva(g.vasenMarginaali);
    });
}

void se_RsPaperilleFooter()
{
    kalusteenVirheet({2030, kEuro, QStringLiteral("se_RsPaperilleFooter")}, true, [&] {
        printer::Printer &p = printer::current();
        const RaportinGeometria &g = raportinGeometria();
        // Only the size is remembered. Bold, italic, underline and strikethrough are all off after
        // the footer.
        const double koko = p.fontSize();
        p.setFontSize(14);
        p.setFontBold(false);
        p.setFontItalic(true);
        p.setFontUnderline(false);
        p.setFontStrikethru(false);
        const double y = p.scaleHeight() - g.alaMarginaali;
        p.line(g.vasenMarginaali, y, p.scaleWidth(), y);
        p.print();
        p.print();
        const QString sivu = QStringLiteral("Sivu ") + QString::number(p.page());
        // The width must be measured in the footer's own font, which is why this comes after the
        // font settings. On a page 21 wide, a text 2 wide starts at 9.5.
        p.setCurrentX((p.scaleWidth() - p.textWidth(sivu)) / 2);
        p.print(sivu);
        p.setFontItalic(false);
        p.setFontSize(koko);
    });
}

void PaperilleViiva(double x, std::optional<double> pituus)
{
    kalusteenVirheet({2033, kEuro, QStringLiteral("PaperilleViiva")}, true, [&] {
        printer::Printer &p = printer::current();
        // From y = 5.0 with a line height of 0.4 the rule is drawn at 5.44, and printing goes on
        // at 5.52.
        const double y = p.currentY() + fe_Rivivali();
        p.line(x, y, pituus ? x + *pituus : p.scaleWidth(), y);
        p.setCurrentY(y + 0.2 * fe_RivinKorkeus());
    });
}

void se_Print(const QString &teksti)
{
    kalusteenVirheet({2039, kEuro, QStringLiteral("se_Print")}, true, [&] {
        printer::Printer &p = printer::current();
        p.setCurrentX(raportinGeometria().vasenMarginaali);
        p.print(teksti, true);
        // The print above stays on the line, so this step alone sets the spacing. An empty text
        // therefore gives a blank line, which se_RsPaperille uses before its closing lines.
        p.setCurrentY(p.currentY() + fe_Rivivali());
    });
}

void se_se_TulostaSaraanMahtuen(const QVariant &arvo, double leveys)
{
    const QString arvoteksti = onNull(arvo) ? QString() : arvo.toString();
    const auto paikka = [&] {
        return Paikka(304, QStringLiteral("euro:se_se_TulostaSaraanMahtuen"),
                      QStringLiteral("arvo=") + arvoteksti + QStringLiteral(",leveys=") + QString::number(leveys));
    };
    kalusteenVirheet(paikka, true, [&] {
        QVariant tulostettava = arvo;
        // The first " mk" decides, and all that follows it is dropped: "12,50 mk/kg" becomes
        // "12,50 €". The rewrite comes before the cutting, so that the width is measured from the
        // text that is printed.
        if (QmvAloitus::gRahayksikko != QStringLiteral("mk") && !onNull(arvo)) {
            const qsizetype mk = arvoteksti.indexOf(QStringLiteral(" mk"));
            if (mk >= 0)
                tulostettava = arvoteksti.left(mk) + QStringLiteral(" €");
        }
        tulostaMahtuen(tulostettava, leveys);
    });
}

void se_TulostaSaraanMahtuen(const QVariant &arvo, double leveys)
{
    const auto paikka = [&] {
        const QString arvoteksti = onNull(arvo) ? QString() : arvo.toString();
        return Paikka(304, QStringLiteral("KoRsTulosta:se_TulostaSaraanMahtuen"),
                      QStringLiteral("arvo=") + arvoteksti + QStringLiteral(",leveys=") + QString::number(leveys));
    };
    kalusteenVirheet(paikka, true, [&] { tulostaMahtuen(arvo, leveys); });
}

}  // namespace VareZevYht2
