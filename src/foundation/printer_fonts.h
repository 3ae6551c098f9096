#pragma once
// The printer fonts of printed documents: the base font and the font roles of "fontit.oma" in the
// company folder (the form values file of the font dialog). Rows: 0 headings, 1 normal text, 2-7
// the font numbers 1-6 that a print layout attaches in square brackets. Each row n has the keys
// "txtFontName(n)", "txtFontSize(n)", "chkFontBold(n)" and "chkFontItalic(n)".
#include <QString>

namespace QmvGlobaalit {

// Times New Roman 10, not bold, not italic; then row 1's font name, size, bold and italic when
// row 1 names a font.
void AsetaPerusfontti();
// The base font, then the role's row: "otsikko" row 0 (first 14 pt bold), "normaali" row 1, any
// other text its number + 1 (a text that is no number: row 1); an empty role stops at the base
// font. A row's font name replaces the name and clears bold; its size (not 0), bold and italic
// apply when set.
void AsetaFontti(const QString &rooli);

}  // namespace QmvGlobaalit
