// The database layer against bare SQLite doing the same work in the same run: one row updated, a
// 13-row document saved through recordsets opened by table name, one row added inside a
// transaction, the first 50 rows of a large query, with and without dates. Both sides use the same file settings (rollback journal, full
// sync), so the ratio is what the layer costs.
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace platform::dao;

namespace {

// makeDatabase inserts into this table by position with five values, so a column added, removed or
// moved here has to be followed in that INSERT.
QString headerTable()
{
    return QStringLiteral("CREATE TABLE Laskuotsikot (Laskuntunniste TEXT(255), Laskunnumero TEXT(255), "
                          "Asiakasnumero TEXT(255), Laskutusnimi TEXT(255), Loppusumma DOUBLE)");
}

QString rowTable()
{
    // Names that hold a space or a hyphen stand in brackets here and in the Jet style; the bare
    // statements quote the same names with double quotes.
    return QStringLiteral("CREATE TABLE Tuoterivit (Laskuntunniste TEXT(255), Tuotenumero TEXT(255), Nimike TEXT(255), "
                          "Määrä DOUBLE, [a-hinta] DOUBLE, [brutto mk] DOUBLE)");
}

// A database of documents documents with 13 rows each, and a table of n customers.
QString makeDatabase(QTemporaryDir &dir, int documents, int customers)
{
    // The file lies in the caller's temporary directory and is deleted with it, so dir has to
    // outlive the work on the database.
    const QString path = dir.filePath(QStringLiteral("bench.qas"));
    auto db = Database::create(path);
    db.Execute(headerTable());
    db.Execute(rowTable());
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero LONG, Nimi TEXT(50), Saldo DOUBLE)"));
    // One transaction holds the whole fill. Without it each INSERT would be committed and synced
    // on its own: with 5,000 documents that is 5,000 headers and 65,000 rows.
    db.BeginImmediate();
    for (int d = 0; d < documents; ++d) {
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot VALUES (?, ?, '1001', 'Asiakas Oy', 100)"),
                   {QString::number(d), QString::number(d)});
        for (int r = 0; r < 13; ++r)
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit VALUES (?, 'T1', 'Tuote', 1, 10, 12.4)"), {QString::number(d)});
    }
    // Numero runs from 0 to customers - 1, and all customers have the same name, so the LIKE 'A*'
    // queries match the entire table.
    for (int c = 0; c < customers; ++c)
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES (?, 'Asiakas', 0)"), {c});
    db.CommitTrans();
    return path;
}

// Opens the file without the layer. Journal mode is set because a file can carry WAL mode over
// from an earlier connection, which would make the commits cheaper than on the other side. The
// caller owns the handle and closes it.
sqlite3 *openBare(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    return db;
}

// The recordset is opened once, outside the timing, and nothing in the loop moves it, so the time
// is that of Edit, one field and Update on the same record.
void BM_UpdateOneRow_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = Database::open(makeDatabase(dir, 0, 1000));
    auto rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    double saldo = 0;
    for (auto _ : state) {
        rs.Edit();
        // Counting up gives each pass a value that differs from the stored one, so there is a real
        // change to write.
        rs.Fields["Saldo"] = ++saldo;
        rs.Update();
    }
}

void BM_UpdateOneRow_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openBare(makeDatabase(dir, 0, 1000));
    sqlite3_stmt *st = nullptr;
    // The table was empty before the fill, so rowid 1 is the first customer inserted. No
    // transaction is open, so each step commits by itself and its time includes the journal and
    // the sync.
    sqlite3_prepare_v2(db, "UPDATE Asiakkaat SET Saldo = ? WHERE rowid = 1", -1, &st, nullptr);
    double saldo = 0;
    for (auto _ : state) {
        sqlite3_bind_double(st, 1, ++saldo);
        sqlite3_step(st);
        // A statement that has been stepped must be reset before it is bound again; otherwise the
        // next sqlite3_bind_double returns SQLITE_MISUSE and the old value stays.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_SaveDocument_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    // Each save adds to tables that already hold 5,000 headers and 65,000 rows. Both recordsets
    // are opened before the loop, so their opening is not timed.
    auto db = Database::open(makeDatabase(dir, 5000, 0));
    auto headers = db.OpenRecordset(QStringLiteral("Laskuotsikot"));
    auto rows = db.OpenRecordset(QStringLiteral("Tuoterivit"));
    // The first saved id is 100001, well above the 0 to 4999 of the fill, so no new document
    // shares an id with an old one.
    int n = 100000;
    for (auto _ : state) {
        const QString id = QString::number(++n);
        // Begun before the first AddNew, so that the header and its 13 rows share a single commit.
        // Opened later, it would leave the header to be written on its own.
        WriteTransaction tx(db);
        headers.AddNew();
        headers.Fields["Laskuntunniste"] = id;
        headers.Fields["Laskunnumero"] = id;
        // The total agrees with the rows below: 13 × 12.4 = 161.2.
        headers.Fields["Loppusumma"] = 161.2;
        headers.Update();
        for (int r = 0; r < 13; ++r) {
            rows.AddNew();
            rows.Fields["Laskuntunniste"] = id;
            rows.Fields["Tuotenumero"] = QStringLiteral("T1");
            rows.Fields["Määrä"] = 1.0;
            rows.Fields["a-hinta"] = 10.0;
            rows.Fields["brutto mk"] = 12.4;
            rows.Update();
        }
        tx.commit();
    }
}

