/*
 * Tests, reads, writes, lists, copies and deletes files and folders, finding existing ones
 * whatever the letter case of the path given. foundPath turns a path into the spelling on disk, or
 * keeps the given one for something new. Failures are reported through trap, swallowed through
 * ignoreErrors or, in a few readers, passed on to the caller. Copies, new folders and single
 * deletions call forgetWritten, so that look-ups kept from before the change are dropped. The two
 * listings keep their remaining names in static stores between calls: a call with a mask starts
 * one, calls with an empty mask continue it.
 */
#include "foundation/files.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "foundation/text_fields.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "platform/text/fileerrors.h"
#include "platform/text/read_once.h"
#include "platform/core/VbError.h"
#include "platform/text/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using platform::VbError;
namespace err = platform::err;

namespace VareZevYht2 {

namespace {

const QString kModule = QStringLiteral("VareZevYht2");

bool isSeparator(QChar c)
{
    // Both kinds count, so a path written with backslashes can be cut into folder and name before
    // localPath has turned them.
    return c == u'/' || c == u'\\';
}

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    // The -1 suits the callers' arithmetic: mid(-1 + 1) is then the whole path and left(-1 + 1)
    // the empty text.
    return -1;
}

bool hasWildcards(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

QString withoutTrailingSeparators(QString folder)
{
    // Stops at one character, so that "/" stays the root; "/t//" becomes "/t".
    while (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    return folder;
}

bool isHidden(const QFileInfo &info)
{
    return info.fileName().startsWith(u'.');
}

// An ordinary file in the old sense: not hidden, not a folder, not a system file (socket,
// pipe, device) and not a dangling link.
bool isPlainFile(const QFileInfo &info)
{
    return info.isFile() && !isHidden(info);  // one look: a missing file is no file
}

// The error of a write that failed without telling why.
[[noreturn]] void throwWriteError(const QString &path)
{
    // Works out the likeliest cause afterwards: a missing parent folder is reported under the
    // folder's own path, a target that is itself a folder as such, and anything else as denied
    // access.
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        platform::text::throwFileError(ENOENT, info.absolutePath());
    platform::text::throwFileError(info.isDir() ? EISDIR : EACCES, path);
}

QRegularExpression maskExpression(const QString &pattern)
{
    // "a?.t*" becomes "a.\.t.*", anchored at both ends and matched without regard to case. Other
    // characters are escaped, so that a dot or bracket in a mask stands for itself.
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(rx),
                              QRegularExpression::CaseInsensitiveOption);
}

// Splits a path into its folder ("." when none) and name part.
std::pair<QString, QString> splitPath(const QString &path)
{
    // "/t/a.txt" gives "/t" and "a.txt", "/a" gives "/" and "a", "a.txt" gives "." and "a.txt". A
    // path that ends in a separator has an empty name part, which callers test for.
    const qsizetype at = lastSeparator(path);
    if (at < 0)
        return {QStringLiteral("."), path};
    return {at == 0 ? QStringLiteral("/") : path.left(at), path.mid(at + 1)};
}

// A file that the routine writes: the existing file in any spelling, else the given spelling.
QString targetPath(const QString &path)
{
    return foundPath(path);
}

// Copies a file through a temporary file beside the target and an atomic rename.
void copyFile(const QString &source, const QString &target)
{
    const QString from = foundPath(source);
    // Opened by descriptor so that errno tells the exact reason of a failure. The source comes
    // first: when it cannot be read, the target has not been touched.
    const int fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        platform::text::throwFileError(errno, from);
    QFile in;
    // On success QFile owns the descriptor and closes it; only after a failed open is it still
    // this routine's to close.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        platform::text::throwFileError(EIO, from);
    }
    // Opening a folder for reading succeeds on Linux, so a folder has to be turned away
    // separately.
    if (QFileInfo(from).isDir())
        platform::text::throwFileError(EISDIR, from);
    const QString to = targetPath(target);
    // Until commit() the data is in a temporary file. An exception on the way destroys out, which
    // discards that file and leaves an existing target as it was.
    QSaveFile out(platform::text::writeTarget(to));
    if (!out.open(QIODevice::WriteOnly))
        throwWriteError(to);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            platform::text::throwFileError(EIO, from);
        if (n == 0)
            break;
        // A short write is reported as a full disk.
        if (out.write(buffer, n) != n)
            platform::text::throwFileError(ENOSPC, to);
    }
    // The result is kept and tested only after forgetWritten, so that the look-ups are dropped
    // whether the commit succeeded or not.
    const bool committed = out.commit();
    platform::text::forgetWritten(to);
    if (!committed)
        throwWriteError(to);
    // The copy gets the source's permissions with owner write added: r--r--r-- becomes rw-r--r--,
    // so the copy of a read-only file can be changed later.
    QFile::setPermissions(to, QFile::permissions(from) | QFileDevice::WriteOwner);
}

