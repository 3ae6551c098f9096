// The CSV merge of 100,000 lines into a customer register: appended to an empty register, and
// updating by Numero with half of the numbers present; against bare SQLite doing the same writes in one
// transaction by prepared statements (the update finding its cards by the register's index on Numero).
#include "support.h"

#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/JetSql.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "registers/csv_import.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace platform::dao;

namespace {

// Both sides read the same file of this many lines. In the update runs half of them, 50,000, find
// a card and the other half are added.
constexpr int kRivit = 100000;

// Made once and shared by the four benchmarks. It also sets the program's working folder and
// register kind, which the later steps rely on, so it has to exist before kortisto is called.
struct Aineisto {
    QTemporaryDir kansio;
    QString tiedosto;
    QString pohja;  // an empty register, copied for each run
    Aineisto()
    {
        QmvAloitus::gTyoHakemisto = kansio.path() + u'/';
        tiedosto = QmvAloitus::gTyoHakemisto + QStringLiteral("tuo.csv");
        QFile f(tiedosto);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < kRivit; ++i)
            f.write(QStringLiteral("\"Asiakas %1 Oy\";;Katu %2;00100;HELSINKI;%3\r\n").arg(i).arg(i % 500).arg(i).toLatin1());
        f.close();
        // The kind is set before the calls that build the register. The record set is closed at
        // the end, so that the new file can be copied without being open through it.
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        pohja = QmvAloitus::gTyoHakemisto + QStringLiteral("pohja.wak");
        KoAstuote::LuoUusiTietokanta(pohja);
        KoAstuote::gKortistonTietueet.Close();
    }
};

Aineisto &aineisto()
{
    static Aineisto a;
    return a;
}

// A copy of the empty register; with `puolet`, the even numbers already in it.
QString kortisto(bool puolet)
{
    const QString polku = QmvAloitus::gTyoHakemisto + QStringLiteral("asiakas.wak");
    // QFile::copy does not overwrite, so without the removal the register filled by the previous
    // run would stay in use.
    QFile::remove(polku);
    QFile::copy(aineisto().pohja, polku);
    if (puolet) {
        Database db = Database::open(polku);
        QList<QVariantList> rivit;
        // Steps by two: cards 0, 2, 4 and so on to 99998, with names that the merge replaces.
        for (int i = 0; i < kRivit; i += 2)
            rivit << QVariantList{QString::number(i), QStringLiteral("Vanha %1").arg(i)};
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES (?, ?)"), rivit);
        db.CommitTrans();
    }
    return polku;
}

VareZevYhteinen::CsvTuonti tuonti(bool paivita)
{
    VareZevYhteinen::CsvTuonti t;
    t.tiedosto = aineisto().tiedosto;
    t.paivita = paivita;
    t.kohdistuskentta = QStringLiteral("Numero");
    t.csvKohdistus = 6;
    // One pair for each of the register's first six columns, naming CSV columns counted from 1,
    // with 0 for none. {4, 5} joins two fields into "00100 HELSINKI", and {0, 0} leaves the fifth
    // column without a source. The matching column 6 above is the card number.
    t.kentat = {{1, 0}, {2, 0}, {3, 0}, {4, 5}, {0, 0}, {6, 0}};
    return t;
}

void Merge(benchmark::State &state, bool paivita)
{
    // Builds the shared data before the loop, so that the first iteration does not include it.
    aineisto();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from a fresh copy; a second merge into the same register would
        // find the cards already there.
        Database db = Database::open(kortisto(paivita));
        state.ResumeTiming();
        benchmark::DoNotOptimize(VareZevYhteinen::tuoCsv(db, QStringLiteral("Asiakkaat"), tuonti(paivita)));
    }
}

void AppendToEmptyRegister(benchmark::State &state) { Merge(state, false); }
void UpdateByNumberHalfPresent(benchmark::State &state) { Merge(state, true); }
BENCHMARK(AppendToEmptyRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateByNumberHalfPresent)->Unit(benchmark::kMillisecond);

