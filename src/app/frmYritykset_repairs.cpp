// The company list's commands that rebuild, compact and repair a database, and the data check.
#include "app/frmYritykset.h"

#include "app/company_list.h"
#include "app/data_check.h"
#include "app/euro_copy.h"
#include "app/database_repairs.h"
#include "app/frmKorjataanTunnisteita.h"
#include "foundation/files.h"
#include "foundation/error_reporter.h"
#include "foundation/globals.h"
#include "documents/saving/document_id_repair.h"
#include "documents/saving/invoicing_databases.h"
#include "platform/core/VbError.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

const QString kModuuli = QStringLiteral("frmYritykset");
// The filter text is pairs of description and pattern split by "|", closed by "||"; one with
// several patterns splits them by ";".
const QString kLaskutustietokannat = QStringLiteral("Laskutustietokannat (*.qas)|*.qas||");
const QString kKaikkiTietokannat =
    QStringLiteral("Tietokannat (*.qas;*.wak;*.wtk)|*.qas;*.wak;*.wtk|Kaikki tiedostot (*.*)|*.*||");

}  // namespace

// Returns the chosen path, or an empty string when the user cancels, so a caller must test for
// empty before it touches a database. An empty suodatin means the plain *.qas filter. Errors other
// than a cancel pass on to the trap around the caller.
QString frmYritykset::kysyLaskutustietokanta(const QString &otsikko, const QString &suodatin)
{
    using namespace platform::forms;
    CommonDialog1->InitDir = VareZevYht2::gJuurenPolku;
    // The dialog object is shared by the commands of this window, so the name left by an earlier
    // choice is cleared and the other properties are set again for each question.
    CommonDialog1->FileName.clear();
    CommonDialog1->DefaultExt = QStringLiteral("qas");
    CommonDialog1->DialogTitle = otsikko;
    CommonDialog1->Filter = suodatin.isEmpty() ? kLaskutustietokannat : suodatin;
    CommonDialog1->Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    // Makes a cancel arrive as a VbError with the number DialogCancelled; the catch below depends
    // on it.
    CommonDialog1->CancelError = true;
    try {
        CommonDialog1->ShowOpen();
    } catch (const platform::VbError &e) {
        if (e.number() != platform::err::DialogCancelled)
            throw;
        return {};
    }
    return CommonDialog1->FileName;
}

// Enables the euro copy only for a company still kept in marks: the currency must be "mk", with
// case and outer blanks ignored, and the company must not be marked converted. " MK " passes,
// "EURO" does not, and with no folder selected the command is disabled.
void frmYritykset::paivitaEurokopio()
{
    // A null pointer means that kytkeKorjaukset has not made the action, so there is nothing to
    // update.
    if (!mnuKopioiEuroiksi)
        return;
    const QString hakemisto = valittuHakemisto();
    bool markoissa = false;
    if (!hakemisto.isEmpty()) {
        const yritysluettelo::Yritys y = yritysluettelo::lueYritys(hakemisto);
        markoissa = y.rahayksikko.trimmed().compare(QLatin1String("mk"), Qt::CaseInsensitive) == 0 && !y.muunnettu;
    }
    mnuKopioiEuroiksi->setEnabled(markoissa);
}

