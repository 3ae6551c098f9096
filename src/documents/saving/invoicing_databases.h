#pragma once
// The invoicing databases of a company, one per period: switching invoice entry to another one
// ("&Avaa laskutus..."), starting a new one ("&Uusi laskutus...") from the File menus of the
// customer and product windows, and rescuing a damaged one into a new file from the company list
// ("&Rakenna tietokanta uudelleen...").
//
// Every file dialog starts in the data root with the default extension "qas"; cancelling it ends
// the routine without a change. A new database is built aside and renamed over the chosen name
// only when complete, so a failed creation leaves an old file of that name as it was.
#include <QString>

class QAction;
class QMenu;
class frmMDI;

namespace platform::forms {
class CommonDialog;
}

namespace LsTiedosto {

// Unloads frmLasku, frmTuote and frmAsiakas, in that order. False when one of them stayed (the
// entry window's own question was cancelled): the caller then goes no further.
bool LsPoistaLapsiIkkunat();

// Opens a chosen invoicing database in invoice entry: a new session stamp, the next invoice number
// ("lsno.oma", else the largest stored one), the row buffer rebuilt, the windows shown.
void AvaaLaskutus();
// Creates a new invoicing database in a chosen file and opens it as above; writes the default
// basic settings when the company has none, then shows the basic settings dialog.
void UusiLaskutus();
// Copies a chosen invoicing database into a new file (reports' database rescue). The two must be
// different files: the same name in other letter case, or a link to the same file, is refused.
void PelastaTietokanta();

// The file dialog the routines use: the main window's or the company list's. Without one, a dialog
// of their own.
void setTiedostodialogi(platform::forms::CommonDialog *dialogi);

// True when the two paths name one file: equal ignoring letter case, or the same file on disk
// (a link, a hard link).
bool samaTiedosto(const QString &a, const QString &b);
// True when this program has the file open: the current invoicing database, the ledger's database
// or the company's customer or product register.
bool ohjelmassaAuki(const QString &polku);

// Puts "&Avaa laskutus..." (mnuTiedostoAvaaLaskutus) and "&Uusi laskutus..." (mnuTiedostoUusiLaskutus)
// into a File menu before `ennen` (its "&Lopeta"). Each closes the invoicing windows first and runs
// its routine from the event loop, since the window that holds the menu is unloaded.
void lisaaLaskutusvalinnat(QMenu *tiedosto, QAction *ennen);

}  // namespace LsTiedosto
