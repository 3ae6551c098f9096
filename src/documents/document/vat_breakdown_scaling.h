#pragma once
// The scaling of one document's VAT lines to the amount the customer owes: the per-rate row sums
// are multiplied by T / S, the cent difference left by the rounding goes to one line, and base and
// tax are derived again from each gross amount and its rate, so that Peruste + Vero = Verollinen
// on every line and the gross amounts add up to T to the cent.
#include <QList>

namespace ALV {

struct AlvRivi {
    double alvPros = 0;
    double peruste = 0;
    double vero = 0;
    double verollinen = 0;
};

// The ratio of the scaling: 1 when |S| < 0.005 (a document that adds up to nothing is not scaled).
double suhde(double tavoite, double rivienSumma);

// Scales the lines of one document to `tavoite` (T); `rivienSumma` (S) is the sum of the gross
// amounts of all its rows, the small ones that form no line included.
void skaalaaLasku(QList<AlvRivi> &rivit, double tavoite, double rivienSumma);

// The same scaling of the gross amounts, keeping the rows' own tax instead of deriving it from the
// rate: each line's tax is its rows' tax times T / S, the cent difference to the rows' tax total
// times T / S goes to the line that took the gross difference, and the base is the gross less the
// tax. Unscaled (T = S) every line is the sum of its rows, so that the taxes add up to the tax
// total of the rows, as the printed totals show it.
void skaalaaLaskuVerotRiveilta(QList<AlvRivi> &rivit, double tavoite, double rivienSumma);

// The line that takes the cent difference: the first of the largest positive gross amounts, else
// the first of the most negative ones; -1 when every gross amount is zero.
int erotuksenRivi(const QList<AlvRivi> &rivit);

}  // namespace ALV
