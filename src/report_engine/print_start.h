#pragma once
// The print start that every paper printout begins with, the printer list that the printer
// dialogs offer, and the switch to a named printer.
//
// Settings: "kysytulo.oma" (data root) says whether to ask for the printer ("chkKysyTulostin",
// "0" = never) and how the list is filled ("chkHaeTulostimetAPIlla"); "tulostimet.oma" (data
// root) restricts the list to the printers it names (a first line "pika" offers its lines
// unchecked); "tulostin.oma" (company folder) keeps the dialog's copy count.
#include <QString>
#include <QStringList>

namespace VareZevYht2 {

// Prepares the current printer for a printout: asks for the printer when the settings say so
// (frmTulostin), then sets centimetres, solid lines and transparent text. False: do not print
// (cancelled, or no printer, which has been told). The caller ends its print job itself.
bool fe_AloitaTulostus();

// The folder of the company's settings files; the data root while no company is open.
QString fe_TulostusasetustenKansio();
QString fe_KysytuloPolku();    // data root + "kysytulo.oma"
QString fe_TulostimetPolku();  // data root + "tulostimet.oma"
QString fe_TulostinPolku();    // settings folder + "tulostin.oma"

// The device names of the installed printers (the printer layer's list: system printers, then
// the PDF printer).
QStringList fe_AsennetutTulostimet();
// A printer of a remote desktop connection: "(redirected " or "(uudelleenohjattu " in its name.
bool fe_OnUudelleenohjattu(const QString &laitenimi);
// The installed printers' names, each followed by CR LF; redirected ones left out when asked.
QString fe_TulostinlistaTekstina(bool ilmanUudelleenohjattuja);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Makes the printer of that device name current (compared ignoring case; no match: unchanged);
// the empty name means the printer that was current before the first switch. Then Times New
// Roman 10 pt, centimetres and opaque text.
void se_ValitseTulostin(const QString &laitenimi);

// Forgets the printer remembered by se_ValitseTulostin (tests).
void resetPrinterSwitch();

}  // namespace VareZevYhteinen
