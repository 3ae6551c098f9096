// The restore's writer expanding one 4.3 MB compressed file of an old diskette backup, against the
// expansion library's own expansion of it into a file (its stdio writes); and the whole restore of
// a 4.3 MB database (staged, checked, swapped in). The setup checks that both expansions give the
// same bytes and counts the writer's writes.
//
//   cmake -S . -B build-bench -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_restore_writer
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bench_restore_writer
#include "support.h"

#include "app/backup_media.h"
#include "app/compressed_files.h"
#include "app/diskette_restore.h"
#include "foundation/dates.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <mspack.h>

namespace {

constexpr qint64 kPituus = 4300840;  // the size of the file of the slow restore

// The old compressor's format as it writes data it cannot shorten: a header, then literal runs of
// eight bytes to a control byte.
QByteArray pakattu(const QByteArray &data)
{
    QByteArray t("SZDD\x88\xF0\x27\x33", 8);
    t += 'A';
    t += 's';
    const quint32 pituus = quint32(data.size());
    for (int i = 0; i < 4; ++i)
        t += char((pituus >> (8 * i)) & 0xFF);
    t.reserve(t.size() + data.size() * 9 / 8 + 8);
    for (qsizetype i = 0; i < data.size(); i += 8) {
        const QByteArray pala = data.mid(i, 8);
        t += char(0xFF >> (8 - pala.size()));
        t += pala;
    }
    return t;
}

void kirjoita(const QString &polku, const QByteArray &tavut)
{
    QFile f(polku);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(tavut);
}

QByteArray lue(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Asetelma {
    QTemporaryDir kansio;
    QString lahde;        // the compressed file on the medium
    QString levyke;       // the medium
    QString yritys;       // the company folder
    QByteArray data;      // the expanded bytes
    QByteArray tietokanta;  // a 4.3 MB database of the program, as the medium's KAUD.QA_ holds it

    Asetelma()
    {
        platform::forms::testhook::setOnForTests(true);
        yritys = benchCompany(kansio.path());
        levyke = kansio.path() + QStringLiteral("/levyke/");
        QDir().mkpath(levyke);
        data.resize(kPituus);
        for (qint64 i = 0; i < kPituus; ++i)
            data[i] = char((i * 7919) >> 5);
        lahde = levyke + QStringLiteral("TESTI.OM_");
        kirjoita(lahde, pakattu(data));

        const QString tyo = kansio.path() + QStringLiteral("/tyo.qas");
        {
            auto db = platform::dao::Database::create(tyo);
            db.Execute(QStringLiteral("CREATE TABLE Laskuotsikot (Nimi TEXT(50), Kuva LONGBINARY)"));
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Nimi, Kuva) VALUES (?, ?)"),
                       {QStringLiteral("999"), data.left(kPituus - 40000)});
        }
        tietokanta = lue(tyo);
        QFile::remove(tyo);
        kirjoita(yritys + QStringLiteral("kaud.qas"), tietokanta);
        kirjoita(levyke + QStringLiteral("KAUD.QA_"), pakattu(tietokanta));
    }
};

Asetelma &asetelma()
{
    static Asetelma a;
    return a;
}

// The library's own expansion into a file.
bool kirjastonPurku(const QString &lahde, const QString &kohde)
{
    msszdd_decompressor *d = mspack_create_szdd_decompressor(nullptr);
    const int tulos = d->decompress(d, QFile::encodeName(lahde).constData(), QFile::encodeName(kohde).constData());
    mspack_destroy_szdd_decompressor(d);
    return tulos == MSPACK_ERR_OK;
}

bool kirjoittimenPurku(const QString &lahde, const QString &kohde)
{
    levykevarmuus::VarmistettuKirjoitus kirjoitus(kohde);
    return levykevarmuus::puraPakattu(lahde, kirjoitus).isEmpty() && kirjoitus.valmis();
}

void LibraryExpansion(benchmark::State &state)
{
    Asetelma &a = asetelma();
    const QString kohde = a.kansio.path() + QStringLiteral("/kirjasto.oma");
    for (auto _ : state) {
        if (!kirjastonPurku(a.lahde, kohde))
            state.SkipWithError("the library's expansion failed");
    }
    state.SetBytesProcessed(state.iterations() * kPituus);
}
BENCHMARK(LibraryExpansion)->Unit(benchmark::kMillisecond);

void RestoreWriterExpansion(benchmark::State &state)
{
    Asetelma &a = asetelma();
    const QString kohde = a.kansio.path() + QStringLiteral("/kirjoitin.oma");
    for (auto _ : state) {
        if (!kirjoittimenPurku(a.lahde, kohde))
            state.SkipWithError("the writer's expansion failed");
    }
    state.SetBytesProcessed(state.iterations() * kPituus);
}
BENCHMARK(RestoreWriterExpansion)->Unit(benchmark::kMillisecond);

// The whole restore of the medium's 4.3 MB database: claimed, staged, checked and swapped in.
void WholeRestore(benchmark::State &state)
{
    Asetelma &a = asetelma();
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString &nimi : QDir(a.yritys).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(a.yritys + nimi).removeRecursively();
        kirjoita(a.yritys + QStringLiteral("kaud.qas"), QByteArray("vanha"));
        state.ResumeTiming();
        levykevarmuus::Palautus palautus(a.yritys);
        palautus.varaa(QStringLiteral("Yritys"));
        if (!palautus.lavasta(levykevarmuus::palautettavat(a.levyke, {}), nullptr) || palautus.lavastettuja() != 2)
            state.SkipWithError("the staging failed");
        palautus.vaihda(VareZevYht2::nykyhetki().addSecs(state.iterations()));
    }
    state.SetBytesProcessed(state.iterations() * kPituus);
}
BENCHMARK(WholeRestore)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv, [] {
        Asetelma &a = asetelma();
        const QString kirjasto = a.kansio.path() + QStringLiteral("/tarkistus-kirjasto.oma");
        const QString kirjoitin = a.kansio.path() + QStringLiteral("/tarkistus-kirjoitin.oma");
        int kirjoituksia = 0;
        levykevarmuus::asetaKirjoitussauma([&](const QString &, qint64, qint64) {
            ++kirjoituksia;
            return 0;
        });
        const bool molemmat = kirjastonPurku(a.lahde, kirjasto) && kirjoittimenPurku(a.lahde, kirjoitin);
        levykevarmuus::asetaKirjoitussauma({});
        if (!molemmat || lue(kirjasto) != a.data || lue(kirjoitin) != a.data) {
            std::fprintf(stderr, "the two expansions do not agree\n");
            return false;
        }
        std::fprintf(stderr, "the writer wrote %d times for %lld bytes (at most %lld allowed)\n", kirjoituksia,
                     static_cast<long long>(kPituus), static_cast<long long>(kPituus / (64 * 1024) + 1));
        return kirjoituksia <= kPituus / (64 * 1024) + 1;
    });
}
