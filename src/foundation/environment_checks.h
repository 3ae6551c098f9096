#pragma once
// Checks of the environment the program runs in: the start-up warning about the install path, the
// Windows version questions (answered for Linux), and the environment report of the company list.
#include <QString>

namespace VareZevYht2 {

// At start-up: warns when the data root's path holds a blank, "\\", "[", "]" or "'".
void se_TarkistaAsennuspolku();
// The warning text for a path, or the empty text when it has none of those characters.
QString asennuspolunVaroitus(const QString &path);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// There is no Windows here: the version is "0" (callers comparing with "6,1" get no match).
QString fe_WindowsVersio();
// Always false here.
bool fe_Onko16BittinenWindows();

}  // namespace VareZevYhteinen

namespace VareZevVemu {

// The environment report: date and time, number formats, the program's folders and the
// environment variables, CR LF after each line.
QString maaAsetuksetTeksti();
// Shows the report and offers to copy it to the clipboard.
void se_NaytaMaaAsetukset();

}  // namespace VareZevVemu
