#pragma once
// The text of a notepad window: how a file's characters are shown in the text area and written
// back, the status line, and finding text.
//
// A file is read as ANSI text with its line ends and every other character unchanged. The text
// area knows only one kind of line break, so the file's line end (CR LF, or LF for a file without
// any CR LF) becomes the text area's line break, and a line-end character that stands alone in such
// a file is shown as the visible symbol "␊" (LF) or "␍" (CR). Writing reverses this exactly, so a
// file loaded and saved keeps its bytes.
#include <QString>

namespace VareZevVemu {

struct MuistionTeksti {
    QString naytto;       // the text as the text area holds it, "\n" between lines
    QString rivinvaihto;  // the file's line end: "\r\n" or "\n"
};

inline constexpr char16_t YksinainenLf = u'\u240A';
inline constexpr char16_t YksinainenCr = u'\u240D';

MuistionTeksti muistioonNaytettavaksi(const QString &tiedostonTeksti);
QString tiedostoonKirjoitettavaksi(const QString &naytto, const QString &rivinvaihto);

// The status line: "Rivi l/n, Sarake c" in 24 characters (or "pos: " + position for long texts),
// " Tiedosto:" + path, the unsaved-changes note, three blanks and the last action's message.
QString muistionTilarivi(const QString &naytto, int kursori, const QString &polku, bool muutettu,
                         const QString &viesti);

// Finding in the text (positions from 0). Forward: from `alku` to the end, then from the start.
// Backward: the last occurrence that ends at or before `ennen`, else the last one in the text.
// -1 when the text does not occur.
int etsiEteenpain(const QString &teksti, const QString &haettava, int alku, Qt::CaseSensitivity cs);
int etsiTaaksepain(const QString &teksti, const QString &haettava, int ennen, Qt::CaseSensitivity cs);

// The file-type name of the dialogs for an extension ("oma" → "Määrittelytiedosto", ...).
QString tiedostotyypinNimi(const QString &tarkenne);

}  // namespace VareZevVemu

namespace VareZevYht2 {

// How many times `haettava` occurs in `teksti`, overlapping occurrences counted ("aaa" holds "aa"
// twice). An empty sought text is found once for every character of the text.
int fe_MontakoKertaa(const QString &teksti, const QString &haettava);

}  // namespace VareZevYht2
