#pragma once
// The diskette backup: one invoicing database, the customer and product registers, the company's
// settings files (".oma") and its print layouts (".lom") written onto a removable medium, which is
// a folder the user chooses (a mounted diskette or stick, or a folder standing for one). Every medium
// gets an identification file "tietoja.txt"; a medium that fills up is changed for another one.
//
// The databases are taken as consistent copies (the database layer's online backup) and written
// under their own names; the other files are copied as they are. Each file is written under a
// temporary name, read back and renamed only when it is whole (app/backup_media.h).
#include <QString>

namespace QmvAloitus {

// The backup of the database gValittuTietokanta and of the company in gTyoHakemisto into the
// folder `kohdekansio`. `ylikirjoitus` is "ainapäälle" (an earlier backup on the medium is replaced
// without asking) or "varoitaVanhasta". Ends with "Varmuuskopiointi suoritettu." and true, or false
// when the user stopped it or the folder cannot be written. A progress window
// shows the file, its number and the bytes written.
bool TeeVarmuuskopioUusi(const QString &kohdekansio, const QString &ylikirjoitus);

// Writes "tietoja.txt" into `kansio` (ending in "/"). `vaihe` 1: the first medium of a run, 0: the
// medium where the run ends, -1: the medium now in use is checked (the folder of the previous
// call is used) and, when it is another one, numbered as the next medium of the run. A folder that
// cannot be written stops the run (gPeruutettu) with "Kansioon … ei voi kirjoittaa (…). Varmuuskopiota
// ei tehty.".
void TallennaVarmuuskopionTiedot(const QString &kansio, int vaihe, const QString &ylikirjoitus);

// Copies one file (full path) into `kansio`, with every question of a full, unready or occupied
// medium; Cancel sets gPeruutettu.
void KopioiTiedostoKysyen(const QString &tiedosto, const QString &kansio);

}  // namespace QmvAloitus

namespace levykevarmuus {

// The largest file that still fits a diskette: a file that fills the medium and is longer than
// this is named too large for it.
inline constexpr qint64 kLevykkeenKoko = 1455616;

// The run in progress (tests): the medium's number and the identifier of the run.
int levykkeenNumero();
QString ajonTunniste();

// Where the folder chooser of the diskette backup and restore starts: the user's folder of
// removable media (/media/<user> or /run/media/<user>) when there is one, else the home folder.
QString irrotettavienMedioidenKansio();

}  // namespace levykevarmuus