// The constant values stand in the SQL text, so only the id is bound: twice for the header and
// once for each row. The 14 inserts share one transaction, as they do on the layer's side.
void BM_SaveDocument_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openBare(makeDatabase(dir, 5000, 0));
    sqlite3_stmt *header = nullptr, *row = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Loppusumma) VALUES (?, ?, 161.2)", -1,
                       &header, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, \"Määrä\", \"a-hinta\", \"brutto mk\") "
                       "VALUES (?, 'T1', 1, 10, 12.4)",
                       -1, &row, nullptr);
    int n = 100000;
    for (auto _ : state) {
        const QByteArray id = QByteArray::number(++n);
        // IMMEDIATE takes the write lock at once instead of at the first INSERT.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long
        // id lives; id is destroyed at the end of the pass while the statement stays.
        sqlite3_bind_text(header, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(header, 2, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(header);
        sqlite3_reset(header);
        for (int r = 0; r < 13; ++r) {
            sqlite3_bind_text(row, 1, id.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(row);
            sqlite3_reset(row);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(header);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// One row added inside an open transaction (AddNew, six fields, Update), against binding the same six
// values to a prepared INSERT and stepping it. The transaction is committed every 1,000 rows on both
// sides, so that the journal stays small, and the recordset opened again, as a save opens its own
// (it keeps the rows it added).
constexpr int kRowsPerTransaction = 1000;

void BM_AddOneRow_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = Database::open(makeDatabase(dir, 0, 0));
    auto rows = db.OpenRecordset(QStringLiteral("Tuoterivit"));
    const QString id = QStringLiteral("100001");
    int n = 0;
    // The transaction is already open when timing starts, so most passes measure an insert with no
    // commit.
    db.BeginTrans();
    for (auto _ : state) {
        rows.AddNew();
        rows.Fields["Laskuntunniste"] = id;
        rows.Fields["Tuotenumero"] = QStringLiteral("T1");
        rows.Fields["Nimike"] = QStringLiteral("Tuote");
        rows.Fields["Määrä"] = 1.0;
        rows.Fields["a-hinta"] = 10.0;
        rows.Fields["brutto mk"] = 12.4;
        rows.Update();
        // Runs within the timed loop, so the commit and the reopening are spread over 1,000 rows.
        // The recordset is replaced between the two transactions, when none of its rows is waiting
        // for a commit.
        if (++n % kRowsPerTransaction == 0) {
            db.CommitTrans();
            rows = db.OpenRecordset(QStringLiteral("Tuoterivit"));
            db.BeginTrans();
        }
    }
    // Commits what is left since the last full thousand: after 2,500 passes, the last 500 rows.
    // After an exact multiple the transaction is empty.
    db.CommitTrans();
}

void BM_AddOneRow_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openBare(makeDatabase(dir, 0, 0));
    sqlite3_stmt *row = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tuoterivit (Laskuntunniste, Tuotenumero, Nimike, \"Määrä\", \"a-hinta\", "
                       "\"brutto mk\") VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &row, nullptr);
    // The texts are made once, outside the loop, but SQLITE_TRANSIENT still copies them in each
    // pass, so the cost of handing over a string is part of the time.
    const QByteArray id("100001"), tuote("T1"), nimike("Tuote");
    int n = 0;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(row, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 2, tuote.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row, 3, nimike.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(row, 4, 1.0);
        sqlite3_bind_double(row, 5, 10.0);
        sqlite3_bind_double(row, 6, 12.4);
        sqlite3_step(row);
        sqlite3_reset(row);
        // The same rhythm as on the layer's side, so both carry the same share of commits and
        // syncs; changing one without the other would spoil the ratio.
        if (++n % kRowsPerTransaction == 0) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(row);
    sqlite3_close(db);
}

void BM_First50Rows_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = Database::open(makeDatabase(dir, 0, 100000));
    for (auto _ : state) {
        // Opened anew in each pass, so the time covers preparing the query as well as the reading.
        // The pattern uses Jet's * where the bare query has %.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Nimi LIKE 'A*'"), dbOpenSnapshot);
        // Eof is tested before the fields are read, so a result shorter than 50 rows ends the loop
        // instead of being read past its end.
        for (int i = 0; i < 50 && !rs.Eof(); ++i) {
            benchmark::DoNotOptimize(rs.Fields["Nimi"].Value());
            rs.MoveNext();
        }
    }
}

void BM_First50Rows_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openBare(makeDatabase(dir, 0, 100000));
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM Asiakkaat WHERE Nimi LIKE 'A%'", -1, &st, nullptr);
        // The count is tested before the step, so a 51st row is never fetched. Columns count from
        // zero, which makes column 1 Nimi.
        for (int i = 0; i < 50 && sqlite3_step(st) == SQLITE_ROW; ++i)
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        // Drops the statement with most of the 100,000 matches still unread; SQLite finds rows as
        // they are stepped to, so those cost nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// The first screen of a 100,000-row query whose rows carry dates: each date value is converted.
QString makeDatedDatabase(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("dated.qas"));
    auto db = Database::create(path);
    db.Execute(QStringLiteral("CREATE TABLE Laskut (Numero LONG, Nimi TEXT(50), Laskupvm DATETIME, Erapvm DATETIME)"));
    db.BeginImmediate();
    const QDate alku(2024, 1, 1);
    // The dates repeat every 700 rows: row 699 is dated 30 November 2025 and due 14 days later, on
    // 14 December, and row 700 starts again from 1 January 2024.
    for (int c = 0; c < 100000; ++c)
        db.Execute(QStringLiteral("INSERT INTO Laskut VALUES (?, 'Asiakas', ?, ?)"),
                   {c, alku.addDays(c % 700), alku.addDays(c % 700 + 14)});
    db.CommitTrans();
    return path;
}

void BM_First50DatedRows_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = Database::open(makeDatedDatabase(dir));
    for (auto _ : state) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskut WHERE Nimi LIKE 'A*'"), dbOpenSnapshot);
        for (int i = 0; i < 50 && !rs.Eof(); ++i) {
            benchmark::DoNotOptimize(rs.Fields["Laskupvm"].Value());
            benchmark::DoNotOptimize(rs.Fields["Erapvm"].Value());
            rs.MoveNext();
        }
    }
}

// "yyyy-MM-dd hh:mm:ss" read digit by digit into a QDateTime.
QDateTime bareDate(const unsigned char *t)
{
    // Reads len digits from position at, without checking them: for "2024" v goes 2, 20, 202,
    // 2024. The text must not be null and must have all 19 characters.
    auto n = [t](int at, int len) {
        int v = 0;
        for (int i = at; i < at + len; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    // The starting positions step over the separators at 4, 7, 10, 13 and 16, so "2024-01-15
    // 00:00:00" gives 2024, 1 and 15 and a time of midnight.
    return QDateTime(QDate(n(0, 4), n(5, 2), n(8, 2)), QTime(n(11, 2), n(14, 2), n(17, 2)));
}

// Bare: the same rows, each date text turned into a QDateTime.
void BM_First50DatedRows_Bare(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = openBare(makeDatedDatabase(dir));
    for (auto _ : state) {
        sqlite3_stmt *st = nullptr;
        // Columns 2 and 3 of this table are Laskupvm and Erapvm, the two values that the layer's
        // side reads by name.
        sqlite3_prepare_v2(db, "SELECT * FROM Laskut WHERE Nimi LIKE 'A%'", -1, &st, nullptr);
        for (int i = 0; i < 50 && sqlite3_step(st) == SQLITE_ROW; ++i)
            for (int c : {2, 3})
                benchmark::DoNotOptimize(bareDate(sqlite3_column_text(st, c)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

// The database is made with no documents, so Laskuotsikot is empty and the time is that of opening
// a recordset and learning that it has no rows.
void BM_OpenEmpty_Dao(benchmark::State &state)
{
    QTemporaryDir dir;
    auto db = Database::open(makeDatabase(dir, 0, 100));
    for (auto _ : state) {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Laskuotsikot WHERE Laskunnumero LIKE 'A*'"), dbOpenSnapshot);
        benchmark::DoNotOptimize(rs.Eof());
    }
}
BENCHMARK(BM_OpenEmpty_Dao);

}  // namespace

BENCHMARK(BM_UpdateOneRow_Dao);
BENCHMARK(BM_UpdateOneRow_Bare);
BENCHMARK(BM_SaveDocument_Dao);
BENCHMARK(BM_SaveDocument_Bare);
BENCHMARK(BM_AddOneRow_Dao);
BENCHMARK(BM_AddOneRow_Bare);
// The queries over 100,000 rows report in milliseconds; the benchmarks above keep the library's
// default, nanoseconds.
BENCHMARK(BM_First50Rows_Dao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First50Rows_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First50DatedRows_Dao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First50DatedRows_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
