#pragma once
// The column geometry of printed product rows, shared by the row printers, the heading lines, the
// sum line, the carried-sums line and the totals: the columns of "sarat.oma" laid from the left
// margin, each 0.25 cm after the previous printed one; a column of width 0 takes no room.
//
//   AsetaSarakkeet(tila);                        // at the start of a print
//   for (const Sarakepaikka &s : tulostettavatSarakkeet(tila)) ...   // positions 1 … 13 in order
//
// Numbers print in the Finnish form (decimal comma, "-") whatever the desktop's locale.
#include "foundation/number_text.h"
#include "invoice_print/print_state.h"

#include <QList>
#include <QString>

namespace LsTulosta {

struct Sarakepaikka {
    int sarake = 0;    // 0 … 12
    double alku = 0;   // cm from the left edge of the printable area
    double loppu = 0;
};

// Reads the widths, captions and positions of "sarat.oma" into the state (captions ending in "mk"
// or "euro" take the current currency's unit in an other-currency run), the gap 0.25 cm, and the
// right edges of the gross and VAT-percent columns; a hidden one gives the end of the last printed
// column.
void AsetaSarakkeet(Tulostustila &tila);

// The printed columns (width above 0) in position order, placed from the left margin read now.
QList<Sarakepaikka> tulostettavatSarakkeet(const Tulostustila &tila);
// The place of one column; none when it is not printed.
const Sarakepaikka *sarakkeenPaikka(const QList<Sarakepaikka> &paikat, int sarake);

// Number texts of the printed rows and totals, Finnish form:
// "###########0.00"
QString rahaTeksti(double x);
// "### ### ### ##0.00"
QString ryhmiteltyRahaTeksti(double x);
// A number text ("-72790,5") with the digits before its decimal comma in groups of three.
using VareZevYht2::tuhannetErilleen;
// An amount of the printed rows and sums: "###########0.00", with thousands apart when the layout
// asks for it (@TUHATEROTIN).
QString rahaTeksti(double x, bool tuhaterotin);
// At least `vahintaan` and at most `enintaan` decimals ("###########0.0###…").
QString desimaaliTeksti(double x, int vahintaan, int enintaan);
// The shortest text of the number ("0", "2,5", "-3").
QString lukuTeksti(double x);

}  // namespace LsTulosta
