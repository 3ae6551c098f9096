// Opening invoice entry as the work phase starts it, until its window shows, with a customer
// register of 100,000 cards against the same company with a register of 10 cards; and the memory
// the opening takes with each: the growth of the resident set of a fresh process over its first
// opening (its peak included), printed before the timings.
//
//   cmake -S . -B build-bench -G Ninja -DVELMOR_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target bench_open_invoice_entry
//   build-bench/bench/bench_open_invoice_entry --benchmark_enable_random_interleaving=true
#include "support.h"

#include "app/frame/frmMDI.h"
#include "app/frame/program_end.h"
#include "app/frame/work_phases.h"
#include "company/company_settings.h"
#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/globals.h"
#include "documents/saving/save_database.h"
#include "invoice_entry/window/frmLasku.h"
#include "platform/dao/Database.h"
#include "platform/forms/testhook.h"
#include "registers/register_databases.h"
#include "registers/register_globals.h"
#include "support/laskutus_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSuuri = 100000;
constexpr int kPieni = 10;

// A company whose customer register holds n cards, with an empty invoicing database and product
// register; the worker's name known, so that the time stamps ask nothing.
// The data root, home and configuration folder of the run.
QTemporaryDir &kansio()
{
    static QTemporaryDir k;
    static const bool valmis = [] {
        const QString juuri = k.path() + QStringLiteral("/ohjelma");
        const QString koti = k.path() + QStringLiteral("/koti");
        const QString asetukset = k.path() + QStringLiteral("/asetukset");
        for (const QString &f : {juuri, koti, asetukset + QStringLiteral("/velmor-laskutus/divuveza")})
            QDir().mkpath(f);
        qputenv("HOME", koti.toUtf8());
        qputenv("XDG_CONFIG_HOME", asetukset.toUtf8());
        QFile nimi(asetukset + QStringLiteral("/velmor-laskutus/divuveza/ttnimi.oma"));
        nimi.open(QIODevice::WriteOnly);
        nimi.write("MV\r\n");
        VareZevYht2::resetGlobals();
        QmvAloitus::resetGlobals();
        VareZevYht2::setProgramFolder(juuri);
        VareZevYht2::gJuurenPolku = juuri + u'/';
        return true;
    }();
    (void)valmis;
    return k;
}

struct Yritys {
    explicit Yritys(int kortit)
    {
        yritys = kansio().path() + QStringLiteral("/ohjelma/Yritys%1/").arg(kortit);
        QDir().mkpath(yritys);
        QmvAloitus::gTyoHakemisto = yritys;
        QmvAloitus::gYrityksenNimi = QStringLiteral("Yritys Oy");
        tietokanta = yritys + QStringLiteral("kausi.qas");
        LsLaskunSyotto::LuoSaveTietokanta(tietokanta);
        QmvAloitus::gLaskutustietokanta = tietokanta;
        const QString asiakkaat = yritys + QStringLiteral("asiakas.wak");
        const QString tuotteet = yritys + QStringLiteral("tuote.wtk");
        LsPerustiedot::kirjoitaPerustiedot(yritys + QStringLiteral("perus.oma"),
                                           {{QStringLiteral("NIMI"), QStringLiteral("Yritys Oy")},
                                            {QStringLiteral("ASIAKKAAT"), asiakkaat},
                                            {QStringLiteral("TUOTTEET"), tuotteet},
                                            {QStringLiteral("RAHAYKSIKKÖ"), QStringLiteral("EUR")}});
        benchRegisters(asiakkaat, tuotteet);
        auto db = platform::dao::Database::open(asiakkaat);
        QList<QVariantList> rivit;
        for (int i = 0; i < kortit; ++i)
            rivit << QVariantList{QString::number(1001 + i), QStringLiteral("Asiakas %1 Oy").arg(i),
                                  QStringLiteral("Katu %1").arg(i % 500),
                                  i % 10 ? QStringLiteral("Tampere") : QStringLiteral("Oulu")};
        db.BeginTrans();
        db.ExecuteEach(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka) VALUES (?, ?, ?, ?)"), rivit);
        db.CommitTrans();
    }

    // Invoice entry opened until its window shows; the main window and its children closed again.
    void avaaJaSulje() const
    {
        avaa();
        sulje();
    }
    void avaa() const
    {
        QmvAloitus::gTyoHakemisto = yritys;
        QmvAloitus::gLaskutustietokanta = tietokanta;
        QmvAloitus::KaynnistaLaskunSyotto(tietokanta);
        QApplication::processEvents();
        if (!frmLasku::loadedInstance() || !frmLasku::loadedInstance()->isVisible())
            std::abort();
    }
    static void sulje()
    {
        QmvAloitus::gVaihtoKaynnissa = true;
        QmvAloitus::gVarmuusTarjottava = false;
        frmMDI::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString yritys, tietokanta;
};

Yritys &yritys(int kortit)
{
    static std::optional<Yritys> suuri, pieni;
    std::optional<Yritys> &y = kortit == kSuuri ? suuri : pieni;
    if (!y)
        y.emplace(kortit);
    return *y;
}

void OpenInvoiceEntry(benchmark::State &state)
{
    const Yritys &y = yritys(int(state.range(0)));
    for (auto _ : state)
        y.avaaJaSulje();
}
BENCHMARK(OpenInvoiceEntry)->Arg(kPieni)->Arg(kSuuri)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in kB.
long statusKb(const char *kentta)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &rivi : f.readAll().split('\n'))
        if (rivi.startsWith(kentta))
            return rivi.mid(int(qstrlen(kentta))).trimmed().split(' ').first().toLong();
    return -1;
}

// The growth of the resident set over the first opening of a child process, peak and after (kB).
void muisti(int kortit)
{
    Yritys &y = yritys(kortit);
    std::fflush(stdout);
    const pid_t lapsi = fork();
    if (lapsi == 0) {
        QFile nollaa(QStringLiteral("/proc/self/clear_refs"));
        if (nollaa.open(QIODevice::WriteOnly))
            nollaa.write("5");  // the peak back to the present
        nollaa.close();
        const long ennen = statusKb("VmRSS:");
        y.avaa();
        std::printf("muisti %d korttia: huippu +%ld kB, avattuna +%ld kB\n", kortit, statusKb("VmHWM:") - ennen,
                    statusKb("VmRSS:") - ennen);
        std::fflush(stdout);
        _exit(0);
    }
    int tila = 0;
    waitpid(lapsi, &tila, 0);
}

}  // namespace

int main(int argc, char **argv)
{
    // A dialog nobody answers fails the run instead of waiting.
    platform::forms::testhook::Scope koukku;
    return runBenchmarks(argc, argv, [] {
        // Closing the main window between openings does not end the program.
        QmvAloitus::setOhjelmanLopetus([] {});
        // The two companies made before anything is measured, so that both children start alike.
        yritys(kPieni);
        yritys(kSuuri);
        muisti(kPieni);
        muisti(kSuuri);
        return true;
    });
}
