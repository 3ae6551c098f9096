/*
 * Answers certain Windows variable names from Linux sources and hands other names to the process
 * environment. environmentVariable compares an upper-cased copy of the name, yet the final
 * fallback reads the name as spelled, since Linux variables are case-sensitive. The home folder
 * and the login name each try several sources in turn and stop at the first usable one.
 */
#include "platform/shell/environment.h"

#include "platform/shell/privatefolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace platform::shell {
namespace {

QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return QDir::cleanPath(QString::fromLocal8Bit(pw->pw_dir));
    return QDir::homePath();
}

}  // namespace

QString loginName()
{
    // The account database comes before LOGNAME and USER, so changing those has no effect while
    // the account has a name there; the numeric user id comes last, so the answer is not empty.
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char *name : {"LOGNAME", "USER"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return QString::number(::getuid());
}

QString hostName()
{
    return QSysInfo::machineHostName();
}

QString environmentVariable(const QString &name)
{
    const QString key = name.toUpper();
    if (key == QLatin1String("USERPROFILE"))
        return homeFolder();
    if (key == QLatin1String("TEMP") || key == QLatin1String("TMP"))
        return privateWorkFolder();
    if (key == QLatin1String("APPDATA"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (key == QLatin1String("LOCALAPPDATA"))
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (key == QLatin1String("USERNAME"))
        return loginName();
    if (key == QLatin1String("COMPUTERNAME"))
        return hostName();
    // Environment entries have the form name=value, so no variable can have "=" in its name.
    if (name.isEmpty() || name.contains(QLatin1Char('=')))
        return {};
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

}  // namespace platform::shell
