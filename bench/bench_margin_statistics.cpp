// The customer summary with invoice discounts and the margin by invoice over a year of 20,000
// invoices of ten rows (200,000 rows; 500 customers, 200 products with purchase prices, five
// sellers, a tenth of the invoices with a discount) and 100,000 ledger rows: each whole statistic
// (the rows gathered into the run's work database, the margin factor of every invoice from one
// grouped join, the sums; for the summary the open and overdue balances from one grouped pass over
// the ledger and the names; for the margins the result copied into the invoicing database) against
// bare SQLite doing the same statements. The setup checks that both give the same answers.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_margin_statistics
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_margin_statistics --benchmark_enable_random_interleaving=true
//
// VELMOR_BENCH_LASKUJA (default 20000) sets the number of invoices, for a quick trial run.
#include "support.h"

#include "documents/saving/save_database.h"
#include "documents/document/entry_rounding.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "report_engine/table_copy.h"
#include "statistics/customer_summary.h"
#include "statistics/margin_statistics.h"
#include "statistics/statistics_rounding.h"
#include "statistics/work_database.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Ledger rows, product picks and the processed-item counts below all derive from these constants.
// Within one invoice the product step of 31 has no common factor with 200, so its ten rows name
// ten different products.
constexpr int kKsRiveja = 10;
constexpr int kKsTuotteita = 200;
constexpr int kKsAsiakkaita = 500;
// Must equal the number of entries in the tilat array of the constructor, which is indexed by the
// same counter.
constexpr int kKsReskontraaLaskulla = 5;

// The variable is read once and the count then stays fixed, because the data and the
// items-per-second figures must agree on it. Text that is not a number, zero and negative values
// fall back to 20000.
int ksLaskuja()
{
    static const int n = [] {
        bool ok = false;
        const int v = qEnvironmentVariableIntValue("VELMOR_BENCH_LASKUJA", &ok);
        return ok && v > 0 ? v : 20000;
    }();
    return n;
}

