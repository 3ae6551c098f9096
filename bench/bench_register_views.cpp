// The register's row view over 100,000 customer cards: the register taken into use until the row
// view shows its first screen and its caption (painted under the shown main window), against bare
// SQLite opening the file, counting the rows and reading 50; and the quick find of a text that only
// card 99,990 holds, against bare SQLite finding its row id and place by LIKE over the same columns.
// Bare SQLite's answers are checked first. The rows the layer read are counted. The row view's target
// is read from WhatTheRegisterSizeAddsToOpening: what the register's size adds to opening (at most 3 x
// bare SQLite reading the same rows) and the windows' own creation at 100 cards (at most 60 ms).
#include "support.h"

#include "app/frame/frmMDI.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"
#include "platform/dao/WorkCounters.h"
#include "platform/forms/DataGrid.h"
#include "registers/frmRivitila.h"
#include "registers/register_databases.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

using namespace platform::dao;

namespace {

constexpr int kKortit = 100000;
const QString kHaettava = QStringLiteral("Asiakas 99989 Oy");  // card 99,990

struct Kortisto {
    QTemporaryDir kansio;
    QString polku;
    explicit Kortisto(int kortteja)
    {
        polku = kansio.path() + QStringLiteral("/asiakas.wak");
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::LuoUusiTietokanta(polku);
        Database db = Database::open(polku);
        db.BeginTrans();
        for (int i = 0; i < kortteja; ++i)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"),
                       {QString::number(1001 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                        QStringLiteral("Katu %1").arg(i % 500), i % 10 ? QStringLiteral("Tampere") : QStringLiteral("Oulu")});
        db.CommitTrans();
    }
    // This register is the one the next call takes into use.
    void kayttoon() const
    {
        QmvAloitus::gTyoHakemisto = kansio.path() + u'/';
        QmvAloitus::gTyoVaihe = QStringLiteral("ak");
        KoAstuote::gKortistonLaji = QStringLiteral("asiakas");
        KoAstuote::AsetaSanat();
        KoAstuote::gKortistonTietokanta = polku;
        KoAstuote::gKortistonTaulu = QStringLiteral("Asiakkaat");
    }
};

// The register of 100,000 cards, or of a hundred: the same windows over a small register show
// what opening costs apart from the register's size.
Kortisto &kortisto(int kortteja = kKortit)
{
    static Kortisto suuri(kKortit);
    if (kortteja == kKortit)
        return suuri;
    static Kortisto pieni(100);
    return pieni;
}

void OpenRegisterToFirstScreen(benchmark::State &state)
{
    kortisto(int(state.range(0))).kayttoon();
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
BENCHMARK(OpenRegisterToFirstScreen)->Arg(kKortit)->Arg(100)->Unit(benchmark::kMillisecond);

void QuickFindOfCard99990(benchmark::State &state)
{
    kortisto().kayttoon();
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
    Yhteys()
    {
        if (sqlite3_open_v2(kortisto().polku.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            bare::ok = false;
        bare::addFiCollation(db);
    }
    ~Yhteys() { sqlite3_close(db); }
};

struct MaaraJaRivit {
    qint64 maara = -1;
    int rivit = 0;
};

// Opening the file, counting its rows and reading the first 50, every column of each.
MaaraJaRivit laskeJaLue50()
{
    Yhteys y;
    sqlite3_stmt *maara = bare::prepare(y.db, "SELECT Count(*) FROM Asiakkaat");
    sqlite3_stmt *rivit = bare::prepare(y.db, "SELECT rowid, * FROM Asiakkaat ORDER BY rowid LIMIT 50");
    MaaraJaRivit tulos;
    if (sqlite3_step(maara) == SQLITE_ROW)
        tulos.maara = sqlite3_column_int64(maara, 0);
    for (int rc = sqlite3_step(rivit); rc == SQLITE_ROW; rc = sqlite3_step(rivit)) {
        for (int c = 0; c < sqlite3_column_count(rivit); ++c)
            benchmark::DoNotOptimize(sqlite3_column_type(rivit, c) == SQLITE_TEXT ? sqlite3_column_bytes(rivit, c)
                                                                                  : sqlite3_column_int64(rivit, c));
        ++tulos.rivit;
    }
    sqlite3_finalize(maara);
    sqlite3_finalize(rivit);
    return tulos;
}

void BareSqliteCountAndFifty(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(laskeJaLue50());
}
BENCHMARK(BareSqliteCountAndFifty)->Unit(benchmark::kMillisecond);

// One opening of the register taken into use until its first screen is painted, in milliseconds;
// the windows closed again outside the time.
double avaaMs(int kortteja)
{
    kortisto(kortteja).kayttoon();
    QElapsedTimer kello;
    kello.start();
    KoTiedosto::OtaKortistoKayttoon(false);
    QApplication::processEvents();
    frmRivitila *w = frmRivitila::ladattu();
    if (!w || !w->isVisible())
        std::abort();
    benchmark::DoNotOptimize(w->grdRivitila->Text(0, 0));
    const double ms = double(kello.nsecsElapsed()) / 1e6;
    KoTiedosto::KoPoistaLapsiIkkunat();
    KoAstuote::gKortistonTietueet.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// The two figures of the row view's target: what the register's size adds to opening (opening at
// 100,000 cards minus opening at 100 cards, the iteration's time; at most 3 x bare SQLite reading the
// same rows, counter "suhdeBareen"), and the three windows' own creation at 100 cards (counter
// "ikkunat100ms"; at most 60 ms).
void WhatTheRegisterSizeAddsToOpening(benchmark::State &state)
{
    frmMDI::instance().show();
    QApplication::processEvents();
    avaaMs(kKortit);  // the files in the page cache, the views' first-use costs paid
    avaaMs(100);
    double lisaa = 0, pieni = 0, bare = 0;
    int kierroksia = 0;
    for (auto _ : state) {
        const double suuri = avaaMs(kKortit);
        const double pienen = avaaMs(100);
        QElapsedTimer kello;
        kello.start();
        benchmark::DoNotOptimize(laskeJaLue50());
        const double bareMs = double(kello.nsecsElapsed()) / 1e6;
        state.SetIterationTime((suuri - pienen) / 1000.0);
        lisaa += suuri - pienen;
        pieni += pienen;
        bare += bareMs;
        ++kierroksia;
    }
    if (kierroksia > 0) {
        state.counters["kokoLisaaMs"] = lisaa / kierroksia;
        state.counters["bareMs"] = bare / kierroksia;
        state.counters["suhdeBareen"] = bare > 0 ? lisaa / bare : 0;
        state.counters["ikkunat100ms"] = pieni / kierroksia;
    }
}
BENCHMARK(WhatTheRegisterSizeAddsToOpening)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

struct RiviJaPaikka {
    qint64 rivi = 0;
    qint64 paikka = -1;
};

// The first row holding the text in any column (every column as text, LIKE the pattern, as the
// quick find asks), and the count of rows before it.
class Haku {
public:
    Haku()
    {
        QStringList ehdot;
        Database db = Database::open(kortisto().polku);
        for (const QString &kentta : db.TableDefs[QStringLiteral("Asiakkaat")].Fields.Names())
            ehdot << QStringLiteral("('' || \"%1\") LIKE ?1").arg(kentta);
        m_haku = (QStringLiteral("SELECT rowid FROM Asiakkaat WHERE ") + ehdot.join(QStringLiteral(" OR "))
                  + QStringLiteral(" ORDER BY rowid LIMIT 1"))
                     .toUtf8();
        m_kuvio = (u'%' + kHaettava + u'%').toUtf8();
    }
    RiviJaPaikka etsi() const
    {
        sqlite3_stmt *loyda = bare::prepare(y.db, m_haku.constData());
        sqlite3_stmt *paikka = bare::prepare(y.db, "SELECT Count(*) FROM Asiakkaat WHERE rowid < ?");
        sqlite3_bind_text(loyda, 1, m_kuvio.constData(), -1, SQLITE_STATIC);
        RiviJaPaikka tulos;
        if (sqlite3_step(loyda) == SQLITE_ROW)
            tulos.rivi = sqlite3_column_int64(loyda, 0);
        sqlite3_bind_int64(paikka, 1, tulos.rivi);
        if (sqlite3_step(paikka) == SQLITE_ROW)
            tulos.paikka = sqlite3_column_int64(paikka, 0);
        sqlite3_finalize(loyda);
        sqlite3_finalize(paikka);
        return tulos;
    }

private:
    Yhteys y;
    QByteArray m_haku, m_kuvio;
};

void BareSqliteFindAndPlace(benchmark::State &state)
{
    const Haku haku;
    for (auto _ : state)
        benchmark::DoNotOptimize(haku.etsi());
}
BENCHMARK(BareSqliteFindAndPlace)->Unit(benchmark::kMillisecond);

// Bare SQLite's answers are checked before anything is measured: the count, 50 rows, and card
// 99,990 (row id 99,990) with 99,989 rows before it.
bool bareVastaa()
{
    const MaaraJaRivit luettu = laskeJaLue50();
    const RiviJaPaikka loydetty = Haku().etsi();
    if (bare::ok && luettu.maara == kKortit && luettu.rivit == 50 && loydetty.rivi == 99990 && loydetty.paikka == 99989)
        return true;
    std::fprintf(stderr, "bare SQLite: count %lld, rows %d, found row %lld at %lld\n", luettu.maara, luettu.rivit,
                 loydetty.rivi, loydetty.paikka);
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, bareVastaa);
}
