// The register's row view over 100,000 customer cards: the register taken into use until the row
// view shows its first screen and its caption (painted under the shown main window), against bare
// SQLite opening the file, counting the rows and reading 50; and the quick find of a text that only card 99,990 holds, against bare SQLite finding its
// row id and place by LIKE over the same columns. The rows the layer read are counted.
#include "support.h"

#include "app/frmMDI.h"
#include "company/globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmRivitila.h"
#include "registers/register_databases.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>

using namespace platform::dao;

namespace {

constexpr int kKortit = 100000;
const QString kHaettava = QStringLiteral("Asiakas 99989 Oy");  // card 99,990

struct Kortisto {
    QTemporaryDir kansio;
    QString polku;
    Kortisto()
    {
        QmvAloitus::gTyoHakemisto = kansio.path() + u'/';
        QmvAloitus::gTyoVaihe = QStringLiteral("ak");
        polku = QmvAloitus::gTyoHakemisto + QStringLiteral("asiakas.wak");
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku);
        Database db = Database::open(polku);
        db.BeginTrans();
        for (int i = 0; i < kKortit; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                       {QString::number(1001 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                        QStringLiteral("Katu %1").arg(i % 500), i % 10 ? QStringLiteral("Tampere") : QStringLiteral("Oulu")});
        db.CommitTrans();
        KoAstuote::gKortistonTietokanta = polku;
        KoAstuote::gKortistonTaulu = QStringLiteral("Asiakkaat");
    }
};

Kortisto &kortisto()
{
    static Kortisto k;
    return k;
}

void OpenRegisterToFirstScreen(benchmark::State &state)
{
    kortisto();
    frmMDI::instance().show();
    QApplication::processEvents();
    qint64 luetut = 0;
    for (auto _ : state) {
        resetWorkCounters();
        KoTiedosto::OtaKortistoKayttoon(false);
        // The views laid out and painted as the event loop shows them.
        QApplication::processEvents();
        frmRivitila *w = frmRivitila::ladattu();
        if (!w || !w->isVisible())
            std::abort();
        benchmark::DoNotOptimize(w->windowTitle());
        benchmark::DoNotOptimize(w->grdRivitila->Text(0, 0));
        luetut = workCounters().rowsRead;
        state.PauseTiming();
        KoTiedosto::KoPoistaLapsiIkkunat();
        KoAstuote::gKortistonTietueet.Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rivejaLuettu"] = double(luetut);
}
BENCHMARK(OpenRegisterToFirstScreen)->Unit(benchmark::kMillisecond);

void QuickFindOfCard99990(benchmark::State &state)
{
    kortisto();
    KoTiedosto::OtaKortistoKayttoon(false);
    frmRivitila *w = frmRivitila::ladattu();
    w->txtEtsi->setText(kHaettava);
    qint64 luetut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A write between the finds: no find answers from the matches of the one before.
        KoAstuote::gKortistonTietueet.database().Execute(
            QStringLiteral("UPDATE Asiakkaat SET Nimi = Nimi WHERE Numero = '1001'"));
        KoAstuote::gKortistonTietueet.Requery();
        w->virkista();
        resetWorkCounters();
        state.ResumeTiming();
        w->cmdEtsi_Click();
        benchmark::DoNotOptimize(w->windowTitle());
        benchmark::DoNotOptimize(w->grdRivitila->Text(w->grdRivitila->Row(), 0));
        luetut = workCounters().rowsRead;
    }
    state.counters["rivejaLuettu"] = double(luetut);
    state.SetLabel(w->windowTitle().toStdString());
    KoTiedosto::KoPoistaLapsiIkkunat();
    KoAstuote::gKortistonTietueet.Close();
}
BENCHMARK(QuickFindOfCard99990)->Unit(benchmark::kMillisecond);

// A connection of its own to the register file, as taking a register into use opens one.
struct Yhteys {
    sqlite3 *db = nullptr;
    Yhteys() { sqlite3_open_v2(kortisto().polku.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr); }
    ~Yhteys() { sqlite3_close(db); }
};

int askella(sqlite3_stmt *st)
{
    int n = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        ++n;
    sqlite3_reset(st);
    return n;
}

void BareSqliteCountAndFifty(benchmark::State &state)
{
    kortisto();
    sqlite3_stmt *maara = nullptr;
    sqlite3_stmt *rivit = nullptr;
    for (auto _ : state) {
        Yhteys y;
        sqlite3_prepare_v2(y.db, "SELECT Count(*) FROM Asiakkaat", -1, &maara, nullptr);
        sqlite3_prepare_v2(y.db, "SELECT rowid, * FROM Asiakkaat ORDER BY rowid LIMIT 50", -1, &rivit, nullptr);
        benchmark::DoNotOptimize(askella(maara) + askella(rivit));
        sqlite3_finalize(maara);
        sqlite3_finalize(rivit);
    }
}
BENCHMARK(BareSqliteCountAndFifty)->Unit(benchmark::kMillisecond);

void BareSqliteFindAndPlace(benchmark::State &state)
{
    Yhteys y;
    // Every column of the table as text, LIKE the pattern, as the quick find asks.
    QStringList ehdot;
    {
        Database db = Database::open(kortisto().polku);
        for (const QString &kentta : db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names())
            ehdot << QStringLiteral("('' || \"%1\") LIKE ?1").arg(kentta);
    }
    const QByteArray haku = (QStringLiteral("SELECT rowid FROM Asiakkaat WHERE ") + ehdot.join(QStringLiteral(" OR "))
                             + QStringLiteral(" ORDER BY rowid LIMIT 1"))
                                .toUtf8();
    const QByteArray kuvio = (u'%' + kHaettava + u'%').toUtf8();
    sqlite3_stmt *loyda = nullptr;
    sqlite3_stmt *paikka = nullptr;
    for (auto _ : state) {
        sqlite3_prepare_v2(y.db, haku.constData(), -1, &loyda, nullptr);
        sqlite3_prepare_v2(y.db, "SELECT Count(*) FROM Asiakkaat WHERE rowid < ?", -1, &paikka, nullptr);
        sqlite3_bind_text(loyda, 1, kuvio.constData(), -1, SQLITE_STATIC);
        sqlite3_int64 rivi = 0;
        if (sqlite3_step(loyda) == SQLITE_ROW)
            rivi = sqlite3_column_int64(loyda, 0);
        sqlite3_bind_int64(paikka, 1, rivi);
        sqlite3_step(paikka);
        benchmark::DoNotOptimize(sqlite3_column_int64(paikka, 0));
        sqlite3_finalize(loyda);
        sqlite3_finalize(paikka);
    }
}
BENCHMARK(BareSqliteFindAndPlace)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
