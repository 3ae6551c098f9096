#pragma once
// Printing a plain multi-line text on the current printer (the problem dialog's print button).
#include <QString>

namespace VareZevYhteinen {

// Prints the lines (each up to a carriage return, its trailing blanks removed) in Times New Roman
// 12 from 1.5 cm off the left edge, each printed line 1.2 times the height of "dq" below the last.
// A line wider than the page width less 2.5 cm is wrapped at single blanks (each extra blank kept
// as an empty piece), its continuation lines keeping its indent; a word wider than the whole line
// is broken where it must, so nothing is lost. A line that would fall below the printable area
// starts a new page. Ends the document. Printer failures reach the caller (VbError 482).
void se_TulostaTekstiRivittaen(const QString &text);

}  // namespace VareZevYhteinen
