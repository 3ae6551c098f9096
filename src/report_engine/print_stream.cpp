/*
 * Draws a control-coded letter file on the current printer, either as one job with a sheet break
 * between letters or as one job per letter. Both entry points share a single line loop that places
 * and prints the text; they differ in the callback it runs at each letter record, which breaks the
 * page, ends the job or stops the loop. The loop itself never ends a job, so the entry points must
 * close the last one, or discard it on failure. Page position lives partly in the loop's zone
 * variables and partly in the printer's own current position.
 */
#include "report_engine/print_stream.h"

#include "foundation/error_reporter.h"
#include "platform/printer/printers.h"
#include "platform/text/textfiles.h"
#include "report_engine/print_start.h"

#include <QStringList>
#include <functional>

namespace VareZevVemu {

namespace {

struct Vyohyke {
    int rivi, sarake;
};

// Row and column of the first line of each zone "1" to "6": the row times 5/12 cm from the top,
// the column times the width of "M" plus 0.6 cm from the left.
constexpr Vyohyke kVyohykkeet[] = {{1, 8}, {9, 8}, {20, 0}, {51, 0}, {1, 47}, {57, 6}};

constexpr double kRivinKorkeusCm = 5.0 / 12.0;
constexpr double kVasenReunaCm = 0.6;

// Counts line steps from the line just printed, which was left unfinished: 1 goes to the next
// line, 2 leaves one line blank, 3 leaves two, and 0 prints over the same line.
int tyhjiaRiveja(QChar koodi)
{
    if (koodi == u'0')
        return 2;
    if (koodi == u'-')
        return 3;
    if (koodi == u'+')
        return 0;
    return 1;
}

void asetaFontti(printer::Printer &p, QChar koodi)
{
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontItalic(false);
    p.setFontSize(koodi == u'1' || koodi == u'8' ? 9 : 10);
    p.setFontBold(koodi == u'8');
}

}  // namespace

namespace {

// What a letter record does: true to go on, false to end the printout there.
using Kirjeenalku = std::function<bool(printer::Printer &)>;

// The page lines of the file on the current printer; the letter records go to `kirjeenAlku`.
void tulostaRivit(const QString &polku, const Kirjeenalku &kirjeenAlku)
{
    // A file that ends in LF splits into one empty piece too many, which would otherwise cost a
    // line step.
    QStringList rivit = platform::text::readText(polku, platform::text::Codec::Oem).split(u'\n');
    if (!rivit.isEmpty() && rivit.constLast().isEmpty())
        rivit.removeLast();
    printer::Printer &p = printer::current();
    int vyohykeRivi = 0, vyohykeSarake = 0;
    int edellinenRivi = 0;
    // After a new sheet the first text line sets its height even in the zone of the last line of
    // the previous letter.
    bool uusiSivu = false;
    for (QString rivi : rivit) {
        if (rivi.endsWith(u'\r'))
            rivi.chop(1);
        // Must be tested before the plain "E" below, which would swallow the letter records as
        // well.
        if (rivi.startsWith(QLatin1String("EPLK"))) {
            if (!kirjeenAlku(p))
                break;
            uusiSivu = true;
            continue;
        }
        if (rivi.startsWith(u'E'))
            continue;
        edellinenRivi = vyohykeRivi;
        const QChar ohjaus = rivi.isEmpty() ? QChar(u' ') : rivi.at(0);
        if (ohjaus >= u'1' && ohjaus <= u'6') {
            // A zone digit makes no line step. Zone "3" is row 20, column 0: 20 * 5/12 = 8.33 cm
            // down and 0.6 cm from the left.
            const Vyohyke &v = kVyohykkeet[ohjaus.unicode() - u'1'];
            vyohykeRivi = v.rivi;
            vyohykeSarake = v.sarake;
        } else {
            for (int i = tyhjiaRiveja(ohjaus); i > 0; --i)
                p.print();
        }
        // Lines with a spacing code keep the zone row, so their steps stand, except on a new
        // sheet, where the zone's height replaces them.
        if (vyohykeRivi != edellinenRivi || uusiSivu)
            p.setCurrentY(vyohykeRivi * kRivinKorkeusCm);
        uusiSivu = false;
        // The font comes before the column, because "M" is measured in it: column 8 lies further
        // left in 9 pt than in 10 pt.
        asetaFontti(p, rivi.size() > 1 ? rivi.at(1) : QChar(u' '));
        p.setCurrentX(vyohykeSarake * p.textWidth(QStringLiteral("M")) + kVasenReunaCm);
        // Stays on the line, so that the next line's code decides how far to move.
        p.print(rivi.mid(2), true);
    }
}

}  // namespace

bool se_TulostaOhjauskoodeilla(const QString &polku, int tapa)
{
    if (!VareZevYht2::fe_AloitaTulostus())
        return false;
    return VareZevYht2::trap({3145, QStringLiteral("VareZevVemu"), QStringLiteral("se_TulostaOhjauskoodeilla")}, {}, false, [&] {
        printer::Printer &p = printer::current();
        try {
            p.setScaleMode(printer::ScaleMode::Centimeters);
            int kirjeita = 0;
            tulostaRivit(polku, [&](printer::Printer &pr) {
                // The first letter begins on the first sheet.
                if (!pr.jobOpen())
                    return true;
                // The first letter returned above uncounted, so the count is 1 at the second
                // letter and 3 at the fourth, where the sample ends after three.
                if (tapa == 2 && ++kirjeita > 2)
                    return false;
                pr.newPage();
                return true;
            });
            p.endDoc();
        } catch (...) {
            // Errors of the discard are ignored so that the original one reaches the report.
            VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
            throw;
        }
        return true;
    });
}

bool se_TulostaOhjauskoodeillaPdf(const QString &polku, const QString &tulostin, const QStringList &pdfNimet)
{
    return VareZevYht2::trap({3146, QStringLiteral("VareZevVemu"), QStringLiteral("se_TulostaOhjauskoodeillaPdf")}, {}, false, [&] {
        const QString edellinen = printer::current().deviceName();
        const QString otsikko = printer::applicationTitle();
        // Restores in its destructor, so both come back on success and on failure alike. It is set
        // up before the switch to the PDF printer, and an error in selecting the old printer is
        // swallowed because one leaving a destructor would end the program.
        struct Palautus {
            QString tulostin, otsikko;
            ~Palautus()
            {
                printer::setApplicationTitle(otsikko);
                VareZevYht2::ignoreErrors([this] { printer::selectPrinter(tulostin); });
            }
        } palautus{edellinen, otsikko};
        printer::selectPrinter(tulostin);
        printer::Printer &p = printer::current();
        try {
            int kirje = 0;
            tulostaRivit(polku, [&](printer::Printer &pr) {
                // The previous letter's job is closed before the title changes, so each job gets
                // its own name. With two names in the list, the third letter is called the old
                // title and "-3".
                if (pr.jobOpen())
                    pr.endDoc();
                ++kirje;
                printer::setApplicationTitle(kirje <= pdfNimet.size() ? pdfNimet.at(kirje - 1)
                                                                      : otsikko + u'-' + QString::number(kirje));
                pr.setScaleMode(printer::ScaleMode::Centimeters);
                pr.setDrawStyle(0);
                pr.setFontTransparent(true);
                return true;
            });
            // No letter record follows the last letter, so its job is closed here; a file that
            // printed nothing has none open.
            if (p.jobOpen())
                p.endDoc();
        } catch (...) {
            // Discards the letter in progress; the jobs of earlier letters have already ended.
            VareZevYht2::ignoreErrors([] { printer::current().killDoc(); });
            throw;
        }
        return true;
    });
}

}  // namespace VareZevVemu
