#include "platform/shell/desktop.h"

#include "platform/shell/casepaths.h"
#include "platform/shell/recorder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

namespace platform::shell {
namespace {

bool isAddress(const QString &text)
{
    // Two letters at least, so that a Windows drive ("c:\...") is never taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch() || text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool onOhjelma(const QString &nimi)
{
    return !nimi.isEmpty() && !QStandardPaths::findExecutable(nimi).isEmpty();
}

// The desktop's name as Qt reads it to choose a launcher.
QByteArray tyopoyta()
{
    const QByteArray nykyinen = qgetenv("XDG_CURRENT_DESKTOP");
    if (!nykyinen.isEmpty())
        return nykyinen.toUpper();
    if (!qEnvironmentVariableIsEmpty("KDE_FULL_SESSION"))
        return QByteArrayLiteral("KDE");
    if (!qEnvironmentVariableIsEmpty("GNOME_DESKTOP_SESSION_ID"))
        return QByteArrayLiteral("GNOME");
    const QByteArray istunto = qgetenv("DESKTOP_SESSION");
    const QByteArray nimi = istunto.mid(istunto.lastIndexOf('/') + 1);
    return nimi == "gnome" ? QByteArrayLiteral("GNOME") : nimi == "kde" ? QByteArrayLiteral("KDE") : QByteArray();
}

// Whether Qt finds a program to hand the URL to, looked for as Qt looks for one. Without one Qt
// only prints a complaint and answers false: asking first keeps the console clean and lets the
// caller go to its own window at once.
bool avaajaLoytyy(const QUrl &url)
{
    const QString alusta = QGuiApplication::platformName();
    if (alusta.isEmpty() || alusta.startsWith(QLatin1String("offscreen")) || alusta.startsWith(QLatin1String("minimal")))
        return false;  // these platforms open nothing
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return true;  // the desktop portal opens
    if (onOhjelma(QStringLiteral("xdg-open")))
        return true;
    const bool osoite = !url.isLocalFile() && url.scheme() != QLatin1String("mailto");
    if (osoite) {
        const QByteArray oletus = qgetenv("DEFAULT_BROWSER");
        if (onOhjelma(QString::fromLocal8Bit(oletus.isEmpty() ? qgetenv("BROWSER") : oletus)))
            return true;
    }
    const QByteArray tp = tyopoyta();
    if (tp == "KDE" && (onOhjelma(QStringLiteral("kde-open5")) || onOhjelma(QStringLiteral("kfmclient"))))
        return true;
    if (tp == "GNOME" && onOhjelma(QStringLiteral("gnome-open")))
        return true;
    for (const char *selain : {"google-chrome", "firefox", "mozilla", "opera"})
        if (onOhjelma(QString::fromLatin1(selain)))
            return true;
    return false;
}

bool open(const QUrl &url)
{
    if (ShellRecorder *recorder = ShellRecorder::active()) {
        recorder->opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return recorder->result;
    }
    return avaajaLoytyy(url) && QDesktopServices::openUrl(url);
}

}  // namespace

QUrl urlForTarget(const QString &pathOrAddress)
{
    const QString text = pathOrAddress.trimmed();
    if (text.isEmpty())
        return {};
    if (isAddress(text)) {
        if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
        return QUrl(text, QUrl::TolerantMode);
    }
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

bool openDocument(const QString &pathOrAddress)
{
    QUrl url = urlForTarget(pathOrAddress);
    if (!url.isValid() || url.isEmpty())
        return false;
    if (url.isLocalFile()) {
        const QString found = existingPathIgnoringCase(url.toLocalFile());
        if (found.isEmpty())
            return false;
        url = QUrl::fromLocalFile(found);
    }
    return open(url);
}

bool openFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    return open(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

}  // namespace platform::shell