// Connects the repair menu's commands to their work. Each handler that asks for a database does so
// inside trap, so that errors from the dialog and from the repair end up in the same place, and it
// leaves without changes when the path comes back empty.
void frmYritykset::kytkeKorjaukset()
{
    using VareZevYht2::trap;
    mnuKopioiEuroiksi = mnuPaaKorjaa->addAction(QStringLiteral("Kopioi laskutusaineisto euroiksi..."));
    mnuKopioiEuroiksi->setObjectName(QStringLiteral("mnuKopioiEuroiksi"));
    connect(mnuPaaKorjaa, &QMenu::aboutToShow, this, [this] { paivitaEurokopio(); });
    connect(mnuKopioiEuroiksi, &QAction::triggered, this, [this] {
        // Triggering an action does not need the menu to open first, so the aboutToShow refresh
        // may not have run for the present selection. The state is worked out again and a disabled
        // command stops here.
        paivitaEurokopio();
        if (!mnuKopioiEuroiksi->isEnabled())
            return;
        // Kept outside the trap and false from the start, so an exception during copying leaves it
        // false and the list is shown again only after a copy that reported success.
        bool kopioitu = false;
        trap({4006, QStringLiteral("qaeuroix.bas"), QStringLiteral("KopioiEuroiksi")}, {}, [&] {
            // The selected folder is passed on with a slash added, while lueYritys above takes it
            // without one.
            kopioitu = Module2::KopioiEuroiksiKysyen(this, valittuHakemisto() + u'/', valittuNimi());
        });
        if (kopioitu)
            QmvGlobaalit::NaytaYritysluetteloUudelleen();
    });
    paivitaEurokopio();
    connect(mnuPelastaTietokanta, &QAction::triggered, this, [this] {
        // The dialog is lent to LsTiedosto for this one rescue and withdrawn afterwards, so that
        // the module does not keep a pointer to this window's dialog.
        LsTiedosto::setTiedostodialogi(CommonDialog1);
        LsTiedosto::PelastaTietokanta();
        LsTiedosto::setTiedostodialogi(nullptr);
    });
    connect(mnuTaydennaLaskuntunnisteet, &QAction::triggered, this, [this] {
        trap({4088, kModuuli, QStringLiteral("mnuTaydennaLaskuntunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Täydennä laskuntunnisteet"));
            if (!polku.isEmpty())
                LsTiedosto::TaydennaLaskuntunnisteet(polku);
        });
    });
    connect(mnuNumeroiReskontratunnisteet, &QAction::triggered, this, [this] {
        trap({4988, kModuuli, QStringLiteral("mnuNumeroiReskontratunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Uudelleennumeroi reskontratunnisteet"));
            if (!polku.isEmpty())
                LsTiedosto::NumeroiReskontratunnisteet(polku);
        });
    });
    connect(mnuTiedostoKorjaaTunnisteet, &QAction::triggered, this, [this] {
        trap({4088, kModuuli, QStringLiteral("mnuTiedostoKorjaaTunnisteet_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Korjaa tunnisteet"));
            if (polku.isEmpty())
                return;
            using namespace platform::forms;
            frmKorjataanTunnisteita odota(this);
            odota.show();
            // The wait window is not modal and the repair runs in this same handler, so events
            // must be processed here for the window to be painted before the work begins.
            DoEvents();
            setMousePointer(vbHourglass);
            LsTiedosto::KorjauksenEdistyminen edistyminen;
            // Both callbacks hold odota by reference, so they may be called only while this
            // handler is running. Each one processes events after its change; otherwise the new
            // text would not show until the repair is over.
            edistyminen.vaihe = [&odota](const QString &teksti) {
                odota.Label1->setText(teksti);
                DoEvents();
            };
            edistyminen.laskuri = [&odota](int rivit) {
                odota.lblLaskuri->setText(QString::number(rivit));
                DoEvents();
            };
            LsTiedosto::KorjaaTunnisteet(polku, edistyminen);
            setMousePointer(vbDefault);
            odota.close();
        });
    });
    kytkeTietokantakorjaukset();
}