// The stores of the two folder listings.
struct Listing {
    // The names not handed out yet, in listing order; each call takes one from the front.
    QStringList names;
};
// Each listing has its own store, so a fe_dir loop can run inside a fe_dirKaikkiAttribuutit loop.
// Two loops of the same kind cannot be nested: the inner mask discards what the outer had left.
Listing &dirStore()
{
    static Listing store;
    return store;
}
Listing &dirAllStore()
{
    static Listing store;
    return store;
}

QString list(Listing &store, const QString &mask, bool withFolders)
{
    if (mask.isEmpty()) {
        if (store.names.isEmpty())
            return {};
        return store.names.takeFirst();
    }
    // Emptied before the attempt, so that after a failed listing an empty mask does not go on with
    // the names of the previous one.
    store.names.clear();
    return trap({11501, kModule, QStringLiteral("peite:") + mask}, {}, QString(), [&] {
        auto [folder, pattern] = splitPath(mask);
        // "*.*" has to mean every name, also one without a dot, which the literal expression would
        // miss. A mask that ends in a separator lists the whole folder.
        if (pattern.isEmpty() || pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
        store.names = matchingNames(folder, pattern, withFolders);
        if (store.names.isEmpty())
            return QString();
        return store.names.takeFirst();
    });
}

}  // namespace

// --- helpers -----------------------------------------------------------------------------------

QString foundPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString found = platform::shell::existingPathIgnoringCase(path);
    // With no match in any letter case the given spelling comes back, so a new file gets the name
    // its caller wrote. A result is therefore no proof that the file exists.
    return found.isEmpty() ? path : found;
}

