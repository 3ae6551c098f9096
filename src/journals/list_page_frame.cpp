/*
 * Draws the parts of a printed list page on the current printer. A caller starts the job, prints
 * the heading, checks for a page break before each row and before the total, and finally ends the
 * job. The steps share no position argument: each continues from the printer's own current
 * position, so a caller must leave it where the next part belongs. The margins are one static
 * record shared by the lists.
 */
#include "journals/list_page_frame.h"

#include "foundation/session_globals.h"
#include "foundation/settings_files.h"
#include "platform/forms/gridformat.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "report_engine/list_printer.h"
#include "report_engine/print_start.h"

namespace LsTulosta {

namespace {

struct Listamarginaalit {
    double vasen = 1.0, oikea = 1.0, ala = 2.5;
};

Listamarginaalit &listanMarginaalit()
{
    // The defaults equal what AsetaMLEV sets, so margins read before a job starts are already
    // usable.
    static Listamarginaalit m;
    return m;
}

double listanRiviKorkeus()
{
    // Measured in the printer's current font and scale, so the result changes with the font size;
    // the sample has both an ascender and a descender.
    return printer::current().textHeight(QStringLiteral("dq"));
}

}  // namespace

void AsetaMLEV()
{
    listanMarginaalit() = Listamarginaalit{1.0, 1.0, 2.5};
}

double vasenMarginaali()
{
    return listanMarginaalit().vasen;
}

double alaMarginaali()
{
    return listanMarginaalit().ala;
}

bool aloitaLista()
{
    // When the print start declines, pointer, font and margins are untouched and there is no job
    // for lopetaLista to end.
    if (!VareZevYht2::fe_AloitaTulostus())
        return false;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    printer::Printer &p = printer::current();
    p.setScaleMode(printer::ScaleMode::Centimeters);
    p.setFontName(QStringLiteral("Times New Roman"));
    p.setFontSize(10);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.setFontTransparent(false);
    AsetaMLEV();
    return true;
}

void tulostaOtsikko(const QString &otsikko, const QList<Listasarake> &sarakkeet)
{
    printer::Printer &p = printer::current();
    p.setCurrentX(1.0);
    p.setCurrentY(1.0);
    p.print(QmvAloitus::gYrityksenNimi, true);
    const QString tulpvm = QmvAloitus::gTyoHakemisto + QStringLiteral("tulpvm.oma");
    // Just the exact text "0" suppresses the date; an empty setting still prints it.
    if (VareZevYht2::fe_LueIni(tulpvm, QString(), QStringLiteral("chkTulostetaan")) != QStringLiteral("0")) {
        const QString paiva = VareZevYht2::fe_LueIni(tulpvm, QString(), QStringLiteral("txtTulostuspaiva"));
        // Right-aligned at 19.0: a date 1.8 cm wide starts at 17.2.
        p.setCurrentX(19.0 - p.textWidth(paiva));
        p.print(paiva, true);
    }
    p.print();
    p.print();

    p.setFontSize(14);
    p.setFontBold(true);
    p.setCurrentX(1.0);
    p.print(otsikko);
    p.print();
    p.setFontSize(10);
    p.setFontBold(false);

    // Taken once and set again for each caption, so all captions and the rule start from the same
    // height.
    const double y = p.currentY();
    for (const Listasarake &s : sarakkeet) {
        p.setCurrentY(y);
        p.setCurrentX(s.oikealle ? s.x - p.textWidth(s.otsikko) : s.x);
        p.print(s.otsikko, true);
    }
    p.setCurrentY(y);
    KoRsTulosta::PiirraViiva(vasenMarginaali());
}

void sivunvaihtoTarvittaessa(const std::function<void()> &otsikko)
{
    printer::Printer &p = printer::current();
    // With a page height of 29.7 and a line height of 0.4 the limit is 29.7 - 2.5 - 0.6 = 26.6: a
    // row starting at 26.6 still fits, one at 26.7 goes to a new page.
    if (p.currentY() <= p.scaleHeight() - alaMarginaali() - 1.5 * listanRiviKorkeus())
        return;
    KoRsTulosta::TulostaFooter(vasenMarginaali());
    p.newPage();
    otsikko();
}

QString rahaListalle(double x)
{
    QString t = platform::forms::formatNumberPattern(x, QStringLiteral("### ### ### ##0.00")).trimmed();
    // The sign may stand before the blanks of unused digit places, where the outer trim does not
    // reach: "-   12.50" becomes "-12.50".
    if (t.startsWith(u'-'))
        t = u'-' + t.mid(1).trimmed();
    return t;
}

void TulostaYhteensa(VareZevYht2::Raha summa, const Yhteensapaikat &paikat)
{
    printer::Printer &p = printer::current();
    const double th = listanRiviKorkeus();
    // The block's height is tracked here because printing moves the printer's position. With a
    // line height of 0.4 and a start at 10.0, the text is at 10.08 and the underlines at 10.56 and
    // 10.68.
    double y = p.currentY();
    p.line(paikat.viivaAlku, y, paikat.viivaLoppu, y);
    y += 0.2 * th;

    const QString teksti = rahaListalle(summa.luku());
    p.setFontBold(true);
    // Measured after bold is switched on, since the bold width decides both the right alignment
    // and the length of the underlines.
    const double leveys = p.textWidth(teksti);
    p.setCurrentY(y);
    p.setCurrentX(paikat.nimiX);
    p.print(QStringLiteral("Yhteensä"), true);
    p.setCurrentY(y);
    p.setCurrentX(paikat.summaOikea - leveys);
    p.print(teksti, true);
    p.setFontBold(false);

    y += 1.2 * th;
    p.line(paikat.summaOikea - leveys, y, paikat.summaOikea, y);
    y += 0.3 * th;
    p.line(paikat.summaOikea - leveys, y, paikat.summaOikea, y);
    p.setCurrentX(0);
    p.setCurrentY(y);
}

void lopetaLista()
{
    KoRsTulosta::TulostaFooter(vasenMarginaali());
    printer::current().endDoc();
    platform::forms::setMousePointer(platform::forms::vbDefault);
}

}  // namespace LsTulosta