void frmYritykset::kytkeTietokantakorjaukset()
{
    using VareZevYht2::trap;
    using namespace platform::forms;
    // The wider filter also offers *.wak and *.wtk files, since compacting is not limited to
    // invoicing databases.
    connect(mnuTiedostoTiivista, &QAction::triggered, this, [this] {
        trap({31, kModuuli, QStringLiteral("mnuTiedostoTiivista_Click")}, {}, [&] {
            const QString polku =
                kysyLaskutustietokanta(QStringLiteral("Anna korjattavan/tiivistettävän tietokannan nimi"), kKaikkiTietokannat);
            if (polku.isEmpty())
                return;
            tietokantakorjaus::Tiivistys tulos;
            QString syy;
            {
                // The inner block ends the hourglass before a message box can open, which is why
                // tulos and syy are declared outside it. A result of Tehty gives no message; any
                // other is explained from the result and the reason together.
                HourGlass odota;
                tulos = tietokantakorjaus::KorjaaJaTiivista(polku, &syy);
            }
            if (tulos != tietokantakorjaus::Tiivistys::Tehty)
                MsgBox(tietokantakorjaus::tiivistysEiOnnistunut(tulos, syy), vbExclamation);
        });
    });
    connect(mnuAsnotRsMuk, &QAction::triggered, this, [this] {
        trap({0, kModuuli, QStringLiteral("mnuAsnotRsMuk_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Asiakasnumerot reskontran mukaisiksi"));
            if (polku.isEmpty())
                return;
            // The database's own words tell what went wrong.
            QString virhe;
            // A VbError is caught here and shown by its own description instead of going on to the
            // trap; other exceptions still reach it. The text is carried out of the block so that
            // the hourglass is gone before the box appears.
            try {
                HourGlass odota;
                tietokantakorjaus::AsiakasnumerotReskontranMukaisiksi(polku);
            } catch (const platform::VbError &e) {
                virhe = e.description();
            }
            if (!virhe.isEmpty())
                MsgBox(virhe, vbExclamation);
        });
    });
    connect(mnuPoistaRivinvaihdot, &QAction::triggered, this, [this] {
        trap({0, kModuuli, QStringLiteral("mnuPoistaRivinvaihdot_Click")}, {}, [&](VareZevYht2::Paikka &p) {
            const QString polku = kysyLaskutustietokanta(
                QStringLiteral("Mistä kansiosta poistetaan rivinvaihdot qas, wak ja wtk-tiedostoista?"), kKaikkiTietokannat);
            if (polku.isEmpty())
                return;
            // The picked file only points out the folder: the run covers whatever files
            // rivinvaihtojenTiedostot lists there, whichever of them was picked.
            const QString kansio = VareZevYht2::fe_PolunHakemisto(polku);
            // The second button, No, is the default, so pressing Enter by habit does not start a
            // change to many files.
            if (MsgBox(QStringLiteral("Poistetaan rivinvaihdot kaikista *.w*-tiedostoista kansiosta ") + kansio,
                       vbYesNo + vbDefaultButton2)
                != vbYes)
                return;
            HourGlass odota;
            for (const QString &tiedosto : tietokantakorjaus::rivinvaihtojenTiedostot(kansio)) {
                // Set before the work on each file, so that if one fails the place record names
                // the file that was being handled. The files before it have already been processed
                // by then.
                p.phase = tiedosto;
                tietokantakorjaus::PoistaRivinvaihdot(tiedosto);
            }
        });
    });
    connect(mnuTyhjatSuorituskentatNulleksi, &QAction::triggered, this, [this] {
        trap({777, kModuuli, QStringLiteral("mnuTyhjatSuorituskentatNulleksi_Click")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Valitse muokattava laskutustietokanta"));
            if (polku.isEmpty())
                return;
            // Lives to the end of the handler, so it is also destroyed when the repair throws.
            HourGlass odota;
            tietokantakorjaus::TyhjatSuorituskentatNulleiksi(polku);
        });
    });
    connect(mnuAjaAineistotarkistus, &QAction::triggered, this, [this] {
        trap({174, QStringLiteral("Aineistotarkistus"), QStringLiteral("AjaAineistotarkistus")}, {}, [&] {
            const QString polku = kysyLaskutustietokanta(QStringLiteral("Valitse tarkistettava laskutustietokanta"));
            if (!polku.isEmpty())
                Aineistotarkistus::AjaAineistotarkistus(polku);
        });
    });
}
