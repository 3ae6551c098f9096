#pragma once
// Printing a plain multi-line text on the current printer (the problem dialog's print button).
#include <QString>

namespace VareZevYhteinen {

// Prints the lines (separated by CR LF) in Times New Roman 12 from 1.5 cm off the left edge,
// word-wrapped at blanks to the page width less 2.5 cm, each printed line 1.2 times the height of
// "dq" below the last, then ends the document. Printer failures reach the caller (VbError 482).
void se_TulostaTekstiRivittaen(const QString &text);

}  // namespace VareZevYhteinen
