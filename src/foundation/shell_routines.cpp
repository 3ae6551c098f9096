/*
 * Sorts a target into a folder, a document, an address or a program and hands it to the desktop or
 * starts it. openTarget does this for the two fe_AvaaShell routines, and the order of its tests
 * decides the outcome: the old Windows program names first, then addresses, then executables, and
 * documents last. fe_AvaaDokumentti goes straight to the desktop's handler and has no branch that
 * starts a program.
 */
#include "foundation/shell_routines.h"

#include "foundation/files.h"
#include "platform/forms/MsgBox.h"
#include "platform/shell/casepaths.h"
#include "platform/shell/desktop.h"
#include "platform/shell/processes.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace VareZevYhteinen {

namespace {

// Only the last part of the path counts, with or without ".exe" and in any case: "Explorer.EXE"
// matches "explorer".
bool isProgramName(const QString &target, const char *name)
{
    const QString base = QFileInfo(VareZevYht2::localPath(target)).fileName();
    return base.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
           || base.compare(QLatin1String(name) + QStringLiteral(".exe"), Qt::CaseInsensitive) == 0;
}

int opened(bool ok)
{
    return ok ? ShellOpened : ShellNoHandler;
}

// The executable a target names: an existing executable file, or a bare name found in PATH.
QString executableOf(const QString &target)
{
    // A file that exists but is not executable gives an empty text at once, without a search in
    // PATH, so that openTarget goes on to open it as a document.
    const QString found = platform::shell::existingPathIgnoringCase(target);
    if (!found.isEmpty()) {
        const QFileInfo info(found);
        return info.isFile() && info.isExecutable() ? found : QString();
    }
    // A path with a folder in it is never looked up in PATH; only a bare name is.
    if (target.contains(u'/'))
        return {};
    return QStandardPaths::findExecutable(target);
}

int openTarget(const QString &target, const QStringList &arguments)
{
    using namespace platform::shell;
    const QString text = target.trimmed();
    if (text.isEmpty())
        return ShellFileNotFound;
    if (isProgramName(text, "explorer")) {
        const QString folder = arguments.isEmpty() ? QString() : VareZevYht2::localPath(arguments.constFirst());
        return opened(openFolder(folder));
    }
    if (isProgramName(text, "notepad")) {
        if (arguments.isEmpty())
            return ShellNoHandler;
        return opened(openDocument(VareZevYht2::localPath(arguments.constFirst())));
    }
    // Addresses leave here, before the file tests, which would answer that they are not found.
    // Arguments play no part for them.
    if (!urlForTarget(text).isLocalFile())
        return opened(openDocument(text));
    const QString path = VareZevYht2::localPath(text);
    // The program test comes before the document test because a bare name found in PATH need not
    // exist as a path of its own.
    const QString program = executableOf(path);
    if (!program.isEmpty())
        return startProgram(program, arguments) ? ShellOpened : ShellFileNotFound;
    if (existingPathIgnoringCase(path).isEmpty())
        return ShellFileNotFound;
    return opened(openDocument(path));
}

}  // namespace

int fe_AvaaShell(const QString &fileOrProgram, const QString &parameters)
{
    return openTarget(fileOrProgram, parameters.isEmpty() ? QStringList() : QStringList{parameters});
}

int fe_AvaaShellArgumentein(const QString &program, const QStringList &arguments)
{
    return openTarget(program, arguments);
}

int fe_AvaaDokumentti(const QString &pathOrAddress)
{
    using namespace platform::shell;
    const QUrl url = urlForTarget(pathOrAddress);
    if (url.isEmpty())
        return ShellFileNotFound;
    if (url.isLocalFile()) {
        const QString path = VareZevYht2::localPath(pathOrAddress.trimmed());
        if (existingPathIgnoringCase(path).isEmpty())
            return ShellFileNotFound;
        return opened(openDocument(path));
    }
    return opened(openDocument(pathOrAddress.trimmed()));
}

// The desktop's handler is given no window state, so the result is the same as without maximising.
int fe_AvaaDokumenttiMaksimoituna(const QString &pathOrAddress)
{
    return fe_AvaaDokumentti(pathOrAddress);
}

void se_AvaaResurssienhallinta(const QString &folder)
{
    const QString kansio = VareZevYht2::localPath(folder);
    if (!platform::shell::openFolder(kansio))
        platform::forms::MsgBox(QStringLiteral("Kansiota ") + kansio
                                    + QStringLiteral(" ei voitu avata: työpöydän tiedostonhallinta ei vastannut."),
                                platform::forms::vbExclamation, QStringLiteral("Tiedostonhallinta"));
}

int fe_Soita(const QString &phoneNumber, const QString &calleeName)
{
    Q_UNUSED(calleeName);
    QString number = phoneNumber.trimmed();
    if (number.isEmpty()) {
        platform::forms::MsgBox(QStringLiteral("Sorry, no phone number defined"));
        return 0;
    }
    // Only blanks are taken out: "040 123 4567" becomes "tel:0401234567", while a plus sign or a
    // hyphen stays.
    number.remove(u' ');
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(number);
    return platform::shell::openDocument(url.toString(QUrl::FullyEncoded)) ? 0 : -2;
}

}  // namespace VareZevYhteinen
