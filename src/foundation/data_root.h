#pragma once
// The data root, the per-user folder with its tools folder "divuveza", the temporary folder and the
// debug switch.
//
// The data root is the program folder unless "ainehake.oma" beside the executable names another
// folder on its first line: "*" the home folder's documents ("Omat tiedostot", "My documents",
// "Mina dokument", else the home folder itself), "*Name" a folder under the home folder, a line with
// "%VAR%" parts expanded, or a path (a relative one counts from the program folder). A folder that
// does not exist leaves the program folder. No routine changes the process's current folder.
//
// The per-user folder is the folder chosen in the per-user drive dialog ("divuveza.oma" in the data
// root), else the user's configuration folder (~/.config/velmor-laskutus); drive letters mean
// nothing here. The temporary folder is the shell layer's private work folder of this running copy.
// Folder results of fe_apppath and fe_LokaaliLevyasema do not end in "/"; the others do.
#include <QString>

namespace VareZevYht2 {

// A file or folder of the data root (gJuurenPolku, with or without its closing "/"); the bare name
// while no root is set.
QString juurenPolku(const QString &nimi);

QString fe_apppath();  // computed once per run
QString fe_LokaaliLevyasema(bool marker = false);
void se_ValitseLokaaliLevyasema();
QString fe_AikaleimaTyontekijakansio();  // created when missing; "" after a reported failure
bool fe_OnkoDebugTila();
void se_TallennaDebugTila(bool on);
void se_VaihdaDebugTila();
QString lomalk08polku();
QString fe_Verkkolomakesovitus(const QString &layoutPath);

// The folder of the executable, where "ainehake.oma" is looked for; tests point it elsewhere
// (an empty text goes back to the executable's folder). Setting it forgets the data root.
void setProgramFolder(const QString &folder);
QString programFolder();
// The per-user folder used when the per-user drive dialog chose none.
QString defaultUserFolder();
// Forgets the data root, the cloud setting and the program folder set by a test.
void resetDataRoot();

}  // namespace VareZevYht2

namespace VareZevVemu {

QString fe_MuodostaHakemistopolkuEnv(const QString &path);
QString GetEnvVar(const QString &name);
QString fe_pilvi(int mode);

}  // namespace VareZevVemu

namespace VareZevYhteinen {

QString fe_TempHakemisto();

}  // namespace VareZevYhteinen
