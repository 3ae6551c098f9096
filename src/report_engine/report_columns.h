#pragma once
// The column lists of the paper reports: captions, widths in centimetres and format codes, each
// ";"-separated with one piece per field of the query result, and what a format code makes of a
// field's value.
//
// Format codes (compared ignoring case); a Null value always gives an empty cell and no sum:
//   "."     general number, right-aligned; the raw value summed, the sum as plain number text
//   "y"     "0.0", right-aligned, no sum          "r"    "0.00", right-aligned, no sum
//   "0.00"  "0.00", right-aligned; the printed figure summed, the sum "0.00"  ("0.0", "0" alike)
//   "# ##0.00"  as "0.00" with the thousands apart ("1 004,00", no gap after the minus): amounts
//   "o"     as "v" but right-aligned, no sum      "p"    the value unconverted, left
//   "v", empty or any other: text as it is, other values as plain number text, left
// Numbers print with the decimal comma and, but for "# ##0.00", without grouping.
#include "platform/dao/DaoTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

// The most fields a report prints (one running sum each).
inline constexpr int kRaportinSummia = 100;

// Piece i (0-based) of a ";"-list; empty beyond its end.
QString fe_ListanPala(const QString &lista, int i);
// The width of column i in cm, read leniently; 0 or less (and a missing piece) hides the column.
double fe_SarakkeenLeveys(const QString &leveydet, int i);
// The caption printed over field i: the field name for an empty list or piece, blank for "*".
QString fe_SarakkeenOtsikko(const platform::dao::Recordset &rs, const QString &otsikot, int i);
// The format code of field i, in lower case.
QString fe_SarakkeenMuoto(const QString &muodot, int i);
// True for the right-aligned codes "o", "y", "r", "0.00", ".", "0.0" and "0".
bool fe_OikealleTasattava(const QString &muoto);

// Generated lists for empty arguments: equal widths over the printable width, and "0.00" for
// double fields, "v" for the rest.
QString fe_TasaLeveydet(int kenttia, double tulostusleveys);
QString fe_OletusMuodot(const platform::dao::Recordset &rs);
// Replaces an empty width list (over `tulostusleveys()` cm, asked only then) or format list by the
// generated one.
void se_TaytaTyhjatListat(const platform::dao::Recordset &rs, QString &leveydet, QString &muodot,
                          const std::function<double()> &tulostusleveys);

// A cell by its format code. `summattava` tells whether `summaan` is to be added to the column's
// sum. In the journal variant a code other than ".", "y", "r", "p", "0.00", "0.0" and "0" prints
// the value in its ordinary text form, untrimmed.
struct Solu {
    QVariant teksti;  // invalid (Null) for a Null value
    bool summattava = false;
    double summaan = 0;
};
Solu fe_SolunArvo(const QVariant &arvo, const QString &muoto, bool paivakirja = false);
// The printed sum of a column by its code; empty for the codes that are not summed.
QString fe_SummanTeksti(double summa, const QString &muoto);

// The parsed lists of one report.
struct Sarakkeet {
    std::vector<double> leveys;  // one per field; 0 = hidden
    QStringList muoto;           // lower case
};
Sarakkeet fe_Sarakkeet(int kenttia, const QString &leveydet, const QString &muodot);

}  // namespace VareZevYht2
