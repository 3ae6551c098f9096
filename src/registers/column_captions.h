#pragma once
// The caption of a register column as the card view and the row view show it, the same in both:
// the field's name, a money column ("...mk") in the company's currency, the customer field of the
// e-invoice address under its one caption with a tip of its form, and the customer register's old
// unused e-invoice column not shown at all.
#include <QString>

namespace platform::forms {
class DataGrid;
}

namespace KoTiedosto {

// Column `sarake` (counted from 0) named `kentta` of a register (`asiakkaat`: a customer register);
// empty for a column not shown. Without `asiakkaat`, the kind of the register open in its phase.
QString sarakkeenOtsikko(int sarake, const QString &kentta, bool asiakkaat);
QString sarakkeenOtsikko(int sarake, const QString &kentta);
// The tip of the column's caption; empty for none.
QString sarakkeenVihje(const QString &kentta, bool asiakkaat);
QString sarakkeenVihje(const QString &kentta);

// A register grid's columns captioned and tipped as above; a column without a caption hidden.
void otsikoiRuudukko(platform::forms::DataGrid &ruudukko, bool asiakkaat);
void otsikoiRuudukko(platform::forms::DataGrid &ruudukko);
// Each shown column at least as wide as its caption (for a grid without the user's saved widths).
void levennaOtsikoille(platform::forms::DataGrid &ruudukko);

}  // namespace KoTiedosto
