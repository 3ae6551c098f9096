/*
 * Removes super-journals left in a folder by commits over several database files. A candidate goes
 * only when its name fits, it is no link, it is older than the grace time and none of the journals
 * it lists names it back.
 */
#include "platform/dao/DatabaseFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::dao {

namespace {

constexpr qint64 kCommitGraceSeconds = 60;
constexpr qint64 kSuperJournalMaxBytes = 1 << 20;

// SQLite writes the super-journal's path at the end of each journal of the commit; the tail of
// the journal is enough to find it.
bool journalNames(const QString &journal, const QByteArray &superName)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 tail = std::min<qint64>(f.size(), 8192);
    f.seek(f.size() - tail);
    return f.read(tail).contains(superName);
}

// A super-journal holds the paths of its journals separated by zero bytes. While one of them still
// ends with this file's name, SQLite needs the file to decide whether that journal is to be rolled
// back.
bool stillNamed(const QString &superJournal)
{
    QFile f(superJournal);
    if (!f.open(QIODevice::ReadOnly))
        return true;  // unreadable: leave it alone
    const QByteArray superName = QFile::encodeName(QFileInfo(superJournal).fileName());
    for (const QByteArray &journal : f.read(kSuperJournalMaxBytes).split('\0')) {
        if (!journal.isEmpty() && journalNames(QFile::decodeName(journal), superName))
            return true;
    }
    return false;
}

}  // namespace

// Nine hex digits must end the name: "data.db-mj1A2B3C94F" fits, "data.db-mj12" does not.
bool isSuperJournalName(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("-mj[0-9A-Fa-f]{9}$"));
    return pattern.match(fileName).hasMatch();
}

QStringList sweepSuperJournals(const QString &folder)
{
    QStringList removed;
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-kCommitGraceSeconds);
    const QDir dir(folder);
    // The wildcard only narrows the listing. A file changed within the last 60 seconds may belong
    // to a commit still running.
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden)) {
        if (!isSuperJournalName(info.fileName()) || info.isSymLink() || info.lastModified().toUTC() > old)
            continue;
        if (!stillNamed(info.filePath()) && QFile::remove(info.filePath()))
            removed << info.fileName();
    }
    return removed;
}

}  // namespace platform::dao
