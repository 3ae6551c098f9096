// The data check over 100,000 ledger rows and 200,000 product rows (about one row in a thousand
// breaking a rule), against bare SQLite running the same fourteen queries with the database
// layer's date functions registered. The setup checks that both find the same rows per check.
//
//   cmake -S . -B build-bench -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_data_check
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_data_check
#include "support.h"

#include "app/maintenance/data_check.h"
#include "documents/saving/save_database.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "platform/forms/testhook.h"
#include "platform/shell/recorder.h"
#include "platform/text/codepages.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Both counts also go into the items per second of the two benchmarks. A row counts once per pass,
// however many of the queries read it.
constexpr int kLedgerRows = 100000;
constexpr int kProductRows = 200000;

// The fourteen checks as SQLite runs them bare.
const char *const kBare[] = {
    "SELECT * FROM Reskontra WHERE Tila IN ('1','2','3','4') AND Eräpäivä IS NULL",
    "SELECT * FROM Reskontra WHERE Tila IN ('1','2','3','4') AND (Eräpäivä IS NULL OR NOT jet_isdate(Eräpäivä))",
    "SELECT * FROM Reskontra WHERE Tila = '1' AND [Viimeisin suorituspäivä] IS NOT NULL",
    "SELECT * FROM Reskontra WHERE Tila IN ('2','3','4') AND [Viimeisin suorituspäivä] IS NULL",
    "SELECT * FROM Reskontra WHERE Tila IN ('2','3','4') AND ([Viimeisin suorituspäivä] IS NULL OR "
    "NOT jet_isdate([Viimeisin suorituspäivä]))",
    "SELECT * FROM Reskontra WHERE Tila IN ('2','3','4') AND CASE WHEN jet_isdate([Viimeisin suorituspäivä]) AND "
    "jet_isdate([Laskun pvm]) THEN jet_cdate([Viimeisin suorituspäivä]) < jet_cdate([Laskun pvm]) ELSE 0 END",
    "SELECT * FROM Reskontra WHERE CASE WHEN jet_isdate(Eräpäivä) AND jet_isdate([Laskun pvm]) THEN "
    "jet_cdate(Eräpäivä) < jet_cdate([Laskun pvm]) ELSE 0 END",
    "SELECT * FROM Reskontra WHERE Laskuntunniste IS NULL",
    "SELECT * FROM Reskontra WHERE Tila = '5' AND upper(substr(Laskunnumero, -1)) <> 'K'",
    "SELECT * FROM Reskontra WHERE Tila = '7' AND Laskunnumero <> 'ENSU'",
    "SELECT * FROM Reskontra WHERE Tila IN ('1','2','3','4') AND [Laskun pvm] IS NULL",
    "SELECT * FROM Reskontra WHERE Tila IN ('1','2','3','4') AND ([Laskun pvm] IS NULL OR NOT jet_isdate([Laskun pvm]))",
    "SELECT * FROM Tuoterivit WHERE Päivämäärä IS NULL",
    "SELECT * FROM Tuoterivit WHERE Päivämäärä IS NULL OR NOT jet_isdate(Päivämäärä)",
};

// The day stays within 1 to 28, so the date exists in every month: 30 gives 30 % 28 + 1 = 3 and 30
// % 12 + 1 = 7, "3.7.2024".
QString date(int day) { return QStringLiteral("%1.%2.2024").arg(day % 28 + 1).arg(day % 12 + 1); }

// Owns the directory and the filled database that both sides read. The rows follow fixed
// arithmetic without random numbers, so each run has the same rule breakers.
struct Setup {
    QTemporaryDir dir;
    QString path;