QString localPath(const QString &storedPath)
{
    QString p = storedPath;
    p.replace(u'\\', u'/');
    return p;
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    // Lines end at CR or CR LF; a lone LF stays inside its line. "a\r\nb\nc\rd" gives "a", "b\nc"
    // and "d".
    QList<QByteArray> lines;
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    for (qsizetype cr = bytes.indexOf('\r'); cr >= 0; cr = bytes.indexOf('\r', start)) {
        lines.append(bytes.mid(start, cr - start));
        start = cr + 1 < n && bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
    }
    // Only a remainder is added: a file that ends in a line end gets no extra empty line, and an
    // empty file has no lines.
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

QList<QByteArray> splitSettingsLines(const QByteArray &bytes)
{
    // Unlike splitLines, a lone LF ends a line here too. A text with the UTF-8 mark loses the mark
    // and has its lines turned into ANSI, so callers handle one encoding only.
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    const bool utf8 = bytes.startsWith(utf8Mark);
    const QByteArray body = utf8 ? bytes.mid(utf8Mark.size()) : bytes;
    QList<QByteArray> lines;
    const qsizetype n = body.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = body[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(body.mid(start, i - start));
        // The LF of a CR LF pair is stepped over, or it would count as an empty line of its own.
        // "a\n\r\nb" gives "a", "" and "b".
        if (c == '\r' && i + 1 < n && body[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(body.mid(start));
    if (utf8) {
        // Converting after the split is sound because the bytes of CR and LF do not occur inside a
        // longer UTF-8 character.
        for (QByteArray &l : lines)
            l = platform::text::encode(platform::text::decode(l, platform::text::Codec::Utf8), platform::text::Codec::Ansi);
    }
    return lines;
}

QByteArray readFileBytes(const QString &path)
{
    return platform::text::readBytes(foundPath(path));
}

namespace {

QString listedFolder(const QString &folder)
{
    return foundPath(folder.isEmpty() ? QStringLiteral(".") : folder);
}

QStringList namesIn(const QString &dirPath, const QString &pattern)
{
    // The expression of a mask made once: a save lists its markers' folder several times.
    thread_local QHash<QString, QRegularExpression> expressions;
    auto kept = expressions.constFind(pattern);
    if (kept == expressions.constEnd()) {
        // The store is held to 32 masks by emptying it whole. That ends the life of its iterators,
        // which is why kept is set anew from insert().
        if (expressions.size() >= 32)
            expressions.clear();
        kept = expressions.insert(pattern, maskExpression(pattern));
    }
    const QRegularExpression &rx = *kept;
    QStringList names;
    for (const QString &name : platform::shell::entryNames(dirPath)) {
        if (!name.startsWith(u'.') && rx.match(name).hasMatch())
            names.append(name);
    }
    // Sorted without regard to case, with the exact comparison deciding between names such as "A"
    // and "a", so the order does not depend on how the disk lists them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace

QStringList namesMatching(const QString &folder, const QString &pattern)
{
    // The entries themselves are not looked at, so folders and dangling links come back as well;
    // matchingNames is the one that sorts them out.
    return namesIn(listedFolder(folder), pattern);
}

QStringList matchingNames(const QString &folder, const QString &pattern, bool withFolders)
{
    const QString dirPath = listedFolder(folder);
    const QDir dir(dirPath);
    QStringList names;
    // Only the few names that match the mask are looked at.
    for (const QString &name : namesIn(dirPath, pattern)) {
        // QFileInfo follows links: a link to a file counts as a file, while a dangling link, a
        // socket or a pipe is neither file nor folder and drops out.
        const QFileInfo info(dir, name);
        if (info.isFile() || (withFolders && info.isDir()))
            names.append(name);
    }
    return names;
}

void resetFileRoutines()
{
    // Drops unfinished listings; until a new mask is given, both routines then answer the empty
    // text.
    dirStore().names.clear();
    dirAllStore().names.clear();
}

// --- tests and one-line files -----------------------------------------------------------------

bool fe_OnkoTiedosto(const QString &path)
{
    if (path.isEmpty())
        return false;
    // An error during the test counts as "no file" and is not reported.
    return ignoreErrors(false, [&] {
        const auto [folder, name] = splitPath(path);
        if (name.isEmpty())
            return false;
        if (hasWildcards(name))
            return !matchingNames(folder, name, false).isEmpty();
        // A name found in no letter case is no file: no second look (in a look-up scope, none at all).
        const QString found = platform::shell::existingPathIgnoringCase(path);
        return !found.isEmpty() && isPlainFile(QFileInfo(found));
    });
}

bool fe_OnkoHakemisto(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // The trailing separators go first, so that "/t/" and "/t" are looked up alike.
    return QFileInfo(foundPath(withoutTrailingSeparators(folder))).isDir();
}

bool fe_HakemistoonPaasee(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(foundPath(withoutTrailingSeparators(folder)));
    // On a folder the execute permission is the right to enter it, so this is stricter than
    // fe_OnkoHakemisto.
    return info.isDir() && info.isExecutable();
}

bool fe_VoikoAvata(const QString &path)
{
    const QString actual = foundPath(path);
    // Sorts out missing files and folders first; the open that follows is a real attempt and
    // leaves the file unchanged.
    if (!QFileInfo(actual).isFile())
        return false;
    QFile file(actual);
    const bool ok = file.open(QIODevice::ReadOnly);
    file.close();
    return ok;
}

qint64 fe_TiedostonPituus(const QString &path)
{
    const QFileInfo info(foundPath(path));
    // 0 stands for an empty file and for a missing one alike; a caller that must tell them apart
    // has to ask fe_OnkoTiedosto.
    return info.isFile() ? info.size() : 0;
}

QString fe_LueRivi(const QString &path)
{
    // The empty text can mean a failed read, an empty file or an empty first line. The whole file
    // is read to get at that line.
    return ignoreErrors(QString(), [&] {
        const QList<QByteArray> lines = splitLines(readFileBytes(path));
        if (lines.isEmpty())
            return QString();
        return platform::text::decode(lines.first(), platform::text::Codec::Ansi);
    });
}

int fe_RivejaKpl(const QString &path)
{
    // Not wrapped in ignoreErrors: an error thrown by the read goes on to the caller, unlike in
    // fe_LueRivi. "a\r\nb" and "a\r\nb\r\n" both count 2.
    return int(splitLines(readFileBytes(path)).size());
}

void se_KirjoitaTiedosto(const QString &path, const QString &text)
{
    // Replaces the whole file with the text and one CR LF. A failure is swallowed, so a caller
    // that depends on the file has to check it afterwards.
    ignoreErrors([&] {
        platform::text::writeFileAtomic(targetPath(path),
                                        platform::text::encode(text + kCrLf, platform::text::Codec::Ansi));
    });
}

void se_LisaaTiedostoon(const QString &path, const QString &text)
{
    ignoreErrors([&] { platform::text::appendLine(targetPath(path), text); });
}

int fe_TekstiEsiintyyTiedostossaKertaa(const QString &text, const QString &path)
{
    int count = 0;
    // Counts lines, not occurrences: a line that holds the text twice adds 1. The comparison minds
    // the letter case.
    for (const QByteArray &line : splitLines(readFileBytes(path)))
        if (platform::text::decode(line, platform::text::Codec::Ansi).contains(text))
            ++count;
    return count;
}

// --- folders -----------------------------------------------------------------------------------

bool fe_LuoHakemisto(QString &folder)
{
    // folder is the caller's variable and is changed: "/t/u/" comes back as "/t/u".
    if (folder.size() > 1 && isSeparator(folder.back()))
        folder.chop(1);
    if (folder.isEmpty())
        return false;
    // Makes one level only, so the parent has to exist. The result is false also when the folder
    // was there already; se_LuoKokoPolku makes whole paths.
    const bool made = QDir().mkdir(folder);
    platform::text::forgetWritten(folder);
    return made && QFileInfo(folder).isDir();
}

bool fe_LuoTiedostonHakemisto(const QString &path)
{
    // A bare file name has no folder part, and the empty text then gives false in both calls
    // below.
    QString folder = VareZevYhteinen::fe_PaljasHakemisto(path);
    if (fe_OnkoHakemisto(folder))
        return true;
    return fe_LuoHakemisto(folder);
}

void se_LuoKokoPolku(const QString &folder)
{
    const QString path = withoutTrailingSeparators(folder);
    // The walk upwards below ends at "/", so it needs an absolute path; any other path gets the
    // message and nothing is made.
    if (!QDir::isAbsolutePath(path)) {
        platform::forms::MsgBox(QStringLiteral("Overflow\nPulma 6\nKäytä hakemistopolkun erottimena kauttaviivaa /\n"
                              "Sen sijaan kenoviiva \\ ei toimi\neikä ilman kauttaviivaa syötetty polku."));
        return;
    }
    trap({11502, kModule, QStringLiteral("se_LuoKokoPolku")}, {}, [&] {
        // Walk up to the first folder that exists, then create the missing ones downwards.
        QString existing = path;
        // For "/t/a/b" with only "/t" on disk, existing shrinks to "/t/a" and then "/t", and rest
        // becomes "/a/b". When no folder on the way exists, the walk stops at the root.
        while (!fe_OnkoHakemisto(existing)) {
            const qsizetype at = lastSeparator(existing);
            if (at <= 0) {
                existing = QStringLiteral("/");
                break;
            }
            existing = existing.left(at);
        }
        // Only the existing part takes the spelling on disk; the new folders keep the one given.
        const QString actual = foundPath(existing);
        const QString rest = path.mid(existing.size());
        const bool made = QDir().mkpath(actual + rest);
        // Each new folder: the look-ups of the folder it was made in.
        for (QString folder = actual + rest; folder.size() > actual.size() && lastSeparator(folder) > 0;
             folder.truncate(lastSeparator(folder)))
            platform::text::forgetWritten(folder);
        // Tested after the look-ups are dropped, because a failed mkpath may already have made
        // some of the folders.
        if (!made)
            throwWriteError(actual + rest);
    });
}

// --- copying and deleting -----------------------------------------------------------------------

void se_KopioiTiedosto(const QString &source, const QString &target)
{
    trap({11503, kModule, source + QStringLiteral("->") + target}, {}, [&] { copyFile(source, target); });
}

void se_KopioiTiedosto2(const QString &source, const QString &target, bool overwrite)
{
    trap({11504, kModule, source + QStringLiteral("->") + target}, {}, [&] {
        // The look-up ignores letter case, so a target that exists as "A.TXT" also stops a copy to
        // "a.txt". The error is thrown inside trap and thus reported.
        if (!overwrite && QFileInfo::exists(foundPath(target)))
            throw VbError(err::FileAlreadyExists, QStringLiteral("File already exists"));
        copyFile(source, target);
    });
}

static void copyFolder(const QString &sourceFolder, const QString &targetFolder, bool skipWorkFiles)
{
    const QString from = withoutTrailingSeparators(sourceFolder);
    const QString to = withoutTrailingSeparators(targetFolder);
    // Compared as bare endings in any case, without a dot: "data.LDB" is a work file.
    static const QStringList workEndings = {QStringLiteral("qdk"), QStringLiteral("qd_"), QStringLiteral("ldb"),
                                            QStringLiteral("qbp")};
    // Takes the folder's own visible files only; subfolders and names that start with a dot are
    // not copied.
    for (const QString &name : matchingNames(from, QStringLiteral("*"), false)) {
        if (skipWorkFiles && std::any_of(workEndings.begin(), workEndings.end(), [&](const QString &e) {
                return name.endsWith(e, Qt::CaseInsensitive);
            }))
            continue;
        // Each file has its own trap, so a file that fails is reported and the loop goes on to the
        // next.
        se_KopioiTiedosto(from + u'/' + name, to + u'/' + name);
    }
}

void se_KopioiHakemisto(const QString &sourceFolder, const QString &targetFolder)
{
    copyFolder(sourceFolder, targetFolder, false);
}

void se_KopioiHakemistoQdk(const QString &sourceFolder, const QString &targetFolder)
{
    copyFolder(sourceFolder, targetFolder, true);
}

bool fe_PoistaTiedosto(const QString &path, int quiet)
{
    const QString actual = foundPath(path);
    const QFileInfo info(actual);
    // Nothing to delete counts as success, and so does a folder, which is left in place. A
    // dangling link does not "exist" but is still a link, so it goes on to be deleted.
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return true;
    // ENOENT means that the file vanished after the look above, which is the wanted end state too.
    const bool gone = ::unlink(QFile::encodeName(actual).constData()) == 0 || errno == ENOENT;
    // Saved at once, since the calls below may change errno.
    const int unlinkError = errno;
    platform::text::forgetWritten(actual);
    if (gone)
        return true;
    const VbError e = platform::text::fileError(unlinkError, actual);
    setErr(e.number(), e.description());
    // quiet 1 holds back only the message: the error is still recorded by setErr and the result is
    // still false.
    if (quiet != 1)
        platform::forms::MsgBox(QStringLiteral("Tiedoston ") + path + QStringLiteral(" poistaminen ei onnistunut") + u'\n'
                                    + QStringLiteral("syy:") + e.description() + QStringLiteral(" (")
                                    + QString::number(e.number()) + u')',
                                platform::forms::vbExclamation, QStringLiteral("TIEDOSTON POISTO EI ONNISTU"));
    return false;
}

// --- listings and path pieces -----------------------------------------------------------------

QString fe_dir(const QString &mask)
{
    return list(dirStore(), mask, false);
}

QString fe_dirKaikkiAttribuutit(const QString &mask)
{
    // Folders are listed besides files; names that start with a dot stay out, as in fe_dir.
    return list(dirAllStore(), mask, true);
}

QString fe_PaljasTiedosto(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString fe_PolunHakemisto(const QString &path)
{
    // Keeps the separator, unlike fe_PaljasHakemisto: "/t/a.txt" gives "/t/", and a bare name
    // gives the empty text.
    return path.left(lastSeparator(path) + 1);
}

QString fe_PolunTiedosto(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString fe_eiext(const QString &name)
{
    // Cuts at the last dot: "a.b.xml" gives "a.b". Pass a bare name, for in a path the last dot
    // may belong to a folder: "t.x/a" gives "t".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

// --- e-invoice line breaks ------------------------------------------------------------------

bool finv_RivinvaihdotEpakunnossa(const QString &path)
{
    return trap({11505, kModule, QStringLiteral("finv_RivinvaihdotEpakunnossa")}, {}, false, [&] {
        // Starts as false, so an LF as the very first byte counts as broken as well. A CR without
        // an LF does not.
        bool previousCr = false;
        for (const char c : readFileBytes(path)) {
            if (c == '\n' && !previousCr)
                return true;
            previousCr = c == '\r';
        }
        return false;
    });
}

void finv_RivinvaihdotKuntoon(const QString &source, const QString &target)
{
    const QString routine = QStringLiteral("finv_RivinvaihdotKuntoon, paikka = ");
    // The step number in p.routine is raised along the way, so a report tells whether reading (1),
    // the target check (2), the conversion (3) or the writing (4) failed.
    trap({11506, kModule, routine + u'1'}, {}, [&](Paikka &p) {
        const QByteArray in = readFileBytes(source);
        p.routine = routine + u'2';
        const QString to = targetPath(target);
        // Checked before the conversion, so that a missing target folder is reported by name.
        if (!QFileInfo(QFileInfo(to).absolutePath()).isDir())
            throwWriteError(to);
        p.routine = routine + u'3';
        static const QByteArray kEnd("</Finvoice");
        QByteArray out;
        QByteArray line;
        for (const char c : in) {
            // The ">" is not in line yet, hence the end tag without it in kEnd. A break is added
            // right after the tag: in "</Finvoice><?xml" the "<?xml" starts a new line.
            if (c == '>' && line.endsWith(kEnd)) {
                line.append(c);
                out += line + "\r\n";
                line.clear();
            } else if (c == '\r' || c == '\n') {
                out += line + "\r\n";
                line.clear();
            } else {
                line.append(c);
            }
        }
        // Whatever follows the last break is still in line and would be lost without this.
        out += line + "\r\n";
        p.routine = routine + u'4';
        // The source was read whole at the start, so source and target may be the same file.
        platform::text::writeFileAtomic(to, out);
    });
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

using namespace VareZevYht2;

QString fe_PaljasHakemisto(const QString &path)
{
    // "/t/a.txt" gives "/t". A file directly under the root and a bare name both give the empty
    // text.
    const qsizetype at = lastSeparator(path);
    return at < 0 ? QString() : path.left(at);
}

QString fe_PaljasHakemistoKenoviivalla(const QString &path)
{
    return fe_PaljasHakemisto(path) + u'/';
}

bool fe_PoistaHakemisto(const QString &folder)
{
    const QString path = foundPath(withoutTrailingSeparators(folder));
    const QFileInfo info(path);
    // A link to a folder is refused, so neither the link nor its target is removed. rmdir then
    // takes only an empty folder.
    if (!info.isDir() || info.isSymLink())
        return false;
    return QDir().rmdir(path);
}

void se_PoistaKirjoitussuojaus()
{
    platform::forms::HourGlass hourglass;
    trap({11507, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_PoistaKirjoitussuojaus")}, {}, [&] {
        const QString root = withoutTrailingSeparators(fe_apppath());
        // Covers the root and the folders directly in it, hidden ones included, but nothing
        // deeper.
        QStringList folders{root};
        const auto entries = QDir(root).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &info : entries)
            if (!info.isSymLink())
                folders.append(info.absoluteFilePath());
        for (const QString &folder : folders) {
            const auto files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
            for (const QFileInfo &info : files) {
                // Changing the permissions of a link would change the file it points to, which may
                // lie outside these folders.
                if (info.isSymLink() || !info.isFile())
                    continue;
                // Only files that lack owner write are changed, and their other bits are kept. The
                // first one that cannot be changed ends the whole run with a report.
                const auto perms = info.permissions();
                if (!(perms & QFileDevice::WriteOwner)
                    && !QFile::setPermissions(info.absoluteFilePath(), perms | QFileDevice::WriteOwner))
                    throw VbError(err::PermissionDenied, QStringLiteral("Permission denied"));
            }
        }
    });
}

namespace {

// True when the folder is a company folder the program may delete: a real folder (not a link)
// directly inside the data root or the folder of client companies.
bool isCompanyFolder(const QString &folder)
{
    const QFileInfo info(withoutTrailingSeparators(folder));
    if (!info.exists() || !info.isDir() || info.isSymLink())
        return false;
    // Only the direct parent is compared: with the root "/data", "/data/y" passes, while "/data"
    // itself and "/data/y/x" do not. cleanPath on both sides evens out doubled separators and
    // "..".
    const QString parent = QDir::cleanPath(info.absolutePath());
    auto same = [&](const QString &root) {
        // A root that is not set matches nothing.
        return !root.isEmpty()
               && QDir::cleanPath(QFileInfo(withoutTrailingSeparators(root)).absoluteFilePath()) == parent;
    };
    return same(fe_apppath()) || same(gJuurenPolku) || same(QmvAloitus::gAsiakasyritystenHakemisto);
}

}  // namespace

void se_PoistaYritys(const QString &name, const QString &folder)
{
    const QString title = QStringLiteral("POISTETAAN '") + name + QStringLiteral("' KANSIO ") + folder;
    // Refuses very short paths outright: "/t/a", with its four characters, is not deleted.
    if (folder.isEmpty() || folder.size() <= 4) {
        platform::forms::MsgBox(QStringLiteral("hakemisto '") + folder + QStringLiteral("' tyhjä, ei poisteta"));
        return;
    }
    // The check and the deletion both use this on-disk spelling; the messages show folder as the
    // caller gave it.
    const QString target = foundPath(withoutTrailingSeparators(folder));
    if (!isCompanyFolder(target)) {
        platform::forms::MsgBox(QStringLiteral("hakemisto '") + folder + QStringLiteral("' ei ole yrityksen kansio, ei poisteta"));
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing. Both
    // questions below use this style, and both need a Yes.
    const int style = platform::forms::vbYesNo + platform::forms::vbCritical + platform::forms::vbDefaultButton2;
    const QString notDeleted = QStringLiteral("Ei poistettu");
    if (platform::forms::MsgBox(QStringLiteral("Poistetaan yrityksen\n") + name + QStringLiteral("\naineisto hakemistosta ") + folder
                   + u'\n',
               style, title)
        != platform::forms::vbYes) {
        platform::forms::MsgBox(notDeleted, platform::forms::vbInformation, QStringLiteral("EI POISTETTU"));
        return;
    }
    if (platform::forms::MsgBox(QStringLiteral("VAROITUS:\nPOISTAMINEN ON LOPULLINEN\nPOISTETTUA AINEISTOA EI VOI PALAUTTAA\n\n"
                              "Poistetaanko yrityksen\n")
                   + name + QStringLiteral("\naineisto hakemistosta ") + folder + u'\n',
               style, title)
        != platform::forms::vbYes) {
        platform::forms::MsgBox(notDeleted, platform::forms::vbInformation, QStringLiteral("EI POISTETTU"));
        return;
    }

    const QString module = QStringLiteral("Yrityksen hakemiston ") + folder + QStringLiteral(" poistaminen ei onnistunut.")
                           + u'\n' + QStringLiteral("Poista hakemisto ") + folder
                           + QStringLiteral(" tiedostonhallinnalla.") + u'\n';
    const QString routine = QStringLiteral("euro.bas:se_PoistaYritys") + u'\n';
    bool removed = false;
    // Starts as true and is cleared only by the last statement of the lambda, so any exception
    // leaves it true. trap has then reported already, and no second message follows.
    bool failed = true;
    trap({12, module, routine}, {}, [&](Paikka &p) {
        QString phase = QStringLiteral("Tiedostoja ei voinut poistaa");
        p.routine = routine + phase;
        try {
            // Only visible files directly in the folder are deleted. Hidden files and subfolders
            // stay, and then the rmdir below fails because the folder is not empty.
            for (const QString &file : matchingNames(target, QStringLiteral("*"), false)) {
                const QString filePath = target + u'/' + file;
                // A file that disappeared after the listing is passed over; any other error ends
                // the deletion, with the files before it already gone.
                passOver({err::FileNotFound}, [&] {
                    if (::unlink(QFile::encodeName(filePath).constData()) != 0)
                        platform::text::throwFileError(errno, filePath);
                });
            }
            // The phase is changed before rmdir, so that the report tells whether files or the
            // folder itself could not be removed.
            phase = QStringLiteral("Hakemistoja ei voinut poistaa");
            p.routine = routine + phase;
            if (::rmdir(QFile::encodeName(target).constData()) != 0)
                platform::text::throwFileError(errno, target);
        } catch (const VbError &e) {
            // For these two errors the report also names subfolders as the probable cause and
            // tells the user what to do. The rethrow below is what brings it to trap.
            if (e.number() == err::PathFileAccessError || e.number() == err::PermissionDenied) {
                p.routine = routine + phase + QStringLiteral(" (todennäköisesti alihakemistoja)");
                p.phase = QStringLiteral("\rYrityksen poistaminen ei onnistunut\nKäynnistä ohjelma ja kokeile uudestaan.\n"
                                         "Jos ei sitenkään onnistu, poista yrityksen kansio '")
                          + folder + QStringLiteral("' tiedostonhallinnalla");
            }
            throw;
        }
        removed = !QFileInfo::exists(target);
        failed = false;
    });
    if (failed)
        return;
    if (!removed) {
        platform::forms::MsgBox(QStringLiteral("Yrityksen ") + name + QStringLiteral(" hakemisto ") + folder
                   + QStringLiteral(" poistaminen ei onnistunut !"),
               platform::forms::vbInformation, QStringLiteral("Poista hakemisto tiedostonhallinnalla"));
        return;
    }
    platform::forms::MsgBox(QStringLiteral("Yrityksen ") + name + QStringLiteral(" hakemisto ") + folder + QStringLiteral(" poistettu !"),
           platform::forms::vbOKOnly, QStringLiteral("HAKEMISTO POISTETTU"));
}

}  // namespace VareZevYhteinen
