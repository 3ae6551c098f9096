// The Finvoice viewer's listing of a batch of 5,000 invoices the writer wrote (framed 3.0
// messages): the file read and its entries built, against a bare read of the same file walking
// its lines. The batch is written once, before anything is measured.
#include "support.h"

#include "einvoice_viewer/finvoice_batch.h"
#include "einvoice_viewer/written_batch.h"
#include "platform/forms/testhook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kLaskuja = 5000;

std::unique_ptr<QTemporaryDir> gKansio;
QString gEra;

bool kirjoitaEra()
{
    gKansio = std::make_unique<QTemporaryDir>(QDir::currentPath() + QStringLiteral("/velmor-bench-XXXXXX"));
    gEra = kirjoitettuEra::kirjoita(benchCompany(gKansio->path()), kLaskuja);
    QByteArray tavut;
    if (gEra.isEmpty() || !FinvoiceKatselu::finv_LueEra(gEra, tavut)) {
        std::fprintf(stderr, "Finvoice-erää ei kirjoitettu\n");
        return false;
    }
    const QList<FinvoiceKatselu::Laskumerkinta> merkinnat = FinvoiceKatselu::finv_ListaaLaskut(tavut);
    if (merkinnat.size() != kLaskuja || merkinnat.last().monesko != kLaskuja) {
        std::fprintf(stderr, "erästä listattiin %d laskua\n", int(merkinnat.size()));
        return false;
    }
    std::printf("erä: %s, %lld tavua\n", qPrintable(gEra), static_cast<long long>(tavut.size()));
    return true;
}

void BM_FinvoiceListing_List(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray tavut;
        FinvoiceKatselu::finv_LueEra(gEra, tavut);
        const QList<FinvoiceKatselu::Laskumerkinta> merkinnat = FinvoiceKatselu::finv_ListaaLaskut(tavut);
        benchmark::DoNotOptimize(merkinnat.constData());
        if (merkinnat.size() != kLaskuja)
            state.SkipWithError("väärä määrä laskuja");
    }
}

// The file read whole and its lines walked: each line's start and length, as any line reader
// must find them.
void BM_FinvoiceListing_BareRead(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(gEra);
        f.open(QIODevice::ReadOnly);
        const QByteArray tavut = f.readAll();
        const char *p = tavut.constData();
        const char *loppu = p + tavut.size();
        qsizetype rivit = 0, pituudet = 0;
        while (p < loppu) {
            const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(loppu - p)));
            const char *rivinLoppu = lf ? lf : loppu;
            pituudet += rivinLoppu - p - (rivinLoppu > p && rivinLoppu[-1] == '\r' ? 1 : 0);
            ++rivit;
            p = rivinLoppu + 1;
        }
        benchmark::DoNotOptimize(rivit);
        benchmark::DoNotOptimize(pituudet);
    }
}

}  // namespace

BENCHMARK(BM_FinvoiceListing_List)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinvoiceListing_BareRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    platform::forms::testhook::setOnForTests(true);  // a question would fail loudly, never wait
    return runBenchmarks(argc, argv, kirjoitaEra);
}
