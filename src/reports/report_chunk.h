#pragma once
// The continued body of a paper report: the rows of a recordset printed inside a print job that
// the caller started and will end, so that the caller prints its own lines before and after
// them (the VAT breakdown list prints its totals per rate below its rows).
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

// Prints the page heading only at the top of a fresh page (CurrentY = 0), then every row as the
// paper report does, with page breaks (footer, new page, heading); no sums, no closing lines, no
// footer after the last row, and the position is left on the line of the last row. An empty
// recordset shows "Ei tulostettavia rivejä." captioned with the title. Empty width and format lists
// are generated and written back. `eiKaytossa` is not read.
void se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa = QString(), int fonttikoko = 10, const QString &fontti = QString());

}  // namespace VareZevYht2