// The shared data of both sides, built once in a temporary folder that is removed when the object
// is destroyed. The invoicing database also receives the copied margin table on each margin run;
// the registers are only filled here. bareFile is just a path at this point: avaaSuora creates the
// file and the bare runs delete it.
struct Katevuosi {
    QTemporaryDir juuri;
    QString yritys, laskut, tuotteet, asiakkaat, bareFile;
    Katevuosi()
    {
        // File names are appended without a separator, so the company path has to end in one.
        yritys = benchCompany(juuri.path());
        VareZevYht2::gTilapaisHakemisto = yritys;
        laskut = yritys + QStringLiteral("laskut.mdb");
        tuotteet = yritys + QStringLiteral("tuote.wak");
        asiakkaat = yritys + QStringLiteral("asiakas.wak");
        bareFile = yritys + QStringLiteral("suora.tmp");
        LsLaskunSyotto::LuoSaveTietokanta(laskut);
        QmvAloitus::gLaskutustietokanta = laskut;

        QList<QVariantList> tuoterivit, asiakasrivit;
        // The purchase price is 0.6 times the sales price, so a row without discount has a margin
        // of 40 % of its net amount. Product 1008 (t = 8) sells at 9.00 and costs 5.40.
        for (int t = 1; t <= kKsTuotteita; ++t)
            tuoterivit << QVariantList{QString::number(1000 + t), QStringLiteral("Ryhmä %1").arg(t % 8),
                                       QStringLiteral("Tuote %1").arg(t), 1.0 + t, 0.6 * (1.0 + t), 25.5};
        auto rekisteri = platform::dao::Database::create(tuotteet);
        rekisteri.Execute(QStringLiteral("CREATE TABLE Tuotteet (Tuotenumero TEXT(50), Tuoteryhmä TEXT(50), "
                                         "Nimike TEXT(80), Myyntihinta DOUBLE, Ostohinta DOUBLE, ALVkoodi DOUBLE)"));
        rekisteri.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Tuoteryhmä, Nimike, Myyntihinta, "
                                             "Ostohinta, ALVkoodi) VALUES (?, ?, ?, ?, ?, ?)"),
                              tuoterivit);
        rekisteri.Close();
        for (int a = 1; a <= kKsAsiakkaita; ++a)
            asiakasrivit << QVariantList{QString::number(a), QStringLiteral("Asiakas %1").arg(a)};
        auto kortisto = platform::dao::Database::create(asiakkaat);
        kortisto.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT(50), Nimi TEXT(80))"));
        kortisto.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), asiakasrivit);
        kortisto.Close();

        QList<QVariantList> otsikot, rivit, reskontra;
        const QDate alku(2025, 1, 1);
        for (int i = 1; i <= ksLaskuja(); ++i) {
            const QString id = QString::number(i);
            // The remainder runs from 0 to 364 and 2025 has 365 days, so the dates stay between
            // 1.1.2025 and 31.12.2025 and the period selection takes in all rows. They are stored
            // as d.M.yyyy text, which is why the SQL compares them through pvm() and not as
            // strings.
            const QString pvm = alku.addDays(i % 365).toString(QStringLiteral("d.M.yyyy"));
            const QString asno = QString::number(1 + i % kKsAsiakkaita);
            double brutto = 0;
            for (int r = 0; r < kKsRiveja; ++r) {
                // For invoice 1, row 0 this gives t = 1 + 7 % 200 = 8 and a quantity of 1 + 1 % 4
                // = 2: net 2 * 9.00 = 18.00, tax 4.59, gross 22.59.
                const int t = 1 + (i * 7 + r * 31) % kKsTuotteita;
                const double maara = 1 + (i + r) % 4;
                const double netto = maara * (1.0 + t);
                const double alv = LsLaskunSyotto::KaksDes(netto * 0.255);
                brutto += netto + alv;
                rivit << QVariantList{id, id, pvm, asno, QString::number(1000 + t), maara, netto, alv, netto + alv};
            }
            // Invoices 10, 20, 30 and so on get a total of 93 % of their gross, and [Ale mk] holds
            // the difference. The product rows keep their undiscounted amounts, so the discount
            // can reach the margins only through the factor of total to row sum. On the other
            // invoices the total is the row sum itself, which makes the factor 1.
            const bool ale = i % 10 == 0;
            const double loppu = ale ? LsLaskunSyotto::KaksDes(brutto * 0.93) : brutto;
            otsikot << QVariantList{id, id, pvm, asno, QStringLiteral("Asiakas %1").arg(asno),
                                    QStringLiteral("Myyjä %1").arg(i % 5), ale ? brutto - loppu : 0.0, loppu};
            // The five amounts are 10, 11, 12, -10 and 14. The open balance leaves out state 3, so
            // an invoice contributes 10 + 11 - 10 + 14 = 25.00. The last row has no due date, so
            // it is open but never overdue; the negative one lowers both balances. For invoice 1
            // the dated rows fall due on 2.1., 11.2. and 2.5., which makes 11.00 overdue on
            // 1.7.2025.
            for (int k = 0; k < kKsReskontraaLaskulla; ++k) {
                const char *tilat[] = {"1", "2", "3", "7", "1"};
                const QString era = k == 4 ? QString() : alku.addDays((i + k * 40) % 365).toString(QStringLiteral("d.M.yyyy"));
                reskontra << QVariantList{id, QString::fromLatin1(tilat[k]), asno, era, k == 3 ? -10.0 : 10.0 + k};
            }
        }
        auto db = platform::dao::Database::open(laskut);
        // One transaction around the three inserts spares a commit per row, which would dominate
        // the setup time.
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                      "Laskutusnimi, Viitteemme, [Ale mk], Loppusumma) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       otsikot);
        // The tax rate is a constant in the statement, so each row binds nine values for ten
        // columns.
        db.ExecuteEach(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, [Päivämäärä], Asiakasnumero, "
                                      "Tuotenumero, Määrä, [netto mk], [alv mk], [brutto mk], [alv %]) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 25.5)"),
                       rivit);
        db.ExecuteEach(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Tila, Asiakasnumero, Eräpäivä, [Avoinna mk]) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       reskontra);
        db.CommitTrans();
    }
};

// The first call builds the data. The benchmarks call it before their timing loop so that the
// building is not measured.
Katevuosi &katevuosi()
{
    static Katevuosi v;
    return v;
}

// A result's rows and its sums in cents.
struct Vastaus {
    // What a to d hold depends on the statistic: net sales, margin, open and overdue for the
    // summary; gross sales, net sales, margin and margin percent for the margins. Each row's value
    // is turned into whole cents before it is added, so the comparison is between integers and
    // tiny floating-point differences do not pile up over the rows. Both sides must fill the
    // fields in the same order.
    long long rivit = 0, a = 0, b = 0, c = 0, d = 0;
    bool operator==(const Vastaus &) const = default;
};

