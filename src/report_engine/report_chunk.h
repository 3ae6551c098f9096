#pragma once
// Chunks of a longer printed document: the rows of a recordset printed inside a print job that
// the caller started and will end, so that the caller prints its own lines before and after them.
// Both chunks print their rows alike (cells cut to their columns; a row whose first field holds
// "EROTUS" has its last column in bold) and handle their errors alike: a failure discards the job
// (the printer's 482) or ends it (any other), is reported once as "se_RsPaperillePatka" (2045), and
// the chunk answers false, so that the caller ends its run without printing more.
#include <QString>

namespace platform::dao {
class Recordset;
}

namespace VareZevYht2 {

// The continued body (the VAT breakdown list prints its totals per rate below it). Prints the
// page heading only at the top of a fresh page (CurrentY = 0), then every row, with page breaks
// (footer, new page, heading); no sums, no closing lines, no footer after the last row, and the
// position is left on the line of the last row. "0.00" and "r" print at least two decimals, "2"
// exactly two. An empty recordset shows "Ei tulostettavia rivejä." captioned with the title.
// Empty width and format lists are generated and written back. `eiKaytossa` is not read.
bool se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa = QString(), int fonttikoko = 10, const QString &fontti = QString());

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// One titled group of a multi-group report (open invoices by customer), at the current position
// in the caller's scale (centimetres): the group heading, the rows, a rule, the group's sums (cut
// to their columns) and a gap of two line steps. A page break inside the group prints the footer
// and the group heading at 1 cm; sums that find no room go to a new page under the full page
// heading. An empty recordset prints nothing. Lists as the continued body's.
bool se_RsPaperillePatka(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                         const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                         const QString &eiKaytossa = QString(), int fonttikoko = 10, const QString &fontti = QString());

// The group heading at the current position: the title in 12 pt (not bold), the subtitles, a rule,
// the captions as on the page heading and a rule; no print date, no company name. Its own errors
// but 482 are reported as "se_RsPaperilleOtsikkoQcr" (20311).
void se_RsPaperilleOtsikkoQcr(const platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                              const QString &alaotsikko2, const QString &otsikot, const QString &leveydet,
                              const QString &muodot, const QString &eiKaytossa = QString(), int fonttikoko = 10,
                              const QString &fontti = QString());

}  // namespace VareZevYhteinen
