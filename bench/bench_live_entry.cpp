// The live Enter of invoice entry: the real entry window, its product and customer windows open as
// the work phase opens them, over registers of 100,000 customer and 100,000 product cards. A
// customer number's Enter in the number box and a product number's Enter in the rows' number
// column, each through the window's own handlers with the events processed, against bare SQLite
// finding the same card through the index on its number and writing the same number of fields into
// widgets (the five address rows; the product's number, name, unit and sales price), events processed.
// Both registers are made as the program makes a new register (KoAstuote::LuoUusiTietokanta), so each
// has its index on the number (Numero, Tuotenumero) and both sides find the card through it; the run
// stops before timing when either index is missing.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_live_entry
//   build-bench/bench/bench_live_entry --benchmark_enable_random_interleaving=true
#include "support.h"

#include "app/frame/frmMDI.h"
#include "app/frame/program_end.h"
#include "app/frame/work_phases.h"
#include "company/company_settings.h"
#include "documents/saving/save_database.h"
#include "documents/screen/entry_document.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "foundation/session_globals.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "support/laskutus_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <cstdio>
#include <memory>

namespace {

constexpr int kKortit = 100000;
// Two cards far apart, Entered in turn, so that each Enter changes the customer or the product.
const std::array<QString, 2> kAsiakasnumerot{QString::number(1001 + 99990), QString::number(1001 + 50000)};
const std::array<QString, 2> kTuotenumerot{QString::number(200000 + 99990), QString::number(200000 + 50000)};

struct Yritys {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX")};
    QString kansio, kanta, asiakkaat, tuotteet;

    Yritys()
    {
        // The worker's name known, so that the time stamps ask nothing.
        const QString asetukset = dir.path() + QStringLiteral("/asetukset");
        QDir().mkpath(asetukset + QStringLiteral("/velmor-laskutus/divuveza"));
        QDir().mkpath(dir.path() + QStringLiteral("/koti"));
        qputenv("HOME", (dir.path() + QStringLiteral("/koti")).toUtf8());
        qputenv("XDG_CONFIG_HOME", asetukset.toUtf8());
        QFile nimi(asetukset + QStringLiteral("/velmor-laskutus/divuveza/ttnimi.oma"));
        nimi.open(QIODevice::WriteOnly);
        nimi.write("MV\r\n");
        nimi.close();
        VareZevYht2::resetGlobals();
        QmvAloitus::resetGlobals();
        VareZevYht2::setProgramFolder(dir.path());
        kansio = benchCompany(dir.path());
        kanta = kansio + QStringLiteral("kausi.qas");
        asiakkaat = kansio + QStringLiteral("asiakas.wak");
        tuotteet = kansio + QStringLiteral("tuote.wtk");
        LsLaskunSyotto::LuoSaveTietokanta(kanta);
        QmvAloitus::gLaskutustietokanta = kanta;
        LsPerustiedot::kirjoitaPerustiedot(kansio + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Yritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat},
                                            {QStringLiteral("TUOTTEET"), tuotteet},
                                            {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("EUR")}});
        benchRegisters(asiakkaat, tuotteet);
        QList<QVariantList> rivit;
        for (int i = 0; i < kKortit; ++i)
            rivit << QVariantList{QString::number(1001 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                                  QStringLiteral("Katu %1").arg(i % 500),
                                  i % 10 ? QStringLiteral("Tampere") : QStringLiteral("Oulu")};
        auto a = platform::dao::Database::open(asiakkaat);
        a.BeginTrans();
        a.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"), rivit);
        a.CommitTrans();
        a.Close();
        rivit.clear();
        for (int i = 0; i < kKortit; ++i)
            rivit << QVariantList{QString::number(200000 + i), QStringLiteral("Tuote %1").arg(i), QStringLiteral("kpl"),
                                  10.0 + i % 100};
        auto t = platform::dao::Database::open(tuotteet);
        t.BeginTrans();
        t.ExecuteEach(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Yksikkö, Myyntihinta) VALUES (?, ?, ?, ?)"),
                      rivit);
        t.CommitTrans();
    }

    frmLasku *avaa() const
    {
        QmvAloitus::gTyoHakemisto = kansio;
        QmvAloitus::gLaskutustietokanta = kanta;
        QmvAloitus::KaynnistaLaskunSyotto(kanta);
        QApplication::processEvents();
        frmLasku *w = frmLasku::loadedInstance();
        if (!w || !w->isVisible())
            std::abort();
        // Keys go to the focused control of the active window, as for a user.
        w->window()->activateWindow();
        QApplication::processEvents();
        return w;
    }
};

Yritys &yritys()
{
    static Yritys y;
    return y;
}

