/*
 * Prints the rows of a recordset into a print job that is already open. Empty width and format
 * lists are filled first, since the heading and the parsed columns both read them; then comes a
 * heading if the page is fresh, and the rows, with a footer, new page and heading when another row
 * would not fit. For a few format codes solu makes the cell text itself, and it leaves the rest to
 * fe_SolunArvo.
 */
#include "reports/report_chunk.h"

#include "foundation/error_reporter.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/printer/errors.h"
#include "platform/printer/printers.h"
#include "reports/report_columns.h"
#include "reports/report_furniture.h"

#include <cmath>

namespace VareZevYht2 {

namespace {

// "##############0.00######": at least two decimals, at most eight, decimal comma.
QString vahintaanKaksiDesimaalia(double arvo)
{
    QString t = QString::number(arvo, 'f', 8);
    // 2.5 starts as "2.50000000" and ends as "2,50"; 1.234 ends as "1,234".
    while (t.endsWith(u'0') && t.indexOf(u'.') >= 0 && t.size() - t.indexOf(u'.') > 3)
        t.chop(1);
    // A tiny negative such as -0.000000001 has become "-0.00" here and loses its sign.
    if (t.startsWith(u'-') && t.toDouble() == 0)
        t.remove(0, 1);
    return t.replace(u'.', u',');
}

struct JatkoSolu {
    QString teksti;
    bool oikealle = false;
};

JatkoSolu solu(const QVariant &arvo, const QString &muoto)
{
    if (!arvo.isValid() || arvo.isNull())
        return {};
    // These two keep up to eight decimals here, where fe_SolunArvo rounds to two; code "2" below
    // gives exactly two.
    if (muoto == QStringLiteral("0.00") || muoto == QStringLiteral("r"))
        return {vahintaanKaksiDesimaalia(arvo.toDouble()), true};
    if (muoto == QStringLiteral("2"))
        return {QString::number(arvo.toDouble(), 'f', 2).replace(u'.', u','), true};
    if (muoto == QStringLiteral("o"))
        return {arvo.toString(), true};
    const Solu s = fe_SolunArvo(arvo, muoto);
    return {s.teksti.toString(), fe_OikealleTasattava(muoto)};
}

}  // namespace

void se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa, int fonttikoko, const QString &fontti)
{
    Q_UNUSED(eiKaytossa);
    try {
        if (rs.RecordCount() == 0) {
            platform::forms::MsgBox(QStringLiteral("Ei tulostettavia rivejä."), platform::forms::vbInformation, otsikko);
            return;
        }
        printer::Printer &p = printer::current();
        p.setScaleMode(printer::ScaleMode::Centimeters);
        p.setFontName(fontti.isEmpty() ? QStringLiteral("Times New Roman") : fontti);
        p.setFontSize(fonttikoko < 1 ? 10 : fonttikoko);
        se_AsetaRaportinGeometria();
        const RaportinGeometria &g = raportinGeometria();
        const int kenttia = rs.Fields.Count();
        if (leveydet.isEmpty()) {
            // With a printable width of 19 and four fields: (19 - 1.5 - 0.3 - 0.4) / 4 = 4.2,
            // written as "4.20" for each column.
            const double w = (p.scaleWidth() - 1.5 - 0.3 - kenttia * 0.1) / kenttia;
            QStringList l;
            for (int i = 0; i < kenttia; ++i)
                l << vahintaanKaksiDesimaalia(w).replace(u',', u'.');
            leveydet = l.join(u';');
        }
        if (muodot.isEmpty())
            muodot = fe_OletusMuodot(rs);
        const Sarakkeet sarakkeet = fe_Sarakkeet(kenttia, leveydet, muodot);
        // The lowest position at which a whole row still fits above the bottom margin, worked out
        // at each call because it depends on the current font and geometry.
        auto alaraja = [&] { return p.scaleHeight() - g.alaMarginaali - fe_RivinKorkeus(); };
        auto otsake = [&] { se_RsPaperilleOtsikko(rs, otsikko, alaotsikko1, alaotsikko2, otsikot, leveydet, muodot); };

        if (p.currentY() == 0)
            otsake();
        // Lines the caller has already printed may leave no room for a row.
        if (p.currentY() > alaraja()) {
            se_RsPaperilleFooter();
            p.newPage();
            otsake();
        }
        rs.MoveFirst();
        while (!rs.Eof()) {
            double x = g.vasenMarginaali;
            const bool erotus = rs.Fields[0].Value().toString() == QStringLiteral("EROTUS");
            for (int i = 0; i < kenttia; ++i) {
                const double w = sarakkeet.leveys[i];
                // A column without width takes neither space nor gap, as in the heading, so the
                // two stay aligned.
                if (w <= 0)
                    continue;
                const JatkoSolu s = solu(rs.Fields[i].Value(), sarakkeet.muoto[i]);
                const double tw = p.textWidth(s.teksti);
                // Right alignment needs a text that fits: x 5, width 3 and text 1.2 start at 6.8.
                // A longer text starts at the left edge and loses its end.
                p.setCurrentX(s.oikealle && w >= tw ? x + w - tw : x);
                const bool lihava = p.fontBold();
                if (erotus && i == kenttia - 1)
                    p.setFontBold(true);
                se_TulostaSaraanMahtuen(s.teksti.isEmpty() ? QVariant() : QVariant(s.teksti), w);
                p.setFontBold(lihava);
                x += w + g.sarakevali;
            }
            rs.MoveNext();
            p.setCurrentY(p.currentY() + fe_Rivivali());
            if (p.currentY() > alaraja()) {
                se_RsPaperilleFooter();
                p.newPage();
                otsake();
            }
        }
        // Takes back the step made after the last row, so the caller must move down itself before
        // printing more.
        p.setCurrentY(p.currentY() - fe_Rivivali());
        return;
    } catch (const platform::VbError &e) {
        // Printer error 482 returns quietly: nothing is reported and the job is not ended here.
        if (e.number() == printer::err::PrinterError)
            return;
        setErr(e.number(), e.description());
    } catch (const std::exception &e) {
        setErr(detail::InternalError, QString::fromLocal8Bit(e.what()));
    }
    ignoreErrors([] { printer::current().endDoc(); });
    platform::forms::setMousePointer(platform::forms::vbDefault);
    detail::report({2045, QStringLiteral("euro"), QStringLiteral("se_RsPaperillePatka")}, Err().number,
                   Err().description);
}

}  // namespace VareZevYht2