// Null counts as zero, as in the sentit lambdas of the bare side. A margin is null when none of
// the summed rows has its product in the register.
long long ksSentit(const QVariant &v)
{
    return v.isNull() ? 0 : Tilasto::sentteina(v.toDouble());
}

// The bare statements carry the same choices as literals: the period in suoratKerroinrivit, the
// due date limit 1.7.2025 and the descending order by open balance in suoraYhteenveto. Change them
// together, or the setup check compares different questions.
Tilasto::AsiakasyhteenvedonValinnat ksValinnat()
{
    Tilasto::AsiakasyhteenvedonValinnat v;
    v.alkaen = QDate(2025, 1, 1);
    v.paattyen = QDate(2025, 12, 31);
    v.eraantymispaiva = QDate(2025, 7, 1);
    v.alennukset = true;
    v.jarjestys = Tilasto::AsiakasyhteenvedonValinnat::Jarjestys::Avoinna;
    return v;
}

// Each call makes its own work database, so creating and discarding it belongs to the measured
// time, like the temporary file of the bare side.
Vastaus omaYhteenveto()
{
    Katevuosi &k = katevuosi();
    Tilasto::Tyotietokanta tyo;
    Tilasto::laskeAsiakasyhteenveto(tyo, k.laskut, k.tuotteet, k.asiakkaat, ksValinnat(), Tilasto::Ostohintaperuste::Netto);
    auto rs = tyo.db().OpenRecordset(Tilasto::asiakasyhteenvetoKysely(ksValinnat()), platform::dao::dbOpenSnapshot);
    Vastaus v;
    for (; !rs.Eof(); rs.MoveNext()) {
        ++v.rivit;
        v.a += ksSentit(rs.Fields["veroton"].Value());
        v.b += ksSentit(rs.Fields["kate"].Value());
        v.c += ksSentit(rs.Fields["avoinna"].Value());
        v.d += ksSentit(rs.Fields["erääntynyt"].Value());
        // The name is not part of the sums but is read all the same, since the bare side reads it
        // too.
        benchmark::DoNotOptimize(rs.Fields["nimi"].Value());
    }
    rs.Close();
    return v;
}

Vastaus omaKate()
{
    Katevuosi &k = katevuosi();
    Tilasto::Tyotietokanta tyo;
    const Tilasto::KatelaskelmanValinnat valinnat{QDate(2025, 1, 1), QDate(2025, 12, 31),
                                                  Tilasto::Kateryhmittely::Laskuittain, {}, {}};
    Tilasto::laskeKatelaskelma(tyo, k.laskut, k.tuotteet, valinnat, Tilasto::Ostohintaperuste::Netto);
    auto rs = tyo.db().OpenRecordset(Tilasto::katelaskelmaKysely(valinnat.ryhmittely), platform::dao::dbOpenSnapshot);
    // The copy is given this same recordset, so the summing loop below starts again from the first
    // row. The sums come from the recordset, not from the copied table.
    VareZevYht2::se_KopioiRsTauluksi(rs, k.laskut, Tilasto::katetaulu(valinnat.ryhmittely));
    // The value is discarded; the work is matched by the count and sum statement in suoraKate.
    benchmark::DoNotOptimize(Tilasto::katelaskelmanKeskikate(tyo, valinnat.ryhmittely));
    Vastaus v;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++v.rivit;
        v.a += ksSentit(rs.Fields["Verollinen myynti"].Value());
        v.b += ksSentit(rs.Fields["Veroton myynti"].Value());
        v.c += ksSentit(rs.Fields["Kate"].Value());
        v.d += ksSentit(rs.Fields["Kate%"].Value());
    }
    rs.Close();
    return v;
}

