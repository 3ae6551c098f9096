#pragma once
// The text-file opener: every window that shows a report, log, layout or settings file as text
// opens it here, in the editor the user chose in the per-user drive dialog ("divuveza.oma" in the
// data root): the program's own notepad window, the separate notepad program, a program of the
// user's choice, or the desktop's text editor ("NOTEPAD").
#include "platform/text/codepages.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace VareZevVemu {

// An empty file is never handed to an outside program, and a file the desktop finds no text editor
// for is not lost: both show in the program's own notepad window once the frame has set how.
void se_AvaaMuistioon(const QString &polku);
void se_AvaaMuistioonValinnanMukaan(const QString &polku);
// The code page a file was written in, for the notepad that opens it (a file the program did not
// name here opens in the ANSI code page): the file's path, the code page and its name for the user.
struct Koodisivu {
    platform::text::Codec codec = platform::text::Codec::Ansi;
    QString nimi;  // "PC-koodisivu 850"; empty for the ANSI code page of every settings file
};
void muistaKoodisivu(const QString &polku, const Koodisivu &koodisivu);
Koodisivu tiedostonKoodisivu(const QString &polku);
// The editor program: a path, or "NOTEPAD" for the desktop's text editor.
QString notepad();
// The separate notepad program, or the empty text.
QString fe_VelmorMuistio();
// True when a loaded window has that name (class or object name), compared ignoring case.
bool IsLoaded(const QString &lomakkeenNimi);

// The notepad window that the last call of the opener made (nullptr after it was closed or when
// the file went to an editor program).
QWidget *viimeksiAvattuMuistio();

// The program's own notepad window is the frame's: it sets how one is made.
struct Muistioikkunat {
    // A new notepad window showing the file, not yet shown; `modaalinen` when it will be shown
    // modal (then it offers no commands that open other windows).
    std::function<QDialog *(const QString &polku, bool modaalinen)> uusi;
    // An empty notepad window shown modal over `omistaja`. Until the frame sets these, files open
    // in the editor program.
    std::function<void(QWidget *omistaja)> naytaTyhja;
};
void setMuistioikkunat(const Muistioikkunat &ikkunat);
// An empty notepad window shown modal over `omistaja` (nothing before the frame has set how).
void naytaTyhjaMuistio(QWidget *omistaja);

}  // namespace VareZevVemu

namespace VareZevYht2 {

// The same opener; the second argument of the old interface is ignored.
void se_AvaaTiedostoMuistioon(const QString &polku, const QString &ohitettava = QString());

}  // namespace VareZevYht2