// Bare SQLite doing the same writes: the file split by plain string search, each line inserted (every
// column, as the merge appends: "" for texts, 0 for numbers) or, found by the register's index on
// Numero, updated by prepared statements in one transaction.
void Bare(benchmark::State &state, bool paivita)
{
    aineisto();
    for (auto _ : state) {
        state.PauseTiming();
        const QString polku = kortisto(paivita);
        sqlite3 *db = nullptr;
        sqlite3_open(polku.toUtf8().constData(), &db);
        // The register's own collation and functions: its indexes compare as the program's do.
        jet::registerFunctions(db);
        // The columns after the six the file feeds, and whether each is text.
        QList<bool> muutTekstia;
        // These grow together with muutTekstia, one entry for each further column, so the names,
        // the question marks and the values bound later stay in step.
        QByteArray muutSarakkeet, muutMerkit;
        {
            sqlite3_stmt *tiedot = bare::prepare(db, "PRAGMA table_info(Asiakkaat)");
            while (sqlite3_step(tiedot) == SQLITE_ROW) {
                const int sarake = sqlite3_column_int(tiedot, 0);
                // table_info numbers columns from 0, so this skips the six that the statement
                // names itself.
                if (sarake < 6)
                    continue;
                const QByteArray tyyppi = reinterpret_cast<const char *>(sqlite3_column_text(tiedot, 2));
                muutTekstia << (tyyppi.contains("TEXT") || tyyppi.contains("MEMO"));
                // The names are quoted because a register column may contain spaces or other
                // signs.
                muutSarakkeet += QByteArray(", \"") + reinterpret_cast<const char *>(sqlite3_column_text(tiedot, 1)) + '"';
                muutMerkit += ", ?";
            }
            sqlite3_finalize(tiedot);
        }
        state.ResumeTiming();
        QFile f(aineisto().tiedosto);
        f.open(QIODevice::ReadOnly);
        const QString teksti = QString::fromLatin1(f.readAll());
        bare::exec(db, "BEGIN IMMEDIATE");
        // The appending form names every column, while the updating form inserts just the four
        // that have data. The joined text is a temporary that lives until the end of this
        // statement, long enough for the prepare.
        sqlite3_stmt *lisaa = bare::prepare(
            db, paivita ? "INSERT INTO Asiakkaat (Nimi, Osoite, Paikka, Numero) VALUES (?, ?, ?, ?)"
                        : ("INSERT INTO Asiakkaat (Nimi, Lisänimi, Osoite, Paikka, Puhelin, Numero" + muutSarakkeet
                           + ") VALUES (?, ?, ?, ?, ?, ?" + muutMerkit + ")")
                              .constData());
        sqlite3_stmt *etsi = bare::prepare(db, "SELECT rowid FROM Asiakkaat WHERE Numero = ? LIMIT 1");
        sqlite3_stmt *muuta =
            bare::prepare(db, "UPDATE Asiakkaat SET Nimi = ?, Osoite = ?, Paikka = ?, Numero = ? WHERE rowid = ?");
        // The pieces are views into teksti, which must stay unchanged during the loop. Skipping
        // empty parts drops the one after the last line end.
        for (const QStringView rivi : QStringView(teksti).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const auto k = rivi.split(u';');
            // Plain splitting is enough for this file, as no field has a semicolon inside its
            // quotes. The first field loses its two quotes, and the place is put together as
            // "00100 HELSINKI".
            const QByteArray nimi = k[0].mid(1, k[0].size() - 2).toUtf8(), osoite = k[2].toUtf8(),
                             paikka = (k[3].toString() + u' ' + k[4].toString()).toUtf8(), numero = k[5].toUtf8();
            sqlite3_int64 id = 0;
            if (paivita) {
                sqlite3_bind_text(etsi, 1, numero.constData(), int(numero.size()), SQLITE_STATIC);
                if (sqlite3_step(etsi) == SQLITE_ROW)
                    id = sqlite3_column_int64(etsi, 0);
                sqlite3_reset(etsi);
            }
            sqlite3_stmt *s = id ? muuta : lisaa;
            // Counts the placeholders as they are bound, because the three statements have
            // different numbers of them. Updating uses 1 to 4 and the row id as 5; appending puts
            // empty texts at 2 and 5, the number at 6 and the further columns from 7.
            int n = 1;
            // Bound without copying: the byte arrays live until the end of this pass, after the
            // statement has run.
            sqlite3_bind_text(s, n++, nimi.constData(), int(nimi.size()), SQLITE_STATIC);
            if (!paivita)
                sqlite3_bind_text(s, n++, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(s, n++, osoite.constData(), int(osoite.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, n++, paikka.constData(), int(paikka.size()), SQLITE_STATIC);
            if (!paivita)
                sqlite3_bind_text(s, n++, "", 0, SQLITE_STATIC);
            sqlite3_bind_text(s, n++, numero.constData(), int(numero.size()), SQLITE_STATIC);
            // Only the UPDATE has a fifth placeholder, the row to change.
            if (id)
                sqlite3_bind_int64(s, n++, id);
            if (!paivita)
                for (bool tekstia : muutTekstia) {
                    if (tekstia)
                        sqlite3_bind_text(s, n++, "", 0, SQLITE_STATIC);
                    else
                        sqlite3_bind_double(s, n++, 0);
                }
            bare::run(s);
        }
        // Finalized inside the timed part; the connection could not be closed below with
        // statements left.
        for (sqlite3_stmt *s : {lisaa, etsi, muuta})
            sqlite3_finalize(s);
        bare::exec(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
        if (!bare::ok)
            state.SkipWithError("bare SQLite failed");
    }
}

void BareAppendToEmptyRegister(benchmark::State &state) { Bare(state, false); }
void BareUpdateByNumberHalfPresent(benchmark::State &state) { Bare(state, true); }
BENCHMARK(BareAppendToEmptyRegister)->Unit(benchmark::kMillisecond);
BENCHMARK(BareUpdateByNumberHalfPresent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