// Wraps a plain number function as an SQL function and lets null through. That keeps a missing
// margin missing: sum() skips it, where a zero would have counted as a value.
void ksNumero(sqlite3_context *ctx, sqlite3_value *arvo, double (*f)(double))
{
    if (sqlite3_value_type(arvo) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_double(ctx, f(sqlite3_value_double(arvo)));
}

sqlite3 *avaaSuora(bool kirjoitettava)
{
    Katevuosi &k = katevuosi();
    // The tables are created without IF NOT EXISTS, so a file left from an earlier run would make
    // those statements fail. sqlite3_open then creates the file afresh.
    QFile::remove(k.bareFile);
    sqlite3 *db = nullptr;
    sqlite3_open(k.bareFile.toUtf8().constData(), &db);
    bare::addFiCollation(db);
    bare::addDayNumberFunction(db);
    // The three rounding functions call the program's own code, so that both sides round alike and
    // the check can demand equal cents. Deterministic tells SQLite that equal arguments give equal
    // results.
    sqlite3_create_function(db, "kaksdes", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            [](sqlite3_context *c, int, sqlite3_value **a) { ksNumero(c, a[0], LsLaskunSyotto::KaksDes); },
                            nullptr, nullptr);
    sqlite3_create_function(db, "sentit", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            [](sqlite3_context *c, int, sqlite3_value **a) {
                                ksNumero(c, a[0], [](double x) { return double(Tilasto::sentteina(x)); });
                            },
                            nullptr, nullptr);
    sqlite3_create_function(db, "pyorista2", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            [](sqlite3_context *c, int, sqlite3_value **a) {
                                ksNumero(c, a[0], [](double x) { return Tilasto::pyorista(x, 2); });
                            },
                            nullptr, nullptr);
    // suoraKate needs write access to l, because it drops and creates its result table there; the
    // plain ATTACH takes over the read-write mode of the connection. The aliases l, t and a are
    // used by name in the statements and in the DETACH calls.
    if (kirjoitettava)
        bare::exec(db, ("ATTACH DATABASE '" + k.laskut.toStdString() + "' AS l").c_str());
    else
        bare::attach(db, k.laskut, "l");
    bare::attach(db, k.tuotteet, "t");
    bare::attach(db, k.asiakkaat, "a");
    return db;
}

// The rows with their invoice's factor, the purchase prices and the margins, as the statistic's.
void suoratKerroinrivit(sqlite3 *db, bool vainTuotteelliset)
{
    // With true, rows without a product number and rows without a heading drop out, as the margins
    // need; with false the left join keeps them for the customer sums. The generated data has
    // neither kind, so here both forms select the same rows.
    bare::exec(db, vainTuotteelliset
                       ? "CREATE TABLE zzKateRivit AS SELECT r.*, h.Viitteemme, h.Laskutusnimi FROM l.Tuoterivit r "
                         "JOIN l.Laskuotsikot h ON h.Laskuntunniste = r.Laskuntunniste WHERE pvm(r.\"Päivämäärä\") "
                         "BETWEEN pvm('1.1.2025') AND pvm('31.12.2025') AND r.Tuotenumero <> ''"
                       : "CREATE TABLE zzKateRivit AS SELECT r.*, h.Viitteemme, h.Laskutusnimi FROM l.Tuoterivit r "
                         "LEFT JOIN l.Laskuotsikot h ON h.Laskuntunniste = r.Laskuntunniste WHERE pvm(r.\"Päivämäärä\") "
                         "BETWEEN pvm('1.1.2025') AND pvm('31.12.2025')");
    // The sum goes over all rows of the invoice in l.Tuoterivit, not just the selected ones. The
    // heading's total covers the whole invoice, so a partial sum would give a factor that is too
    // large.
    bare::exec(db, "CREATE TABLE zzKateSummat AS SELECT r.Laskuntunniste AS zTunniste, sum(r.\"brutto mk\") AS zBruttoYht "
                   "FROM l.Tuoterivit r WHERE r.Laskuntunniste IN (SELECT Laskuntunniste FROM zzKateRivit) "
                   "GROUP BY r.Laskuntunniste");
    bare::exec(db, "CREATE UNIQUE INDEX zzKateSummatTunniste ON zzKateSummat (zTunniste)");
    // Grouping with min() leaves one total per invoice even if an identifier had several headings,
    // so the factor join cannot multiply rows.
    bare::exec(db, "CREATE TABLE zzKateOtsikot AS SELECT Laskuntunniste AS zTunniste, min(Loppusumma) AS zLoppusumma "
                   "FROM l.Laskuotsikot WHERE Laskuntunniste IN (SELECT zTunniste FROM zzKateSummat) GROUP BY Laskuntunniste");
    // The order of the cases matters: a zero or missing total gives factor 0 even when the row sum
    // is zero too, and only then does a zero row sum give 1, which avoids the division. A total of
    // 930.00 over rows of 1000.00 gives 0.93.
    bare::exec(db, "CREATE TABLE zzKatekertoimet AS SELECT s.zTunniste, CASE WHEN coalesce(h.zLoppusumma, 0) = 0 THEN 0 "
                   "WHEN coalesce(s.zBruttoYht, 0) = 0 THEN 1 ELSE h.zLoppusumma / s.zBruttoYht END AS zKerroin "
                   "FROM zzKateSummat s JOIN zzKateOtsikot h ON h.zTunniste = s.zTunniste");
    bare::exec(db, "CREATE UNIQUE INDEX zzKatekertoimetTunniste ON zzKatekertoimet (zTunniste)");
    // A product in the register without a purchase price gets 0 and so costs nothing. A product
    // missing from the register gets no row at all, and the next statement treats that case
    // differently.
    bare::exec(db, "CREATE TABLE zzKateOstohinnat AS SELECT Tuotenumero AS zTuote, coalesce(min(Ostohinta), 0) AS zOsto "
                   "FROM t.Tuotteet WHERE Tuotenumero IN (SELECT Tuotenumero FROM zzKateRivit) GROUP BY Tuotenumero");
    bare::exec(db, "CREATE UNIQUE INDEX zzKateOstohinnatTuote ON zzKateOstohinnat (zTuote)");
    // The factor scales the sales but not the purchase cost. On invoice 10, row 0 has product
    // 1071, quantity 3 and net 216.00; at a factor of about 0.93 that is 200.88, less 3 * 43.20 =
    // 129.60, so a margin of 71.28. A row whose product is not in the register keeps its unscaled
    // amounts and gets a null margin. An invoice without a factor counts with 1.
    bare::exec(db, "CREATE TABLE zzKerroinRivit AS SELECT r.Laskuntunniste, r.Laskunnumero, r.\"Päivämäärä\", "
                   "r.Asiakasnumero, r.Laskutusnimi, r.Viitteemme, r.Tuotenumero, "
                   "CASE WHEN o.zTuote IS NULL THEN r.\"brutto mk\" ELSE coalesce(r.\"brutto mk\", 0) * coalesce(k.zKerroin, 1) END AS zBrutto, "
                   "CASE WHEN o.zTuote IS NULL THEN r.\"netto mk\" ELSE coalesce(r.\"netto mk\", 0) * coalesce(k.zKerroin, 1) END AS zNetto, "
                   "o.zOsto, CASE WHEN o.zTuote IS NULL THEN NULL ELSE coalesce(r.\"netto mk\", 0) * coalesce(k.zKerroin, 1) "
                   "- o.zOsto * coalesce(r.\"Määrä\", 0) END AS zKate "
                   "FROM zzKateRivit r LEFT JOIN zzKatekertoimet k ON k.zTunniste = r.Laskuntunniste "
                   "LEFT JOIN zzKateOstohinnat o ON o.zTuote = r.Tuotenumero");
}

Vastaus suoraYhteenveto()
{
    sqlite3 *db = avaaSuora(false);
    suoratKerroinrivit(db, false);
    // The margins are added unrounded here and rounded only in the final table, whereas suoraKate
    // rounds each row to cents before adding.
    bare::exec(db, "CREATE TABLE zzAsYvSummat AS SELECT Asiakasnumero AS zAsno, sum(zNetto) AS zVeroton, "
                   "sum(zBrutto) AS zVerollinen, sum(zKate) AS zKate FROM zzKerroinRivit GROUP BY Asiakasnumero");
    bare::exec(db, "CREATE TABLE zzAsYvAvoimet AS SELECT Asiakasnumero, \"Avoinna mk\", \"Eräpäivä\" FROM l.Reskontra "
                   "WHERE Tila IN ('1', '2', '7') AND coalesce(\"Avoinna mk\", 0) <> 0 "
                   "AND Asiakasnumero IN (SELECT zAsno FROM zzAsYvSummat)");
    bare::exec(db, "CREATE TABLE zzAsYvNimet AS SELECT Numero AS zNumero, min(Nimi) AS zNimi FROM a.Asiakkaat "
                   "WHERE Numero IN (SELECT zAsno FROM zzAsYvSummat) GROUP BY Numero");
    // Amounts are added as whole cents and divided once at the end. A blank or null due date is
    // tested before pvm() and never counts as overdue, and the comparison is strict: a row due on
    // 1.7.2025 itself is not overdue.
    bare::exec(db, "CREATE TABLE zzAsYvReskontra AS SELECT Asiakasnumero AS zAsno, sum(sentit(\"Avoinna mk\")) / 100.0 "
                   "AS zAvoinna, sum(CASE WHEN trim(coalesce(\"Eräpäivä\", '')) = '' THEN 0 WHEN pvm(\"Eräpäivä\") < "
                   "pvm('1.7.2025') THEN sentit(\"Avoinna mk\") ELSE 0 END) / 100.0 AS zEraantynyt "
                   "FROM zzAsYvAvoimet GROUP BY Asiakasnumero");
    bare::exec(db, "CREATE UNIQUE INDEX zzAsYvReskontraAsno ON zzAsYvReskontra (zAsno)");
    bare::exec(db, "CREATE UNIQUE INDEX zzAsYvNimetNumero ON zzAsYvNimet (zNumero)");
    // The left joins keep customers who have no card or no open ledger rows; the former get a null
    // name, the latter zero balances.
    bare::exec(db, "CREATE TABLE zzAsiakasyhteenveto AS SELECT s.zAsno AS asiakasnumero, n.zNimi AS nimi, "
                   "pyorista2(s.zVeroton) AS veroton, pyorista2(s.zVerollinen) AS verollinen, pyorista2(s.zKate) AS kate, "
                   "coalesce(r.zAvoinna, 0) AS avoinna, coalesce(r.zEraantynyt, 0) AS eraantynyt "
                   "FROM zzAsYvSummat s LEFT JOIN zzAsYvNimet n ON n.zNumero = s.zAsno "
                   "LEFT JOIN zzAsYvReskontra r ON r.zAsno = s.zAsno");
    bare::exec(db, "DETACH DATABASE l");
    bare::exec(db, "DETACH DATABASE t");
    bare::exec(db, "DETACH DATABASE a");
    // With the default 20000 invoices each customer has 40 of them and thus the same open balance,
    // 40 * 25.00 = 1000.00, so the customer number decides the order.
    sqlite3_stmt *st = bare::prepare(db, "SELECT asiakasnumero, nimi, veroton, verollinen, kate, avoinna, eraantynyt "
                                         "FROM zzAsiakasyhteenveto ORDER BY avoinna DESC, asiakasnumero");
    const auto sentit = [](sqlite3_stmt *s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL ? 0LL : Tilasto::sentteina(sqlite3_column_double(s, i));
    };
    Vastaus v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++v.rivit;
        // Column 3, the gross sales, is passed over, to match the four values that omaYhteenveto
        // adds up.
        v.a += sentit(st, 2);
        v.b += sentit(st, 4);
        v.c += sentit(st, 5);
        v.d += sentit(st, 6);
        benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
    }
    // The statement has to be finalized first: sqlite3_close refuses a connection that still has
    // one, and the file would stay open when it is removed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile::remove(katevuosi().bareFile);
    return v;
}

