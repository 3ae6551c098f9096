#pragma once
// The user's own list layout on paper: up to ten columns, each taking its value from a field named
// in the layout (looked up in the row by name, ignoring case; a name the rows lack leaves the
// column empty), with a caption, a width in cm and a format code of the paper report
// (report_columns.h). Pages as the paper report's, but the heading has no print date and prints
// the captions as they are ("*" prints "*", an empty caption nothing), and no closing lines follow.
//
// A test print (marker "testituloste") stops after 17 rows. The page limit gTulosteenSivuraja
// (print_globals.h) stops the rows at a page break on that page: the report then ends with that
// page's footer and no sums. Every way out of the report sets the limit back to 0.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

inline const QString kTestituloste = QStringLiteral("testituloste");

// One print job of its own (started through fe_AloitaTulostus). An empty result shows "Ei
// tulostettavia rivejä." captioned with the title. Empty width and format lists take the paper
// report's defaults, one item per field. Failures are reported as "se_RsOmaPaperille" (2041).
void se_RsOmaPaperille(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                       const QString &alaotsikko2, const QString &kentat, const QString &otsikot,
                       const QString &leveydet, const QString &muodot, const QString &testimerkki,
                       int fonttikoko = 10, const QString &fontti = QString());

// The page heading: the title in 14 pt bold at 1 cm, the company name, the subtitles, a rule, the
// ten layout captions and a rule. Its own errors but 482 are reported as
// "se_RsOmaPaperilleOtsikko" (2042).
void se_RsOmaPaperilleOtsikko(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                              const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                              const QString &muodot, const QString &testimerkki, int fonttikoko = 10,
                              const QString &fontti = QString());

}  // namespace VareZevYht2
