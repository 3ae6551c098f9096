#pragma once
// The settings files of the entry window's option dialogs, read by key with their defaults:
//   lasots34.oma  extra header fields: captions txtOtsikko(0..5), register fields cboAkKentta(0..5),
//                 chkPiilota (hide the two extra-field grids)
//   maartab.oma   chkToimOs: the delivery address follows the billing address in the tab order
//   kursori.oma   where a new document puts the cursor: optLaskOs, optTriviTnro ("True")
//   ketjunva.oma  the default kind of a new document: optKuitti, optTilaus, optLahete ("True")
//   astall.oma    chkAlaVarmistaGriditietojaLaskOsToimOs, chkAlaVarmistaGriditietojaMuissakaan
// lasots34.oma, maartab.oma and astall.oma are read through their dialogs' settings objects
// (header_field_dialogs.h, entry_option_dialogs.h, registers/register_settings_dialogs.h). All live in the company folder; ketjunva.oma may also have a workstation copy in the per-user
// folder under the company folder's path, which is read first.
#include <QString>
#include <QStringList>

namespace LsLaskunSyotto {

// The 13 lines written into a missing "lasots34.oma".
QStringList oletusLasots34Rivit();
// Writes "lasots34.oma" with its defaults when it is missing from the company folder.
void luoOletusLasots34();
// The caption of extra header field i (0 … 5); "Lisätieto i+1" when the file has none.
QString lisakentanOtsikko(int i);
// chkPiilota of "lasots34.oma" is set.
bool lisakentatPiilossa();

// chkToimOs of "maartab.oma" is set.
bool toimitusosoiteLaskutusosoitteenJalkeen();

enum class Kursorinpaikka { Asiakasnumero, Laskutusosoite, Tuoterivi };
Kursorinpaikka kursorinPaikka();

// The workstation copy of "ketjunva.oma" (whether it exists or not).
QString ketjunvaTyoasemakopio();
// The kind setting in force: the workstation copy when the company folder lies outside the per-user
// folder and the copy exists, else the company's "ketjunva.oma".
QString ketjunvaVoimassa();
// True when the company folder lies inside the per-user folder (its copy is the company file).
bool yritysTyoasemalla();
// "kuitti", "tilaus", "lähete" or "lasku" from "ketjunva.oma".
QString oletusLaji();

bool alaVarmistaOsoitegrideja();
bool alaVarmistaMuitaGrideja();

}  // namespace LsLaskunSyotto
