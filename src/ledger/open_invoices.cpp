/*
 * Rebuilds the work file behind the open-invoices window and replaces the window itself.
 * UudistaNakyvatTiedot does this after a change and then runs the callback that another view has
 * registered under its name. The callbacks sit in one map shared by the whole program, filled and
 * cleared through asetaNakymanUudistus.
 */
#include "ledger/open_invoices.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "ledger/frmAvoimetLaskut.h"
#include "company/ledger_globals.h"
#include "ledger/ledger_views.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/screen.h"

#include <QLabel>
#include <QMap>
#include <QMdiSubWindow>

namespace RsNayta {

namespace {

const QString kNaytaModuuli = QStringLiteral("RsNayta");
const QString kAvoimetTaulu = QStringLiteral("Avoimet laskut");

QMap<QString, std::function<void()>> &uudistukset()
{
    static QMap<QString, std::function<void()>> u;
    return u;
}

}  // namespace

void suljeIkkuna(QWidget *ikkuna)
{
    if (!ikkuna)
        return;
    if (auto *kehys = qobject_cast<QMdiSubWindow *>(ikkuna->parentWidget()))
        kehys->close();
    else
        ikkuna->close();
}

void NaytaAvoimetLaskut()
{
    int vaihe = 0;
    VareZevYht2::trap({330, kNaytaModuuli, QStringLiteral("NaytaAvoimetLaskut:rivi ")}, {}, [&](VareZevYht2::Paikka &p) {
        Tiimalasi tiimalasi;
        const auto askel = [&](int n) {
            // The step goes into the routine name as the work proceeds, so a failure while the
            // rows are copied is reported as "NaytaAvoimetLaskut:rivi 4".
            vaihe = n;
            p.routine = QStringLiteral("NaytaAvoimetLaskut:rivi ") + QString::number(vaihe);
        };
        askel(1);
        const Nakymaasetukset asetukset = lueNakymaasetukset();
        const QString polku = nakymatiedosto(QStringLiteral("rsavdb.tmp"));
        askel(2);
        if (frmAvoimetLaskut *vanha = frmAvoimetLaskut::ladattu()) {
            // The old window reads the same work file and may not be destroyed the moment it
            // closes, so its data control is closed first.
            vanha->datAvoimetLaskut.sulje();
            suljeIkkuna(vanha);
        }
        askel(3);
        QString jarjestys;
        QStringList summat;
        {
            // The inner block ends this connection before the new window opens the file.
            platform::dao::Database kanta = luoNakymakanta(polku, kAvoimetTaulu, kAvoimetSarakkeet, true);
            askel(4);
            taytaAvoimet(kanta, RsYleiset::gReskontranTietokanta, asetukset, nollasummaisetAvoimiin());
            askel(5);
            jarjestys = kaytettavaJarjestys(kanta, kAvoimetTaulu, avointenJarjestys());
            summat = nakymanSummat(kanta, kAvoimetTaulu, {QStringLiteral("[zLaskutettu mk]"), QStringLiteral("[zAvoinna mk]")});
        }
        askel(6);
        auto *ikkuna = new frmAvoimetLaskut;
        try {
            ikkuna->naytaNakyma(polku, jarjestys, summat);
        } catch (...) {
            // A window that was never closed is not freed by WA_DeleteOnClose, so it is deleted
            // here.
            delete ikkuna;
            throw;
        }
    });
}

void UudistaNakyvatTiedot(const QString &ikkuna)
{
    VareZevYht2::trap({335, kNaytaModuuli, QStringLiteral("UudistaNakyvatTiedot")}, {}, [&] {
        Tiimalasi tiimalasi;
        NaytaAvoimetLaskut();
        // value() copies the callback, so it may replace or remove its own entry while it runs; an
        // unknown name gives an empty function.
        if (const auto uudistus = uudistukset().value(ikkuna))
            uudistus();
        suljeIkkuna(Kehys::paaikkunanLapsi(QStringLiteral("frmAvoimetPerPvm")));
    });
}

void asetaNakymanUudistus(const QString &ikkuna, std::function<void()> uudistus)
{
    // The map outlives the windows, so a callback that captures one has to be removed before that
    // window goes.
    if (uudistus)
        uudistukset().insert(ikkuna, std::move(uudistus));
    else
        uudistukset().remove(ikkuna);
}

}  // namespace RsNayta