Vastaus suoraKate()
{
    sqlite3 *db = avaaSuora(true);
    suoratKerroinrivit(db, true);
    // The generated rows of an invoice share date, customer and seller, so the long grouping gives
    // one row per invoice. Kate% is only a placeholder here, because it needs the finished sums of
    // the same row.
    bare::exec(db, "CREATE TABLE zzKateLaskuittain AS SELECT Laskuntunniste, Laskunnumero, \"Päivämäärä\", Asiakasnumero, "
                   "Laskutusnimi, Viitteemme AS \"Myyjä\", sum(zBrutto) AS \"Verollinen myynti\", "
                   "sum(zNetto) AS \"Veroton myynti\", sum(sentit(zKate)) / 100.0 AS Kate, 0.0 AS \"Kate%\" "
                   "FROM zzKerroinRivit GROUP BY Laskuntunniste, Laskunnumero, \"Päivämäärä\", Asiakasnumero, "
                   "Laskutusnimi, Viitteemme");
    // Null or zero sales give 0 instead of a division. An undiscounted invoice comes to 40 %, a
    // discounted one to about (0.93 - 0.60) / 0.93 = 35.48 %.
    bare::exec(db, "UPDATE zzKateLaskuittain SET \"Kate%\" = CASE WHEN Kate IS NULL OR \"Veroton myynti\" IS NULL "
                   "OR \"Veroton myynti\" = 0 THEN 0 ELSE kaksdes(Kate * 100 / \"Veroton myynti\") END");
    // The copy into the invoicing database, in one transaction.
    bare::exec(db, "BEGIN");
    // Unlike the temporary file, the invoicing database lives through all iterations, so the table
    // of the previous run is still there and would make the CREATE fail.
    bare::exec(db, "DROP TABLE IF EXISTS l.zzKateLaskuittain");
    // Identifiers are text, so the cast puts 2 before 10; the text itself settles ties. Without
    // the l prefix the name means the table in the main database, which SQLite searches before the
    // attached ones.
    bare::exec(db, "CREATE TABLE l.zzKateLaskuittain AS SELECT * FROM zzKateLaskuittain "
                   "ORDER BY CAST(Laskuntunniste AS REAL), Laskuntunniste");
    bare::exec(db, "COMMIT");
    sqlite3_stmt *avg = bare::prepare(db, "SELECT count(*), sum(\"Veroton myynti\"), sum(sentit(Kate)) FROM zzKateLaskuittain");
    bare::step(avg);
    benchmark::DoNotOptimize(sqlite3_column_double(avg, 1));
    sqlite3_finalize(avg);
    bare::exec(db, "DETACH DATABASE l");
    bare::exec(db, "DETACH DATABASE t");
    bare::exec(db, "DETACH DATABASE a");
    sqlite3_stmt *st = bare::prepare(db, "SELECT \"Verollinen myynti\", \"Veroton myynti\", Kate, \"Kate%\" "
                                         "FROM zzKateLaskuittain ORDER BY CAST(Laskuntunniste AS REAL), Laskuntunniste");
    const auto sentit = [](sqlite3_stmt *s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL ? 0LL : Tilasto::sentteina(sqlite3_column_double(s, i));
    };
    Vastaus v;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++v.rivit;
        v.a += sentit(st, 0);
        v.b += sentit(st, 1);
        v.c += sentit(st, 2);
        v.d += sentit(st, 3);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile::remove(katevuosi().bareFile);
    return v;
}

