#pragma once
// The work phases: one starter per phase, each setting the phase globals and opening the phase's
// windows in a freshly loaded main window (frmMDI), and the switches of phase, database and
// company that unload the main window first.
//
//   phase  starter                                    main window caption
//   "ls"   KaynnistaLaskunSyotto(database)            "VELMOR LASKUTUS - " + company
//   "rs"   KaynnistaReskontra(database)               "VELMOR MYYNTIRESKONTRA - " + company
//   "ak"   KaynnistaAsiakaskortisto(register, panel)  "VELMOR ASIAKASKORTISTO - " + company
//   "tk"   KaynnistaTuotekortisto(register, panel)    "VELMOR TUOTEKORTISTO - " + company
//   "pk"   KaynnistaPikakortistoTasta/Valitusta()     "VELMOR KORTISTO - " + company + " - " + currency
//
// The sales ledger and the quick register need full rights (the main start-up password): for the
// user of the alternative password their starters and switches refuse with a message and change
// nothing.
#include <QString>
#include <functional>

namespace QmvAloitus {

void KaynnistaLaskunSyotto(const QString &tietokanta);
void KaynnistaReskontra(const QString &tietokanta);
void KaynnistaAsiakaskortisto(const QString &kortisto, bool jatkopaneeli);
void KaynnistaTuotekortisto(const QString &kortisto, bool jatkopaneeli);
void KaynnistaPikakortistoTasta();
void KaynnistaPikakortistoValitusta();
// The register phases of the new-database wizard (the continue panel shown).
void KaynnistaAsiakaskortistoVelhosta();
void KaynnistaTuotekortistoVelhosta();

// False, after telling the user, when the user's rights do not allow the phase.
bool oikeusTyovaiheeseen(const QString &vaihe);

// Switches of the main window and of the phases' own "Työ&vaihe" and "&Yritys" menus. A phase
// switch ("ls", "rs", "ak", "tk", "pk") unloads the main window and starts the phase: no backup is
// offered and no time stamp written. The database switch offers the backup and shows the database
// list; the company switch writes the end stamp, offers the backup, closes every window and shows
// the company list.
void VaihdaTyovaihe(const QString &vaihe);
void VaihdaPikakortistoValitusta();
void VaihdaTietokanta();
void VaihdaYritys();
// "Jatka perustamista!" of the wizard's register phases.
void JatkaPerustamista();

// The company list and the company's database list are windows of their own; the switches and
// the phase dialog reach them through these.
struct Luetteloikkunat {
    std::function<void()> naytaTietokannat;  // show the database list (it reads the databases again)
    std::function<void()> suljeTietokannat;  // unload the database list when it is loaded
    std::function<void()> naytaYritykset;    // show the company list
};
void setLuetteloikkunat(const Luetteloikkunat &ikkunat);
void naytaTietokantaluettelo();
void suljeTietokantaluettelo();
void naytaYritysluettelo();

}  // namespace QmvAloitus

namespace VareZevYhteinen {

// Unloads every child window of the main window.
void se_UnloadMDIchildren();

}  // namespace VareZevYhteinen
