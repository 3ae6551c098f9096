#pragma once
// Backup: the tree copy behind the backup window and the automatic backup, the automatic backup
// itself, and the leaving sequence that runs it and offers the backup window.
//
// Files are copied whole: a database (an SQLite file, also when it is open) through the database
// layer's online backup, any other file through a temporary file and a rename. The rollback
// journals of databases ("-journal", "-wal", "-shm") are not copied: the copy of the database is
// consistent by itself. Every file or folder that could not be copied is listed in "loput.bat" in
// the data root, a shell script that copies the rest once the reason is gone, and the list is
// opened in the user's editor at the end of the run; nothing says the backup succeeded when a
// file failed.
#include <QDate>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QPushButton;

namespace platform::forms {
class Edistyminen;
}

namespace VareZevYht2 {

// Copies the tree of `lahde` into `kohde` (created with its missing parents), overwriting. In the
// top folder, when it is `suodatinKansio` and `suodatinTiedosto` is not empty, files ending in
// `suodatinTarkenne` other than `suodatinTiedosto` are left out. Folders without a trailing "/".
// Refuses (with a message) when one folder lies inside the other. With `edistyminen` the copy shows
// the file, its number of all and the bytes copied.
void se_LuoHaketKopTstot(const QString &lahde, const QString &kohde, const QString &suodatinKansio,
                         const QString &suodatinTiedosto, const QString &suodatinTarkenne,
                         platform::forms::Edistyminen *edistyminen = nullptr);

// The automatic backup of the company folder on leaving the main window. The folder it was
// copied into, or the empty text when none was made.
QString VarmuuskopiointiAutomaattisesti();

// The run state of the tree copy: the files listed in "loput.bat" since the last reset.
void nollaaLoputListaus();
int loputListattuja();
// The path of "loput.bat".
QString loputTiedosto();
// When files were listed: normal pointer, and "loput.bat" opened in the user's editor.
void naytaLoputListaus();

// True when the folders are the same or one lies inside the other (links resolved).
bool kansiotSisakkain(const QString &kansioA, const QString &kansioB);

// The target pieces of the backup folders: R = "/" + the data root's own folder name ("/" + the
// program code for the file system's root), C = "/" + the company folder's own name.
QString juurenKansionOsa();
QString yrityksenKansionOsa();

// The automatic backup's target for a base folder on a day: base/YYYYMM + R + C when that month
// folder does not exist yet, else base/DD + R + C.
QString automaattisenVarmuuskopionKohde(const QString &perus, const QDate &paiva);
// The base folder proposed for the automatic backup, and the target path proposed in the backup
// window: "velmorvarmuus" and "varmuus" in the home folder.
QString oletusAutomaattisenKansio();
QString oletusVarmuuspolku();

// Files of the backup settings in the data root ("varmuus.oma", "varmkysy.oma", "varmauto.oma",
// "varmuusi.oma").
QString varmuudenTiedosto(const char *nimi);
// Writes "kyllä" or "ei" into "varmuus.oma" (whether the backup is asked for on leaving).
void kirjoitaVarmuusKysymys(bool kysytaan);
// The hosted-desktop mode, which switches the backups off.
bool pilvitilassa();
// The OK and cancel buttons of the settings dialogs, right-aligned on one row.
QHBoxLayout *okJaPeruutaRivi(QPushButton *ok, QPushButton *peruuta);

}  // namespace VareZevYht2

namespace QmvAloitus {

// The leaving sequence: the automatic backup, then (when asked for) the question and the backup
// window for the open invoicing database.
void TarjoaVarmuus();
// The question after the automatic backup into `automaattisenKohde`: whether to save a second one
// elsewhere, saying what that is and where it goes.
QString toisenVarmuuskopionKysymys(const QString &automaattisenKohde);

}  // namespace QmvAloitus
