#pragma once
// The page frame that the invoice lists and the cash-sales list draw their pages on, line by line:
// the page set-up and margins, the heading (company name, print date, title, captions and the
// list printer's rule), the page-break rule, the list printer's footer and the closing total block.
// Positions are in centimetres.
#include "foundation/money.h"

#include <QList>
#include <QString>
#include <functional>

namespace LsTulosta {

// A caption of a list heading: it starts at x, or ends at x when right-aligned.
struct Listasarake {
    QString otsikko;
    double x = 0;
    bool oikealle = false;
};

// Where the total block goes: the line above the total (from, to), the label "Yhteensä" and the
// right edge of the total.
struct Yhteensapaikat {
    double viivaAlku, viivaLoppu, nimiX, summaOikea;
};
inline constexpr Yhteensapaikat kLaskulistanYhteensa{15.0, 19.3, 15.3, 19.0};
inline constexpr Yhteensapaikat kKateislistanYhteensa{14.0, 18.3, 14.3, 18.0};

// The margins of the lists: left and right 1.0 cm, bottom 2.5 cm.
void AsetaMLEV();
double vasenMarginaali();
double alaMarginaali();

// Starts a list's print job through the print start: false when it declined (it has said why).
// Then the hourglass, the page set-up (centimetres, Times New Roman 10 pt, opaque text) and the
// margins; the caller prints its heading.
bool aloitaLista();

// The heading given the title and the list's captions: company name at 1,0/1,0 with the print
// date of "tulpvm.oma" ending at 19,0 unless "chkTulostetaan" is "0", two line ends, the title in
// 14 pt bold and an empty line, the captions in 10 pt, the rule.
void tulostaOtsikko(const QString &otsikko, const QList<Listasarake> &sarakkeet);

// Before a row and before the total block: fewer than 1.5 line heights above the bottom margin
// ends the page with its footer and starts the next with the heading.
void sivunvaihtoTarvittaessa(const std::function<void()> &otsikko);

// "### ### ### ##0.00" without the blanks of empty digit places.
QString rahaListalle(double x);

// The total block: the line above, "Yhteensä" and the total in bold, the total underlined twice.
void TulostaYhteensa(VareZevYht2::Raha summa, const Yhteensapaikat &paikat);

// The last page's footer and the end of the job.
void lopetaLista();

}  // namespace LsTulosta
