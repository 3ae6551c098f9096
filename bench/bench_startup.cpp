// Start-up to a filled company list: the list window opened on a data root of 1 or 500 companies
// (each folder with its perus.oma and a few other files, none with muunnett.oma), the drawing of the
// filled list alone, and the bare work that no program showing the list can skip: listing the data
// root, reading each folder's perus.oma and trying its muunnett.oma with plain system calls (in one
// thread, by paths from the open root, the exact spellings only), sorting the rows and storing them
// in an SQLite table. The figure to watch is
//   list(500) / (list(1) + drawing(500) + bare(500) - bare(1)),
// ours against the fixed work of one company, the drawing and the bare cost of the other 499.
// (The older figure list(500) / (list(1) + drawing(500)) left the reading of 499 companies out of the
// bare side; it is still worth a look, never the target.)
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include "support.h"

#include "app/start/frmYritykset.h"
#include "foundation/session_globals.h"
#include "support/laskutus_support.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/codepages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

void writeFile(const QString &path, const QString &text)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(platform::text::encode(text, platform::text::Codec::Ansi));
}

// A data root of n company folders.
struct DataRoot {
    explicit DataRoot(int n)
    {
        root = dir.path() + QStringLiteral("/ohjelma");
        const QString home = dir.path() + QStringLiteral("/koti");
        QDir().mkpath(root);
        QDir().mkpath(home + QStringLiteral("/ajo"));
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/asetukset")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", (home + QStringLiteral("/ajo")).toUtf8());
        for (int i = 0; i < n; ++i) {
            const QString company = root + QStringLiteral("/yritys%1").arg(i, 4, 10, QLatin1Char('0'));
            QDir().mkpath(company);
            writeFile(company + QStringLiteral("/perus.oma"),
                      QStringLiteral("NIMI = Yritys %1 Oy\r\nOSOITE = Katu %1\r\nPOSTINRO = 00100\r\nRAHAYKSIKKÖ = EUR\r\n"
                                     "ASIAKKAAT = asiakas.wak\r\nTUOTTEET = tuote.wtk\r\n")
                          .arg(i));
            for (const char *name : {"tulpvm.oma", "rsperus.oma", "perus2.oma", "sqlkysely1.oma", "asiakas.wak",
                                     "tuote.wtk", "laskut.wla"})
                writeFile(company + u'/' + QLatin1String(name), QStringLiteral("x = 1\r\n"));
        }
        VareZevYht2::resetGlobals();
        QmvAloitus::resetGlobals();
        VareZevYht2::setProgramFolder(root);
        VareZevYht2::gJuurenPolku = root + u'/';
    }
    QTemporaryDir dir;
    QString root;
};

void BM_CompanyList(benchmark::State &state)
{
    DataRoot data(int(state.range(0)));
    for (auto _ : state) {
        frmYritykset *list = frmYritykset::nayta();
        benchmark::DoNotOptimize(list->grab());
        frmYritykset::pura();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_CompanyListDrawingOnly(benchmark::State &state)
{
    DataRoot data(int(state.range(0)));
    frmYritykset *list = frmYritykset::nayta();
    for (auto _ : state) {
        list->grdYritykset->viewport()->update();
        benchmark::DoNotOptimize(list->grab());
    }
    frmYritykset::pura();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- the bare side ---------------------------------------------------------------------------

struct BareRow {
    QString nimi, hakemisto, rahayksikko;
    bool muunnettu = false;
};

// The whole file `path` of the open folder `folder`, empty when it cannot be opened.
QByteArray bareRead(int folder, const QByteArray &path)
{
    QByteArray bytes;
    const int fd = ::openat(folder, path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

// The values of "KEY = value" lines, keys in any letter case.
QStringList bareValues(const QByteArray &bytes, const QList<QByteArray> &keys)
{
    QStringList values(keys.size());
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (values[k].isEmpty() && trimmed.size() >= keys[k].size()
                && qstrnicmp(trimmed.constData(), keys[k].constData(), keys[k].size()) == 0)
                values[k] = QString::fromLatin1(trimmed.mid(keys[k].size()));
    }
    return values;
}

QList<BareRow> bareRows(const QString &root)
{
    const QList<QByteArray> perusKeys{"NIMIYRLU = ", "NIMI = ", "RAHAYKSIKK\xd6 = "};
    const QList<QByteArray> muunnettKeys{"TILA = "};
    QList<BareRow> rows;
    DIR *dir = ::opendir(QFile::encodeName(root).constData());
    while (const dirent *e = dir ? ::readdir(dir) : nullptr) {
        if (e->d_name[0] == '.' || e->d_type != DT_DIR)
            continue;
        const QByteArray folder = QByteArray(e->d_name) + '/';
        const QStringList perus = bareValues(bareRead(::dirfd(dir), folder + "perus.oma"), perusKeys);
        BareRow row;
        row.nimi = perus[0].isEmpty() ? perus[1] : perus[0];
        row.rahayksikko = perus[2];
        row.hakemisto = root + u'/' + QFile::decodeName(e->d_name);
        row.muunnettu = !bareValues(bareRead(::dirfd(dir), folder + "muunnett.oma"), muunnettKeys)[0].isEmpty();
        rows.append(row);
    }
    if (dir)
        ::closedir(dir);
    std::sort(rows.begin(), rows.end(), [](const BareRow &a, const BareRow &b) {
        if (a.muunnettu != b.muunnettu)
            return b.muunnettu;
        const int c = a.nimi.compare(b.nimi, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.hakemisto < b.hakemisto;
    });
    return rows;
}

void BM_CompanyListBare(benchmark::State &state)
{
    DataRoot data(int(state.range(0)));
    sqlite3 *db = nullptr;
    sqlite3_open((data.dir.path() + QStringLiteral("/bare.db")).toUtf8().constData(), &db);
    bare::exec(db, "PRAGMA synchronous = OFF");
    bare::exec(db, "CREATE TABLE Yritysluettelo (Nimi TEXT, Hakemisto TEXT, Rahayksikko TEXT)");
    sqlite3_stmt *insert = bare::prepare(db, "INSERT INTO Yritysluettelo VALUES (?, ?, ?)");
    for (auto _ : state) {
        const QList<BareRow> rows = bareRows(data.root);
        bare::exec(db, "BEGIN");
        bare::exec(db, "DELETE FROM Yritysluettelo");
        for (const BareRow &row : rows) {
            sqlite3_bind_text16(insert, 1, row.nimi.utf16(), int(row.nimi.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 2, row.hakemisto.utf16(), int(row.hakemisto.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 3, row.rahayksikko.utf16(), int(row.rahayksikko.size() * 2), SQLITE_TRANSIENT);
            bare::run(insert);
        }
        bare::exec(db, "COMMIT");
        if (!bare::ok || rows.size() != state.range(0) || rows.first().nimi.isEmpty()
            || rows.first().rahayksikko != QLatin1String("EUR")) {
            state.SkipWithError("the bare side did not list every company");
            break;
        }
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BM_CompanyList)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyListDrawingOnly)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyListBare)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