    Setup()
    {
        platform::forms::testhook::setOnForTests(true);
        benchCompany(dir.path());
        path = dir.path() + QStringLiteral("/yritys/kausi.qas");
        LsLaskunSyotto::LuoSaveTietokanta(path);
        platform::dao::Database db = platform::dao::Database::open(path);
        db.BeginTrans();
        QList<QVariantList> ledger;
        for (int i = 0; i < kLedgerRows; ++i) {
            // Of every twenty rows fourteen get state 1, four state 3, one state 5 and one state
            // 7.
            const int kind = i % 20;
            QString tila = kind < 14 ? QStringLiteral("1") : kind < 18 ? QStringLiteral("3") : kind < 19 ? QStringLiteral("5")
                                                                                                            : QStringLiteral("7");
            // Keeps the rules on numbers by default: row 18 is a receipt, "18K", and row 19 an
            // advance payment, "ENSU".
            QVariant numero = tila == u'5' ? QString::number(i) + u'K' : tila == u'7' ? QStringLiteral("ENSU") : QString::number(i);
            // The first day of the year, so no due or payment date from date() comes before it.
            // Equal dates pass, since the checks ask for strictly earlier ones.
            QVariant laskunPvm = QStringLiteral("1.1.2024");
            QVariant erapaiva = date(i);
            QVariant maksupaiva = tila == u'3' ? QVariant(date(i)) : QVariant();
            QVariant id = QString::number(i);
            // Picks 101 rows, 0, 997, 1994 and so on, and i / 997 % 8 takes them through the cases
            // in turn: row 997 gets case 1, and so does row 8973. 997 shares no factor with 20, so
            // the picked rows fall on different states.
            if (i % 997 == 0) {  // one of the rules broken
                switch (i / 997 % 8) {
                case 0: erapaiva = QVariant(); break;
                // There is a value but no such day, so the plain IS NULL check passes it and only
                // the check with jet_isdate lists it.
                case 1: erapaiva = QStringLiteral("31.2.2024"); break;
                // An unpaid row gets a payment date, any other row loses its own. For states 5 and
                // 7 this breaks nothing, as they had none.
                case 2: maksupaiva = tila == u'1' ? QVariant(QStringLiteral("2.2.2024")) : QVariant(); break;
                case 3: maksupaiva = QString(); break;
                // Later than most due dates: row 3988 is due on 13.5.2024, so it falls due before
                // its own invoice date.
                case 4: laskunPvm = QStringLiteral("5.12.2024"); break;
                case 5: id = QVariant(); break;
                case 6:  // a receipt without its "K", an advance payment with another number
                    // Alternates between the two rules: row 5982 becomes an advance payment
                    // numbered "ensu2", row 13958 a receipt without the "K".
                    tila = i / 997 / 8 % 2 ? QStringLiteral("5") : QStringLiteral("7");
                    numero = tila == u'5' ? QString::number(i) : QStringLiteral("ensu2");
                    break;
                default: laskunPvm = QVariant(); break;
                }
            }
            // The values follow the column order of the INSERT below. A payment sum is given only
            // along with a payment date.
            ledger.append({id, QString::number(i + 1), tila, QStringLiteral("A%1").arg(i % 500), numero, laskunPvm,
                           erapaiva, maksupaiva, maksupaiva.isValid() ? QVariant(12.5) : QVariant(),
                           QStringLiteral("Asiakas %1 Oy").arg(i % 500)});
        }
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                      "Laskunnumero, [Laskun pvm], Eräpäivä, [Viimeisin suorituspäivä], "
                                      "[Viimeisin suoritus mk], [Asiakkaan nimi]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       ledger);
        QList<QVariantList> products;
        for (int i = 0; i < kProductRows; ++i) {
            QVariant pvm = date(i);
            // Of the 101 rows picked, even multiples of 1999 lose the date and odd ones get text
            // that is no date: 51 nulls for the first product check, all 101 for the second.
            if (i % 1999 == 0)
                pvm = i / 1999 % 2 ? QVariant(QStringLiteral("x")) : QVariant();
            products.append({QString::number(i / 2), QString::number(i / 2), pvm, QStringLiteral("T%1").arg(i % 300),
                             QStringLiteral("Tuote %1").arg(i % 300), 2.0, 24.8});
        }
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, Tuotenumero, "
                                      "Nimike, Määrä, [brutto mk]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       products);
        db.CommitTrans();
    }
};

// Filled at the first call, which is the check in main, so the fill falls outside the timing, and
// later calls return the same database.
Setup &setup()
{
    static Setup s;
    return s;
}

// The rows each check listed, read back from the report.
std::vector<int> ours(Setup &s)
{
    platform::shell::ShellRecorder shell;
    const QString report = Aineistotarkistus::AjaAineistotarkistus(s.path);
    QFile f(report);
    // Starts at zero for every check. If the report can't be opened the zeros are returned, and
    // they then differ from the bare counts in main.
    std::vector<int> counts(Aineistotarkistus::tarkistukset().size(), 0);
    if (!f.open(QIODevice::ReadOnly))
        return counts;
    // Headings are compared as whole lines, so the code page and the line ends must be those of
    // the report; a "\r" left over would make every heading miss.
    const QStringList lines = platform::text::decode(f.readAll(), platform::text::Codec::Ansi).split(QStringLiteral("\r\n"));
    int check = -1, rules = 0;
    for (const QString &line : lines) {
        for (int c = 0; c < int(counts.size()); ++c)
            if (line == Aineistotarkistus::tarkistukset().at(c).otsikko) {
                check = c;
                rules = 0;
            }
        // Skips what comes before the first heading, and blank lines. An empty line has to go
        // here, because the test below would take it for a rule: zero dashes equal its zero
        // length.
        if (check < 0 || line.isEmpty())
            continue;
        // A line of dashes only is a rule. Rows count only while exactly two rules have passed
        // since the heading, so the column titles between the first and second are left out, and a
        // third rule ends the counting.
        if (line.count(u'-') == line.size())
            ++rules;
        else if (rules == 2)
            ++counts[size_t(check)];
    }
    return counts;
}

// Runs kBare in order and returns one count per query. Main compares the counts by position, so
// the queries must keep the order of tarkistukset().
std::vector<int> suoraan(Setup &s)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(s.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Must come before the first prepare: SQLite looks up jet_isdate and jet_cdate when it
    // compiles a statement.
    platform::dao::jet::registerFunctions(db);
    std::vector<int> counts;
    for (const char *sql : kBare) {
        sqlite3_stmt *st = bare::prepare(db, sql);
        int n = 0;
        // A null statement gives a count of zero instead of a step on null, and finalizing null
        // does nothing.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(st);
        counts.push_back(n);
    }
    sqlite3_close(db);
    return counts;
}

void DataCheck(benchmark::State &state)
{
    Setup &s = setup();
    // Each pass includes writing the report and reading it back, not just the queries.
    for (auto _ : state)
        benchmark::DoNotOptimize(ours(s));
    state.SetItemsProcessed(state.iterations() * (kLedgerRows + kProductRows));
}
BENCHMARK(DataCheck)->Unit(benchmark::kMillisecond);

void BareSqliteDataCheck(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraan(s));
    state.SetItemsProcessed(state.iterations() * (kLedgerRows + kProductRows));
}
BENCHMARK(BareSqliteDataCheck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        Setup &s = setup();
        const std::vector<int> a = ours(s), b = suoraan(s);
        for (size_t i = 0; i < a.size(); ++i)
            std::fprintf(stderr, "check %zu: %d rows, bare %d\n", i + 1, a[i], i < b.size() ? b[i] : -1);
        // Comparing the vectors also catches different lengths, which the loop above prints as -1
        // on the bare side.
        if (a != b || !bare::ok) {
            std::fprintf(stderr, "the two found different rows\n");
            return false;
        }
        return true;
    });
}
