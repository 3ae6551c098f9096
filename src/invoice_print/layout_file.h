#pragma once
// Reading a print layout file (".lom") and the left margin of printed documents.
//
// A layout is ANSI (cp1252) text, one layout line a text line. Lines saved as UTF-8 are repaired
// to the letters they encode while they are read. Lines end at CR LF; a file edited with bare LF
// line ends reads the same.
#include <QString>
#include <QStringList>

namespace LsTulosta {

// The lines of the layout file, each repaired from UTF-8 where it holds UTF-8 sequences. Raises
// platform::VbError (53 when the file does not exist).
QStringList lueLomakesovitus(const QString &polku);

// The left margin in centimetres: the lenient number of the first line of "vasmarg.oma" in the
// company folder; 1 when the file is missing. Failures are reported ("LsTulosta") and give 1.
double VasenMarginaali();

// Before a layout is printed: every TAB of the file is replaced by one blank. The cleaned copy is
// written to "~poistab.tmp" in the private work folder; when a line held a TAB, the cleaned text
// replaces the layout (through a temporary file and a rename) and the user is asked whether to
// print anyway. No opens the layout in the editor, ends the print job and gives false. A failure
// before the question (a missing layout) is reported ("LsTulosta") and gives false.
bool JatketaankoTulostustaTabeistaHuolimatta(const QString &lomakesovitus);
// "Lomakesovituksessa <file> rivillä <n> on TAB-merkki. …": a TAB met in a layout line, told with
// the normal mouse pointer.
void tabIlmoitus(const QString &lomakesovitus, int rivinumero);
// The cleaned copy's path.
QString tabitonKopio();

}  // namespace LsTulosta
