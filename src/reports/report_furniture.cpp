/*
 * Prints the fixed parts of a paper report (heading, footer, rules, texts cut to a width) on the
 * current printer and keeps the shared geometry that places them. The parts follow one another
 * through the printer's current position and font, so what one leaves behind matters to the next.
 * Most of the printing functions run inside kalusteenVirheet, which deals with their errors on the
 * spot. The heading resets the geometry, so a caller's changes to it do not outlast a page change.
 */
#include "reports/report_furniture.h"

#include "company/globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/settings_files.h"
#include "platform/core/VbError.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "reports/print_start.h"
#include "reports/report_columns.h"

#include <type_traits>
#include <utility>

namespace VareZevYht2 {

namespace {

const QString kEuro = QStringLiteral("euro");

// The furniture's own error handling: any error but the printer's 482 ends the job and is
// reported from here (at the place `paikka` gives), and the caller goes on; 482 goes on to the
// report that called. The place is worked out only for a report: a cell of a long report is cheap.
template <class P, class F>
    requires std::is_invocable_r_v<Paikka, P>
void kalusteenVirheet(P &&paikka, bool lopetaTyo, F &&body)
{
    int numero = 0;
    QString kuvaus;
    try {
        body();
        return;
    } catch (const platform::VbError &e) {
        // 482 must leave with the job untouched, so that the calling report decides its fate;
        // raportinVirheet discards the job on it.
        if (e.number() == printer::err::PrinterError)
            throw;
        numero = e.number();
        kuvaus = e.description();
    } catch (const std::exception &e) {
        numero = detail::InternalError;
        kuvaus = QString::fromLocal8Bit(e.what());
    }
    // An error while ending the job is ignored so that it does not hide the first.
    if (lopetaTyo)
        ignoreErrors([] { printer::current().endDoc(); });
    platform::forms::setMousePointer(platform::forms::vbDefault);
    setErr(numero, kuvaus);
    detail::report(paikka(), numero, kuvaus);
}

// For a place given as a braced list, from which the first template cannot deduce its type.
template <class F>
void kalusteenVirheet(const Paikka &paikka, bool lopetaTyo, F &&body)
{
    kalusteenVirheet([&] { return paikka; }, lopetaTyo, std::forward<F>(body));
}

void tulostaMahtuen(const QVariant &arvo, double leveys)
{
    if (onNull(arvo))
        return;
    printer::current().print(fe_LeveyteenMahtuva(arvo.toString(), leveys), true);
}

}  // namespace

RaportinGeometria &raportinGeometria()
{
    static RaportinGeometria g;
    return g;
}

// Assigns into the same object, so references taken earlier from raportinGeometria stay valid and
// see the defaults.
void se_AsetaRaportinGeometria() { raportinGeometria() = RaportinGeometria{}; }

// Depends on the printer's current font and scale, so the height must be asked again after a font
// change.
double fe_RivinKorkeus() { return printer::current().textHeight(QStringLiteral("dq")); }
double fe_Rivivali() { return raportinGeometria().rivivalikerroin * fe_RivinKorkeus(); }

QString fe_LeveyteenMahtuva(const QString &teksti, double leveys)
{
    printer::Printer &p = printer::current();
    if (p.textWidth(teksti) <= leveys)
        return teksti;
    // The characters are dropped from the end one at a time until the text fits; the widths of
    // the beginnings grow with their length, so the longest that fits is found by halving.
    qsizetype mahtuu = 0;
    // The first mahtuu characters are taken to fit, the first eiMahdu do not. With ten characters
    // of which six fit, 5 fits, 7 does not, 6 fits, and the loop stops with 6 and 7. If not even
    // one fits, the result is empty.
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
    const RaportinGeometria &g = raportinGeometria();
    printer::Printer &p = printer::current();
    const QString tulpvm = fe_TulostusasetustenKansio() + QStringLiteral("tulpvm.oma");
    // Any value but "0", an empty one too, prints the date.
    if (fe_LueIni(tulpvm, QString(), QStringLiteral("chkTulostetaan")) != QStringLiteral("0")) {
        const QString paiva = fe_LueIni(tulpvm, QString(), QStringLiteral("txtTulostuspaiva"));
        // The date ends at 19: a text 2 wide starts at 17. It is measured and printed before the
        // font changes for the title.
        p.setCurrentX(19 - p.textWidth(paiva));
        p.print(paiva, true);
    }

    // Saved because the lines that follow are printed in the report's own font.
    const double koko = p.fontSize();
    const bool lihava = p.fontBold();
    p.setCurrentY(1.0);
    p.setCurrentX(g.vasenMarginaali);
    p.setFontBold(true);
    p.setFontSize(14);
    p.print(otsikko);
    p.setFontSize(koko);
    p.setFontBold(lihava);
}

void se_RsPaperilleOtsikko(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                           const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                           const QString &muodot)
{
    // A failure inside se_Print or PaperilleViiva is handled there first, and unless it is 482 the
    // heading goes on with its next step.
    kalusteenVirheet({2031, kEuro, QStringLiteral("se_RsPaperilleOtsikko")}, true, [&] {
        se_AsetaRaportinGeometria();
        const RaportinGeometria &g = raportinGeometria();
        printer::Printer &p = printer::current();

        tulostaPaivaJaOtsikko(otsikko);

        p.print();
        se_Print(QmvAloitus::gYrityksenNimi);
        p.print();
        if (!alaotsikko1.isEmpty())
            se_Print(alaotsikko1);
        if (!alaotsikko2.isEmpty())
            se_Print(alaotsikko2);

        // PaperilleViiva moves down one line spacing before drawing; stepping back first puts the
        // rule just 0.1 below the position reached.
        p.setCurrentY(p.currentY() - fe_Rivivali() + 0.1);
        PaperilleViiva(g.vasenMarginaali);

        double x = g.vasenMarginaali;
        for (int i = 0; i < rs.Fields.Count(); ++i) {
            const double w = fe_SarakkeenLeveys(leveydet, i);
            // Must skip and advance just as the row loop of se_RsPaperillePatka does, or headings
            // would drift from their columns.
            if (w <= 0)
                continue;
            const QString otsake = fe_SarakkeenOtsikko(rs, otsikot, i);
            if (fe_OikealleTasattava(fe_SarakkeenMuoto(muodot, i)) && w >= p.textWidth(otsake))
                p.setCurrentX(x + w - p.textWidth(otsake));
            else
                p.setCurrentX(x);
            se_se_TulostaSaraanMahtuen(otsake, w);
            x += w + g.sarakevali;
        }
        PaperilleViiva(g.vasenMarginaali);
    });
}

void se_RsPaperilleFooter()
{
    kalusteenVirheet({2030, kEuro, QStringLiteral("se_RsPaperilleFooter")}, true, [&] {
        printer::Printer &p = printer::current();
        const RaportinGeometria &g = raportinGeometria();
        // Only the size is put back; bold, italic, underline and strikethrough are left off for
        // whatever is printed next.
        const double koko = p.fontSize();
        p.setFontSize(14);
        p.setFontBold(false);
        p.setFontItalic(true);
        p.setFontUnderline(false);
        p.setFontStrikethru(false);
        // se_RsPaperillePatka subtracts a row height from this same level for its limit, so its
        // rows end above the rule.
        const double y = p.scaleHeight() - g.alaMarginaali;
        p.line(g.vasenMarginaali, y, p.scaleWidth(), y);
        p.print();
        p.print();
        const QString sivu = QStringLiteral("Sivu ") + QString::number(p.page());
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
        // From position 5 with spacing 0.5 and row height 0.4, the rule is drawn at 5.5 and
        // printing goes on at 5.58. Without a length it reaches the right edge.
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
        if (QmvAloitus::gRahayksikko != QStringLiteral("mk") && !onNull(arvo)) {
            // Cuts from the first " mk" on, so "12,50 mk/kpl" becomes "12,50 €". Done before
            // fitting, because the width must be measured on the text that is printed.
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
    // Unlike se_se_TulostaSaraanMahtuen, this leaves a currency text as it is.
    kalusteenVirheet(paikka, true, [&] { tulostaMahtuen(arvo, leveys); });
}

}  // namespace VareZevYht2
