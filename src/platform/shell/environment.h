#pragma once
// Environment variables by the names the program has always read. The Windows names that
// have a meaning of their own here are answered with the Linux equivalent (the name's letter
// case does not matter for them):
//
//   USERPROFILE          the home folder
//   TEMP, TMP            the private work folder (privateWorkFolder(), created on first use)
//   APPDATA              the user's configuration folder ($XDG_CONFIG_HOME, ~/.config)
//   LOCALAPPDATA         the user's data folder ($XDG_DATA_HOME, ~/.local/share)
//   USERNAME             the login name
//   COMPUTERNAME         the host name
//
// Any other name is read from the process environment as it is. An unset variable gives the
// empty text. No path ends in "/".
#include <QString>

namespace platform::shell {

QString environmentVariable(const QString &name);

QString loginName();
QString hostName();

}  // namespace platform::shell
