#pragma once
// Any query result to the clipboard as a table a spreadsheet takes: cells joined by one Tab, rows
// ended by CR LF, no Tab after the last cell, line breaks inside a value made blanks, Null an empty
// cell. The clipboard carries Unicode text.
//
// The routines move the recordset's current row (to each selected bookmark, or from the first row
// to the end); a caller that needs its position passes a clone.
#include "platform/dao/Recordset.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform::forms {
class DataGrid;
}

namespace VareZevYht2 {

// The plain copy: every row, after an optional title line and an optional heading row. With no
// title, the basic settings' "Leikepöydälle kopioitaessa kopioi myös otsikot" also asks for
// headings. A non-blank `jataViimeinen` leaves the last field out of the data rows (not out of the
// heading row).
void se_RsLeikepoydalle(platform::dao::Recordset &rs, bool eiViestia = false, const QString &jataViimeinen = QString(),
                        bool otsikot = false, const std::optional<QString> &otsikko = std::nullopt);
// Asks whether headings go too, then every row and a row of the sums of the double fields.
void se_RsLeikepoydalleSummineen(platform::dao::Recordset &rs);
// The rows of the grid's selected bookmarks in the list's order; clears the grid's selection.
void se_RsLeikepoydalleValitut(platform::dao::Recordset &rs, platform::forms::DataGrid &grid, bool eiViestia = false);
// The table turned on its side: one line per field, its name and then the value of every row.
void se_RsLeikepoydalleKortteina(platform::dao::Recordset &rs);

// Pieces of the clipboard table, shared with the other list outputs.
// A value as one cell: its ordinary text, every CR and every LF made one blank.
QString leikepoydanSolu(const QVariant &arvo);
// The heading row: every field name (a name ending in "mk" ends in "euro" while the currency is the
// euro), ended by CR LF.
QString leikepoydanOtsikkorivi(const platform::dao::Recordset &rs);
// Every row from the first, fields 0 to n - 1 - jataPois.
QString leikepoydanRivit(platform::dao::Recordset &rs, int jataPois = 0);
// One running sum per field: the values of every double field over a clone's rows, Null skipped;
// other fields (other numeric types too) stay 0.
std::vector<double> doubleKenttienSummat(const platform::dao::Recordset &rs);
// The sum of a double field's values over the rows, "### ### ##0.00" with the decimal comma.
QString summaTekstina(double summa);
// Puts the text on the clipboard in place of what it held.
void asetaLeikepoydalle(const QString &teksti);

}  // namespace VareZevYht2
