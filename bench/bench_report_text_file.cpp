// The report to a text file of 100,000 rows of 8 columns, against bare SQLite stepping the same
// query and writing the same bytes (fixed-width cells, CR LF, through a temporary file, fsync and
// a rename). The two are interleaved in one run; the setup checks that the bytes are the same.
//
//   cmake -S . -B build-bench -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_report_text_file
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_report_text_file
#include "support.h"

#include "foundation/session_globals.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/testhook.h"
#include "report_engine/report_text_file.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 8;
// The report is given these widths and hands back whole character counts in their place, which
// ours() keeps in Setup::chars for the bare writer.
const QString kWidths = QStringLiteral("1.5;4;3.5;2.5;1.5;1.5;2;1.5");
// One piece for each column. suoraan() has the matching layout built in, numbers to the right in
// column 0 and columns 4 to 6, so a change here needs one there.
const QString kFormats = QStringLiteral("0;v;v;v;0.00;0.00;0.00;v");

struct Setup {
    QTemporaryDir dir;
    platform::dao::Database db;
    std::vector<int> chars;  // the characters of each column, as the report hands them back

    Setup()
    {
        VareZevYht2::gJuurenPolku = dir.path() + "/";
        QmvAloitus::gTyoHakemisto = dir.path() + "/";
        // The bare writer has this name in its heading as a literal, so the two must stay equal.
        QmvAloitus::gYrityksenNimi = "Mittausyritys Oy";
        platform::forms::testhook::setOnForTests(true);
        db = platform::dao::Database::create(dir.path() + "/mittaus.mdb");
        db.Execute("CREATE TABLE Rivit (Nro LONG, Nimi TEXT(40), Osoite TEXT(40), Paikka TEXT(30), "
                   "Maara DOUBLE, Hinta DOUBLE, Summa DOUBLE, Tila TEXT(10))");
        // A single transaction spares a commit for each of the 100,000 inserts.
        db.BeginTrans();
        // Prices are multiples of a half, so the amounts are exact in a double and two decimals
        // lose nothing: row 20 has 7 pieces at 18.5, or 129.5.
        for (int i = 0; i < kRows; ++i)
            db.Execute("INSERT INTO Rivit VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       {i % 1000, QString("Asiakas %1 Oy").arg(i), QString("Katu %1").arg(i % 97), "Helsinki",
                        i % 13, 12.5 + i % 7, (i % 13) * (12.5 + i % 7), "avoin"});
        db.CommitTrans();
    }
};

Setup &setup()
{
    // Built on the first call and shared from then on; the benchmarks call it before their loops,
    // so filling the table isn't timed.
    static Setup s;
    return s;
}

QString ours(Setup &s)
{
    const QString path = s.dir.path() + "/oma.txt";
    platform::dao::Recordset rs = s.db.OpenRecordset("SELECT * FROM Rivit");
    QString widths = kWidths, formats = kFormats;
    // The answer to the report's question for a file name has to be queued before the report runs.
    platform::forms::testhook::queueFileName(path);
    VareZevYht2::se_RsLevylleTxt(rs, "Mittaus", "", "", "", widths, formats, 10, "");
    // Filled by the first call alone. suoraan() indexes it for eight columns, so ours() has to run
    // once before it.
    if (s.chars.empty()) {
        for (const QString &piece : widths.split(';', Qt::SkipEmptyParts))
            s.chars.push_back(piece.trimmed().toInt());
    }
    return path;
}

// Fixed-width fields as the report writes them.
void left(std::string &out, const char *text, size_t len, size_t n)
{
    // Cuts at n bytes, not characters, which agree here because the texts are plain ASCII.
    // "Asiakas 12 Oy" in a width of 10 becomes "Asiakas 12".
    out.append(text, std::min(len, n));
    if (len < n)
        out.append(n - len, ' ');
    out += ' ';
}
void right(std::string &out, const std::string &text, size_t n)
{
    if (text.size() <= n) {
        out.append(n - text.size(), ' ');
        out += text;
    } else {
        // A number too wide for its column keeps its last n - 1 characters after the mark:
        // "129,50" in a width of 5 gives ">9,50".
        out += '>';
        out.append(text, text.size() - (n - 1), n - 1);
    }
    out += ' ';
}
std::string twoDecimals(double x)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    std::string t(buf);
    t[t.find('.')] = ',';
    return t;
}

