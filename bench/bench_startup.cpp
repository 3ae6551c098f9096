// Start-up to a filled company list: the list window opened on a data root of 1 or 500 companies
// (each folder with its perus.oma and a few other files, none with muunnett.oma), and the drawing
// of the filled list alone. Reading the companies should cost little beside the fixed work and the
// drawing: list(500) / (list(1) + drawing(500)) is the figure to watch.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_startup
#include "support.h"

#include "app/frmYritykset.h"
#include "company/globals.h"
#include "support/laskutus_support.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "platform/forms/DataGrid.h"
#include "platform/text/codepages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BM_CompanyList)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyListDrawingOnly)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
