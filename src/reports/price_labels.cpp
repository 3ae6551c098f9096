/*
 * Prints price labels on sheets as one job. TulostaTarrat checks that labels can be printed,
 * starts the job, sets the printer to millimetres and walks label positions and rows together; for
 * each label it prints the lines in use and then the barcode. The helpers lean on the printer's
 * current position: a printed line moves it down, so the barcode lands under the last one.
 */
#include "reports/price_labels.h"

#include "foundation/session_globals.h"
#include "foundation/code39.h"
#include "foundation/ean13.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/forms/screen.h"
#include "platform/printer/printers.h"
#include "reports/address_labels.h"
#include "report_engine/list_printer.h"
#include "report_engine/print_start.h"

namespace Hintalaput {

namespace {

// The gap between the last line and an EAN-13 barcode, in millimetres.
constexpr double kEanVali = 2;

void tulostaRivi(printer::Printer &p, const platform::dao::Recordset &rs, const Tarrarivi &rivi, double x,
                 double alueenLeveys)
{
    p.setCurrentX(x);
    QVariant arvo = rivi.kentta >= 0 ? rs.Fields[rivi.kentta].Value() : QVariant(rivi.teksti);
    if (!VareZevYht2::onNull(arvo))
        arvo = fe_Muotoiltu(VareZevYht2::arvonTeksti(arvo), rivi.muoto);
    // A size of zero or less, or a blank font name, keeps what the previous line left in force;
    // bold and italic are set anew for each line.
    if (rivi.koko > 0)
        p.setFontSize(rivi.koko);
    if (!rivi.fontti.trimmed().isEmpty())
        p.setFontName(rivi.fontti);
    p.setFontBold(rivi.lihava);
    p.setFontItalic(rivi.kursiivi);
    if (rivi.muoto == Oikea)
        KoRsTulosta::TulostaOikeaanReunaan(arvo, alueenLeveys);
    else
        KoRsTulosta::TulostaSaraanMahtuen(arvo, alueenLeveys);
    p.print();
}

void tulostaViivakoodi(printer::Printer &p, const platform::dao::Recordset &rs, const Tarra &tarra, double x)
{
    if (tarra.viivakoodinKentta < 0)
        return;
    p.setCurrentX(x);
    // Upper case because the basic Code 39 set has no small letters.
    const QString arvo = VareZevYht2::arvonTeksti(rs.Fields[tarra.viivakoodinKentta].Value()).toUpper();
    if (tarra.viivakoodi == Viivakoodi::Code39) {
        VareZevYhteinen::se_TulostaCode39(arvo);
    } else {
        p.setCurrentY(p.currentY() + kEanVali);
        VareZevVemu::se_TulostaEan13(arvo.trimmed(), 0, tarra.viivakoodinKorkeus);
    }
}

}  // namespace

QString fe_Muotoiltu(const QString &teksti, int muoto)
{
    switch (muoto) {
    case Raha:
        return VareZevYht2::fe_rahamaara(teksti);
    case RahaJaYksikko:
        return VareZevYht2::fe_rahamaara(teksti) + u' ' + QmvAloitus::gRahayksikko;
    case RahaJaEuroa:
        return VareZevYht2::fe_rahamaara(teksti) + QStringLiteral(" euroa");
    case RahaJaEuromerkki:
        return VareZevYht2::fe_rahamaara(teksti) + QStringLiteral(" €");
    default:
        // Vasen, Oikea and no format leave the text as it is; the right alignment of Oikea is done
        // in tulostaRivi.
        return teksti;
    }
}

void TulostaTarrat(platform::dao::Recordset &rs, const Tarra &tarra, bool testi)
{
    if (!KoRsTulosta::fe_TarratTulostettavissa(rs, tarra.rinnan, tarra.alekkain, tarra.leveys, tarra.korkeus))
        return;
    if (!VareZevYht2::fe_AloitaTulostus())
        return;
    VareZevYht2::trap({3164, QStringLiteral("hintalaput"), QStringLiteral("TarratPaperille")}, {}, [&] {
        try {
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            printer::Printer &p = printer::current();
            p.setScaleMode(printer::ScaleMode::Millimeters);
            p.setFontName(QStringLiteral("Times New Roman"));
            p.setFontSize(10);
            p.setFontTransparent(false);
            // "Kutakin" starts from the first row; the current row fills the sheets (the first row
            // when the caller had none).
            if (tarra.kutakin || rs.Eof() || rs.Bof())
                rs.MoveFirst();
            const int arkilla = tarra.rinnan * tarra.alekkain;
            // n is the position on the sheet, c the labels of the current row and arkkeja the full
            // sheets. c is not reset at a page change, so with 18 labels to a sheet and tarraa 20
            // the first row's last two go on the next sheet.
            int n = 0, c = 0, arkkeja = 0;
            for (;;) {
                ++n;
                ++c;
                // Tested before a label is placed, so no empty sheet follows the last one. With 18
                // places and arkkia 2, n reaches 19 once for a new page and again to stop, after
                // 36 labels; an arkkia of 0 still gives one sheet.
                if (n > arkilla) {
                    ++arkkeja;
                    if (testi || (!tarra.kutakin && arkkeja >= tarra.arkkia))
                        break;
                    p.newPage();
                    n = 1;
                }
                const QPointF paikka = KoRsTulosta::fe_TarranPaikka(n, tarra.rinnan, tarra.vasenReunus, tarra.ylaReuna,
                                                                    tarra.leveys, tarra.korkeus);
                p.setCurrentY(paikka.y());
                for (const Tarrarivi &rivi : tarra.rivit)
                    if (rivi.kaytossa())
                        tulostaRivi(p, rs, rivi, paikka.x(), tarra.alueenLeveys);
                tulostaViivakoodi(p, rs, tarra, paikka.x());
                // A tarraa of 0 also gives one label, as c is already 1 here.
                if (tarra.kutakin && c >= tarra.tarraa) {
                    rs.MoveNext();
                    if (rs.Eof())
                        break;
                    c = 0;
                }
            }
            p.endDoc();
            platform::forms::setMousePointer(platform::forms::vbDefault);
        } catch (...) {
            // Errors of endDoc are swallowed so that the first error is the one rethrown to the
            // trap.
            VareZevYht2::ignoreErrors([] { printer::current().endDoc(); });
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace Hintalaput