void suoraan(Setup &s, const std::string &path)
{
    // Opening, preparing and closing are part of each call, so they count in the time.
    sqlite3 *db = nullptr;
    sqlite3_open_v2((s.dir.path() + "/mittaus.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Rivit", -1, &st, nullptr);
    const std::vector<int> &n = s.chars;
    std::string out = "Mittaus\r\nMittausyritys Oy\r\n\r\n\r\n";
    // One dash more than the width covers the space after each cell: a width of 10 gives 11
    // dashes.
    std::string rule;
    for (int c : n)
        rule.append(c + 1, '-');
    rule += "\r\n";
    const char *names[kColumns] = {"Nro", "Nimi", "Osoite", "Paikka", "Maara", "Hinta", "Summa", "Tila"};
    out += rule;
    for (int c = 0; c < kColumns; ++c) {
        if (c == 0 || (c >= 4 && c <= 6))
            right(out, names[c], n[c]);
        else
            left(out, names[c], std::strlen(names[c]), n[c]);
    }
    out += "\r\n" + rule;
    double sums[kColumns] = {};
    while (sqlite3_step(st) == SQLITE_ROW) {
        const long long nro = sqlite3_column_int64(st, 0);
        sums[0] += double(nro);
        right(out, std::to_string(nro), n[0]);
        for (int c : {1, 2, 3})
            left(out, reinterpret_cast<const char *>(sqlite3_column_text(st, c)), size_t(sqlite3_column_bytes(st, c)), n[c]);
        for (int c : {4, 5, 6}) {
            const std::string t = twoDecimals(sqlite3_column_double(st, c));
            // Adds up the amount as printed, with its comma turned back into a point for stod:
            // "129,50" adds 129.5.
            sums[c] += std::stod(std::string(t).replace(t.find(','), 1, "."));
            right(out, t, n[c]);
        }
        left(out, reinterpret_cast<const char *>(sqlite3_column_text(st, 7)), size_t(sqlite3_column_bytes(st, 7)), n[7]);
        out += "\r\n";
    }
    out += rule;
    // 100 rounds of 0 to 999 make this total 49950000.
    right(out, std::to_string(static_cast<long long>(sums[0])), n[0]);
    for (int c : {1, 2, 3})
        out.append(n[c] + 1, ' ');
    for (int c : {4, 5, 6})
        right(out, twoDecimals(sums[c]), n[c]);
    out.append(n[7] + 1, ' ');
    sqlite3_finalize(st);
    sqlite3_close(db);

    // Synced under a temporary name and then renamed, so the final name doesn't point at a
    // half-written file.
    const std::string temp = path + ".tmp~";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (::write(fd, out.data(), out.size()) != ssize_t(out.size()))
        std::abort();
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
}

void TextFileReport(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(ours(s));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(TextFileReport)->Unit(benchmark::kMillisecond);

void BareSqliteTextFile(benchmark::State &state)
{
    Setup &s = setup();
    const std::string path = (s.dir.path() + "/suora.txt").toStdString();
    for (auto _ : state)
        suoraan(s, path);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BareSqliteTextFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // The two must write the same bytes, or the comparison means nothing.
        Setup &s = setup();
        // ours() goes first because it fills the column widths that suoraan() reads.
        QFile a(ours(s));
        const std::string path = (s.dir.path() + "/suora.txt").toStdString();
        suoraan(s, path);
        QFile b(QString::fromStdString(path));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll()) {
            std::fprintf(stderr, "the two files differ\n");
            return false;
        }
        return true;
    });
}