void AsiakasyhteenvetoAlennuksin(benchmark::State &state)
{
    katevuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(omaYhteenveto());
    // Counted in product rows, so the reported rate is rows per second: 200,000 for each iteration
    // at the default size.
    state.SetItemsProcessed(state.iterations() * ksLaskuja() * kKsRiveja);
}
BENCHMARK(AsiakasyhteenvetoAlennuksin)->Unit(benchmark::kMillisecond);

void BareSqliteCustomerSummary(benchmark::State &state)
{
    katevuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraYhteenveto());
    state.SetItemsProcessed(state.iterations() * ksLaskuja() * kKsRiveja);
}
BENCHMARK(BareSqliteCustomerSummary)->Unit(benchmark::kMillisecond);

void KatelaskelmaLaskuittain(benchmark::State &state)
{
    katevuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(omaKate());
    state.SetItemsProcessed(state.iterations() * ksLaskuja() * kKsRiveja);
}
BENCHMARK(KatelaskelmaLaskuittain)->Unit(benchmark::kMillisecond);

void BareSqliteMarginByInvoice(benchmark::State &state)
{
    katevuosi();
    for (auto _ : state)
        benchmark::DoNotOptimize(suoraKate());
    state.SetItemsProcessed(state.iterations() * ksLaskuja() * kKsRiveja);
}
BENCHMARK(BareSqliteMarginByInvoice)->Unit(benchmark::kMillisecond);

// Prints both answers before judging them, so a mismatch shows which sum differs. Requiring at
// least one row keeps two empty results from passing as equal, and bare::ok has to hold as well.
bool samat(const char *mika, const Vastaus &meidan, const Vastaus &suora)
{
    std::fprintf(stderr, "%s: %lld rows, %lld / %lld / %lld / %lld against %lld rows, %lld / %lld / %lld / %lld\n", mika,
                 meidan.rivit, meidan.a, meidan.b, meidan.c, meidan.d, suora.rivit, suora.a, suora.b, suora.c, suora.d);
    return bare::ok && meidan == suora && meidan.rivit > 0;
}

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        // Both must give the same answers, or the comparison means nothing.
        katevuosi();
        // C++ leaves open which of the two arguments is computed first. Either order works, since
        // each side gathers in a database of its own and neither reads the margin table copied
        // into the invoicing database. If the summaries differ, the margins are not computed.
        return samat("customer summary", omaYhteenveto(), suoraYhteenveto())
               && samat("margin by invoice", omaKate(), suoraKate());
    });
}
