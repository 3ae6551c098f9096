#pragma once
// Documents, addresses, programs, the file manager and telephone calls through the desktop.
// Programs are always started with an argument list; nothing passes through a command shell.
//
// Results follow the old shell's codes: above 32 on success, 2 when the file or program was not
// found, 31 when nothing on the desktop opens it.
#include <QString>
#include <QStringList>

namespace VareZevYhteinen {

inline constexpr int ShellOpened = 42;
inline constexpr int ShellFileNotFound = 2;
inline constexpr int ShellNoHandler = 31;

// Starts a program (a path, or a name found in PATH) with the parameter text as its one argument
// (none when empty), or opens a document, folder or address with the desktop's handler. The old
// Windows programs keep their meaning: "EXPLORER" shows the folder of the parameter in the file
// manager, "NOTEPAD" opens the parameter file in the desktop's text editor.
int fe_AvaaShell(const QString &fileOrProgram, const QString &parameters = QString());
// The same with several arguments.
int fe_AvaaShellArgumentein(const QString &program, const QStringList &arguments);
// Opens a document or a web address with the desktop's handler.
int fe_AvaaDokumentti(const QString &pathOrAddress);
int fe_AvaaDokumenttiMaksimoituna(const QString &pathOrAddress);
// Shows the folder in the file manager; says so when no file manager answers.
void se_AvaaResurssienhallinta(const QString &folder);
// Hands the number to the desktop's telephone handler as a "tel:" address. 0 when it was taken,
// -2 when nothing takes it. A blank number shows "Sorry, no phone number defined" and answers 0.
int fe_Soita(const QString &phoneNumber, const QString &calleeName);

}  // namespace VareZevYhteinen