void painaEnter(QWidget *kohde)
{
    QKeyEvent alas(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(kohde, &alas);
    QKeyEvent ylos(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(kohde, &ylos);
    QApplication::processEvents();
}

// Ours: the number typed into the customer number box and Enter pressed in it.
QString asiakasEnter(frmLasku &w, const QString &numero)
{
    w.txtAsno->setFocus();
    w.txtAsno->setText(numero);
    painaEnter(w.txtAsno);
    return LsGlobaalit::UserDataLaskOs.GetUserData(0, 1).toString();
}

// Ours: the number typed into the first row's number cell and Enter pressed in its editor (the
// window's focused control, as the keys reach it).
QString tuoteEnter(frmLasku &w, const QString &numero)
{
    platform::forms::DataGrid *g = w.grdTuoterivit;
    g->setFocus();
    g->moveTo(0, 0);
    g->openEditor(numero);
    QWidget *editori = g->window()->focusWidget();
    painaEnter(editori ? editori : g);
    return g->Text(0, 2);  // the name
}

frmLasku &ikkuna()
{
    static frmLasku *w = yritys().avaa();
    return *w;
}

void LiveEnter_CustomerNumber(benchmark::State &state)
{
    frmLasku &w = ikkuna();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(asiakasEnter(w, kAsiakasnumerot[n++ % 2]));
}
BENCHMARK(LiveEnter_CustomerNumber)->Unit(benchmark::kMillisecond);

void LiveEnter_ProductNumber(benchmark::State &state)
{
    frmLasku &w = ikkuna();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tuoteEnter(w, kTuotenumerot[n++ % 2]));
}
BENCHMARK(LiveEnter_ProductNumber)->Unit(benchmark::kMillisecond);

// Bare: the register kept open, its look-up prepared once; the card found through the index on the
// number and its fields written into as many line edits, events processed.
struct Paljas {
    sqlite3 *db = nullptr;
    sqlite3_stmt *haku = nullptr;
    // Left to the end of the program: the application is gone before static objects.
    std::vector<QLineEdit *> kentat;
    std::vector<int> sarakkeet;
    size_t nimi = 0;  // the field whose text tells the card

    Paljas(const QString &polku, const char *sql, const QStringList &nimet, const QString &nimenKentta)
    {
        sqlite3_open_v2(polku.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        bare::addFiCollation(db);
        haku = bare::prepare(db, sql);
        for (int i = 0; i < sqlite3_column_count(haku); ++i)
            if (const QString kentta = QString::fromUtf8(sqlite3_column_name(haku, i)); nimet.contains(kentta)) {
                if (kentta == nimenKentta)
                    nimi = sarakkeet.size();
                sarakkeet.push_back(i);
            }
        for (size_t i = 0; i < sarakkeet.size(); ++i) {
            kentat.push_back(new QLineEdit);
            kentat.back()->show();
        }
    }
    ~Paljas()
    {
        sqlite3_finalize(haku);
        sqlite3_close(db);
    }
    QString enter(const QString &numero)
    {
        const QByteArray n = numero.toUtf8();
        sqlite3_bind_text(haku, 1, n.constData(), -1, SQLITE_TRANSIENT);
        QString ensimmainen;
        if (sqlite3_step(haku) == SQLITE_ROW) {
            for (size_t i = 0; i < sarakkeet.size(); ++i)
                kentat[i]->setText(QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(haku, sarakkeet[i]))));
            ensimmainen = kentat[nimi]->text();
        } else {
            bare::ok = false;
        }
        sqlite3_reset(haku);
        QApplication::processEvents();
        return ensimmainen;
    }
};

Paljas &paljasAsiakas()
{
    static Paljas p(yritys().asiakkaat, "SELECT * FROM Asiakkaat WHERE Numero = ?",
                    {QStringLiteral("Nimi"), QStringLiteral("Lisänimi"), QStringLiteral("Osoite"), QStringLiteral("Paikka"),
                     QStringLiteral("Puhelin")},
                    QStringLiteral("Nimi"));
    return p;
}

Paljas &paljasTuote()
{
    static Paljas p(yritys().tuotteet, "SELECT * FROM Tuotteet WHERE Tuotenumero = ?",
                    {QStringLiteral("Tuotenumero"), QStringLiteral("Nimike"), QStringLiteral("Yksikkö"),
                     QStringLiteral("Myyntihinta")},
                    QStringLiteral("Nimike"));
    return p;
}

void LiveEnter_CustomerNumber_BareSqlite(benchmark::State &state)
{
    Paljas &p = paljasAsiakas();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(p.enter(kAsiakasnumerot[n++ % 2]));
    if (!bare::ok)
        state.SkipWithError("kortti ei löytynyt");
}
BENCHMARK(LiveEnter_CustomerNumber_BareSqlite)->Unit(benchmark::kMillisecond);

void LiveEnter_ProductNumber_BareSqlite(benchmark::State &state)
{
    Paljas &p = paljasTuote();
    size_t n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(p.enter(kTuotenumerot[n++ % 2]));
    if (!bare::ok)
        state.SkipWithError("kortti ei löytynyt");
}
BENCHMARK(LiveEnter_ProductNumber_BareSqlite)->Unit(benchmark::kMillisecond);

// Both sides find the same cards: the name each shows.
bool samatKortit()
{
    {
        auto a = platform::dao::Database::open(yritys().asiakkaat, platform::dao::OpenMode::ReadOnly);
        auto t = platform::dao::Database::open(yritys().tuotteet, platform::dao::OpenMode::ReadOnly);
        if (KoAstuote::NumeroindeksiPuuttuu(a) || KoAstuote::TuotenumeroindeksiPuuttuu(t)) {
            std::printf("kortiston numeroindeksi puuttuu\n");
            return false;
        }
    }
    frmLasku &w = ikkuna();
    for (size_t i = 0; i < 2; ++i) {
        const QString asiakas = asiakasEnter(w, kAsiakasnumerot[i]), paljas = paljasAsiakas().enter(kAsiakasnumerot[i]);
        const QString tuote = tuoteEnter(w, kTuotenumerot[i]), paljasT = paljasTuote().enter(kTuotenumerot[i]);
        std::printf("asiakas %s: %s / %s; tuote %s: %s / %s\n", qPrintable(kAsiakasnumerot[i]), qPrintable(asiakas),
                    qPrintable(paljas), qPrintable(kTuotenumerot[i]), qPrintable(tuote), qPrintable(paljasT));
        if (asiakas.isEmpty() || asiakas != paljas || tuote.isEmpty() || tuote != paljasT || !bare::ok)
            return false;
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    // A dialog nobody answers fails the run instead of waiting.
    platform::forms::testhook::Scope koukku;
    return runBenchmarks(argc, argv, [] {
        QmvAloitus::setOhjelmanLopetus([] {});
        return samatKortit();
    });
}
