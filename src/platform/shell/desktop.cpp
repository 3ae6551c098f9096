#include "platform/shell/desktop.h"

#include "platform/shell/casepaths.h"
#include "platform/shell/recorder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

namespace platform::shell {
namespace {

bool isAddress(const QString &text)
{
    // Two letters at least, so that a Windows drive ("c:\...") is never taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch() || text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

// Qt answers false when it finds no program to hand a URL to, and prints a complaint first. The
// caller goes to its own window then, so the complaint is only noise: it is dropped while Qt
// looks, every other message passes on.
QtMessageHandler edellinenKasittelija = nullptr;

void ilmanAvaajavalitusta(QtMsgType tyyppi, const QMessageLogContext &yhteys, const QString &viesti)
{
    if (viesti.startsWith(QLatin1String("Unable to detect a launcher")))
        return;
    if (edellinenKasittelija)
        edellinenKasittelija(tyyppi, yhteys, viesti);
}

bool avaaKautta(const QUrl &url)
{
    const QString alusta = QGuiApplication::platformName();
    if (alusta.isEmpty() || alusta.startsWith(QLatin1String("offscreen")) || alusta.startsWith(QLatin1String("minimal")))
        return false;  // these platforms open nothing
    edellinenKasittelija = qInstallMessageHandler(ilmanAvaajavalitusta);
    const bool avattu = QDesktopServices::openUrl(url);
    qInstallMessageHandler(edellinenKasittelija);
    return avattu;
}

bool open(const QUrl &url)
{
    if (ShellRecorder *recorder = ShellRecorder::active()) {
        recorder->opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return recorder->result;
    }
    return avaaKautta(url);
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
