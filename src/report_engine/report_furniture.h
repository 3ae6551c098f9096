#pragma once
// The page furniture of the paper reports, shared by the report engine, its chunked, journal and
// ledger variants and the print utilities: the report geometry, the page heading and footer, the
// rule, the text line and the cell printers. Everything is in centimetres on the current printer.
//
// Printer error 482 is not handled here: it reaches the report that called, which discards its
// job and reports the failure once.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

// The geometry shared by one report and its page furniture, in cm.
struct RaportinGeometria {
    double alaMarginaali = 2.5;
    double vasenMarginaali = 1.5;
    double sarakevali = 0.1;
    double rivivalikerroin = 1.1;
};
RaportinGeometria &raportinGeometria();
// Sets 2.5, 1.5, 0.1 and 1.1 again.
void se_AsetaRaportinGeometria();
// The report's font on the printer (an empty name is "Times New Roman", a size below 1 is 10 pt)
// and the geometry set again.
void se_AsetaRaportinFontti(int fonttikoko, const QString &fontti);
// A whole report's printer: centimetres, opaque text, then the font as above.
void se_AsetaRaportinTulostin(int fonttikoko, const QString &fontti);
// The printer's printable width in its scale (for se_TaytaTyhjatListat).
double fe_Tulostusleveys();
// The text height of "dq" in the printer's font, and one line step (1.1 times that).
double fe_RivinKorkeus();
double fe_Rivivali();

// The page heading: print date (unless "tulpvm.oma" says "chkTulostetaan = 0"), the title in
// 14 pt bold at y = 1 cm, the company name, the subtitles, a rule, the captions and a rule. Leaves
// the position on the first data line.
void se_RsPaperilleOtsikko(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                           const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                           const QString &muodot);
// The page footer: a rule at the bottom margin and "Sivu n" centred under it in 14 pt italic.
void se_RsPaperilleFooter();
// One line step down, a rule from x to the right edge (or to x + pituus), 0.2 line heights down.
void PaperilleViiva(double x, std::optional<double> pituus = std::nullopt);
// The text at the left margin, then one line step down.
void se_Print(const QString &teksti);
// The print date at the right edge (unless "tulpvm.oma" turns it off) and the title in 14 pt bold at
// the top of the page, the font put back after it.
void tulostaPaivaJaOtsikko(const QString &otsikko);
// Under the title of a page heading: an empty line, the company name, an empty line, the subtitles
// that are not empty and a rule.
void tulostaYritysJaAlaotsikot(const QString &alaotsikko1, const QString &alaotsikko2);
// The title at the left margin in that size (and bold when asked), ending the line; the font's
// size and bold state put back after it.
void tulostaOtsikkorivi(const QString &otsikko, double koko, bool lihavana);
// A caption row from the left margin: for each column i below `sarakkeita` with a width its
// caption otsake(i), right-aligned over the right-aligned codes when it fits, cut to the width.
void se_TulostaOtsakerivi(int sarakkeita, const QString &leveydet, const QString &muodot,
                          const std::function<QString(int)> &otsake);
// Room for the sums after the rows: with less than two line heights left above the bottom margin
// the footer, a new page and its heading; otherwise back to the last row's line and a rule.
void se_TilaaSummille(const std::function<void()> &sivunOtsikko);
// The sums row from the left margin by the columns' codes. Sums are right-aligned; `leikataan`
// cuts one wider than its column (it then starts at the column's edge), otherwise it reaches left.
void se_TulostaSummarivi(const std::vector<double> &summat, const std::vector<double> &leveydet,
                         const QStringList &muodot, bool leikataan);
// The value at the current position cut to the width (cm), staying on the line; a Null prints
// nothing. With any currency but "mk", " mk" and what follows becomes " €".
void se_se_TulostaSaraanMahtuen(const QVariant &arvo, double leveys);
// The same without the currency rewrite.
void se_TulostaSaraanMahtuen(const QVariant &arvo, double leveys);

// The longest beginning of the text that is at most the width wide in the printer's font.
QString fe_LeveyteenMahtuva(const QString &teksti, double leveys);

}  // namespace VareZevYht2
