#include "platform/shell/desktop.h"

#include "platform/shell/casepaths.h"
#include "platform/shell/recorder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::shell {
namespace {

bool isAddress(const QString &text)
{
    // Two letters at least, so that a Windows drive ("c:\...") is never taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch() || text.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}

bool open(const QUrl &url)
{
    if (ShellRecorder *recorder = ShellRecorder::active()) {
        recorder->opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return recorder->result;
    }
    return QDesktopServices::openUrl(url);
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
