#include "registers/register_engine.h"

#include "company/frame.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "platform/dao/Database.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "platform/shell/casepaths.h"
#include "registers/frmAvaaTaulu.h"
#include "registers/frmRajattu.h"
#include "registers/frmRajausSQL.h"
#include "registers/frmRivitila.h"
#include "registers/frmSelaustila.h"
#include "registers/register_globals.h"
#include "registers/register_tools.h"
#include "registers/register_window_menus.h"

#include <QListWidget>
#include <QMdiSubWindow>

namespace KoTiedosto {

namespace {

// A database held by another workstation (the busy timeout ran out).
constexpr int TiedostoLukittu = 3260;

// The views close with the register or the main window, not from their own close box.
void lukitseSulkeminen(QMdiSubWindow *kehys)
{
    if (kehys)
        kehys->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowMinMaxButtonsHint);
}

}  // namespace

QStringList avattavatTaulut(const QString &tietokanta, bool ohitaKaikkiZz)
{
    auto db = platform::dao::Database::open(tietokanta);
    QStringList taulut;
    bool rajattu = false;
    for (const QString &nimi : db.TableDefs.Names()) {
        if (nimi == QLatin1String("zzRajattu")) {
            rajattu = true;
            continue;
        }
        if (nimi.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            continue;
        if (ohitaKaikkiZz && nimi.startsWith(QLatin1String("zz"), Qt::CaseInsensitive))
            continue;
        taulut.append(nimi);
    }
    if (rajattu)
        db.TableDefs.Delete(QStringLiteral("zzRajattu"));
    db.Close();
    return taulut;
}

void OtaKortistoKayttoon(bool dynasetValmis)
{
    using namespace KoAstuote;
    VareZevYht2::trap({5102, QStringLiteral("KoTiedosto"), QStringLiteral("OtaKortistoKayttoon")}, {}, [&] {
        try {
            auto db = platform::dao::Database::open(gKortistonTietokanta);
            // The subset lives in this copy's work database; an old file's own zzRajattu goes
            // (skipped while another workstation holds the file). Dropped first, so that the
            // register's columns are described once, under the schema that stays.
            VareZevYht2::passOver({TiedostoLukittu}, [&] {
                if (db.TableDefs.Names().contains(QStringLiteral("zzRajattu")))
                    db.TableDefs.Delete(QStringLiteral("zzRajattu"));
            });
            if (!dynasetValmis) {
                // Only the first rows are read; the views read on as they are scrolled.
                auto rivit = db.OpenRecordset(gKortistonTaulu, platform::dao::dbOpenDynaset);
                if (!(rivit.Bof() && rivit.Eof()))
                    rivit.MoveFirst();
                gKortistonTietueet = rivit;
            }
            teeRajattuUudelleen(db);
            // The stored conditions' dialog belongs to the register it was loaded for.
            frmRajausSQL::poista();
            NaytaLapsiIkkunat();
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

void NaytaLapsiIkkunat()
{
    VareZevYht2::trap({5103, QStringLiteral("KoTiedosto"), QStringLiteral("NaytaLapsiIkkunat")}, {}, [&] {
        // The three windows ask for the same appearance and layout files, most of them missing:
        // each is looked for once, and a folder is listed once (nothing is written meanwhile).
        const platform::shell::LookupScope kerranKukin;
        const platform::shell::ListingScope yksiListaus;
        lukitseSulkeminen(Kehys::naytaLapsi(new frmRajattu));
        lukitseSulkeminen(Kehys::naytaLapsi(new frmSelaustila));
        auto *rivitila = new frmRivitila;
        lukitseSulkeminen(Kehys::naytaLapsi(rivitila));
        Kehys::laitaLapsetAllekkain(rivitila);
    });
}

void AvaaKortisto()
{
    using namespace KoAstuote;
    VareZevYht2::trap({5104, QStringLiteral("KoTiedosto"), QStringLiteral("AvaaKortisto")}, {}, [&] {
        try {
            platform::forms::CommonDialog &cd = Kehys::paaikkunanTiedostodialogi();
            cd.InitDir = VareZevYht2::gJuurenPolku;
            cd.FileName.clear();
            cd.DefaultExt.clear();
            cd.DialogTitle = QStringLiteral("Avaa ") + gKortistoSana + QStringLiteral("kortisto");
            cd.Filter = gKortistoSana + QStringLiteral("kortisto (*.") + gKortistonTiedostopaate + QStringLiteral(")|*.")
                        + gKortistonTiedostopaate + QStringLiteral("||");
            cd.Flags = platform::forms::cdlOFNFileMustExist | platform::forms::cdlOFNHideReadOnly;
            cd.CancelError = false;
            if (!cd.ShowOpen() || cd.FileName.isEmpty())
                return;
            platform::forms::setMousePointer(platform::forms::vbHourglass);
            gKortistonTietokanta = cd.FileName;
            frmAvaaTaulu &valinta = frmAvaaTaulu::instance();
            valinta.lstTaulut->clear();
            const QStringList taulut = avattavatTaulut(gKortistonTietokanta, false);
            for (const QString &t : taulut) {
                valinta.lstTaulut->addItem(t);
                if (t == gKortistonOletustaulu)
                    valinta.lstTaulut->setCurrentRow(valinta.lstTaulut->count() - 1);
            }
            platform::forms::setMousePointer(platform::forms::vbDefault);
            if (taulut.isEmpty()) {
                platform::forms::MsgBox(QStringLiteral("En voi avata. Tietokannassa ei tauluja."), platform::forms::vbInformation);
                gKortistonTietokanta.clear();
                return;
            }
            if (valinta.lstTaulut->currentRow() < 0)
                valinta.lstTaulut->setCurrentRow(0);
            platform::forms::showModal(valinta);
        } catch (...) {
            platform::forms::setMousePointer(platform::forms::vbDefault);
            throw;
        }
    });
}

}  // namespace KoTiedosto
