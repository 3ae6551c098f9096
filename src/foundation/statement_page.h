#pragma once
// A bank account-statement file of the Finnish banks' fixed-width format ("T00" statement header,
// "T10" transaction, "T11" additional information, "T40" balance, "T50" cumulative totals) shown
// as a printable page that imitates the bank's paper statement.
#include <QString>

namespace VareZevVemu {

// Writes the statement as A4 pages of HTML (ISO-8859-15) into the company folder as "~" + the
// file's name without folder and extension + ".htm", replacing any old one whole, and opens it in
// the browser. Every text from the file is escaped and the page runs no script. A missing file (53),
// or one of more than 10 000 lines or a line of more than 1 000 characters (9), raises an error
// before anything is written.
void fe_TiliotteenHtml(const QString &tiliotetiedosto);

}  // namespace VareZevVemu
