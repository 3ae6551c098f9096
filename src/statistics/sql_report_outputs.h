#pragma once
// What the SQL report window makes of a result: the column sums (one pass over the rows), their
// summary text, the quick list's column widths and formats, and the e-mail addresses to copy.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::dao {
class Recordset;
}

namespace SQLTilasto {

struct Sarakesummat {
    QStringList nimet;
    std::vector<bool> tupla;      // the field is a Double
    std::vector<double> summat;   // the values summed (text fields as the lenient parser reads them)
    int rivit = 0;
};
// Counts the rows and sums the Double columns in one pass over a clone of the result; with
// kaikkiSarakkeet the other columns too (the column-sum summary), else their sums stay 0.
Sarakesummat laskeSummat(const platform::dao::Recordset &rs, bool kaikkiSarakkeet = false);
// "### ### ##0.00" without the blanks of empty digit places ("1 234,50", "0,00").
QString summaTeksti(double x);
// The text of "SARAKKEIDEN SUMMAT": " 1 - Nimi: 12,5 (Keskiarvo: 6,25)" per field, then an empty
// line and "Rivejä yhteensä " + the row count with a leading blank + " kpl".
QString sarakesummienTeksti(const Sarakesummat &s);

// The quick list's width list: the usable width (the page width less 1.5 cm) shared out in
// proportion to the grid's column widths, each share rounded to two decimals, cut to one decimal,
// less 0.1, written with "." and each followed by ";".
QString pikalistanLeveydet(const QList<int> &sarakeleveydet, double sivunLeveysCm);
// The quick list's formats: "0.00" for a Double field; for a text field "0.00" when its first value
// is at least 4 characters long and has a comma two characters before its end, else "v"; "v" for
// the others. Each followed by ";".
QString pikalistanMuodot(const platform::dao::Recordset &rs);
// Font size of quick list item 0 … 7 (10, 8, 12, 14, twice); items 4 … 7 print in landscape.
int pikalistanFonttikoko(int kohta);

struct Osoitteet {
    bool kenttaLoytyi = false;
    QString teksti;
    int kopioitu = 0;
    int rivit = 0;
};
// The addresses of the field "sähköposti" (else "email") of every row holding "@": each followed by
// CR LF, or joined by "," (no comma after the last).
Osoitteet sahkopostiosoitteet(const platform::dao::Recordset &rs, bool pilkuin);

}  // namespace SQLTilasto
