/*
 * Carries a payment-entry run from its start to its end. The run is open exactly as long as the
 * work database in the shared `Ajolista` is open, and the other functions test this through
 * `ajoAuki`. `KirjaaSuorituksia` opens the list and shows the next-to-book dialog,
 * `KirjaaSuoritus` checks a row and shows the payment dialog, and `lopetaAjo` hides both dialogs
 * and closes the list. The search context `gHakukohde` tells `KirjaaSuoritus` whether it was
 * reached from a search and so must bring the next-to-book dialog back.
 */
#include "ledger/payment_run.h"

#include "foundation/error_reporter.h"
#include "foundation/run_later.h"
#include "documents/screen/customer_on_document.h"
#include "ledger/frmKirjaaEnsu.h"
#include "ledger/frmKirjaaSuoritus.h"
#include "ledger/frmSeuraavaKirjattava.h"
#include "ledger/open_invoices.h"
#include "ledger/payment_entry.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "platform/shell/privatefolder.h"

#include <QFile>

namespace RsMuokkaa {

using platform::dao::Database;

namespace {

const QString kModuuli = QStringLiteral("RsMuokkaa");

// The open list of the run: its file and its rows.
struct Ajolista {
    Database db;
    platform::dao::Recordset rivit;
};
Ajolista &ajolista()
{
    // Created at the first call and shared by all the functions here, so it does not depend on the
    // initialisation order of other globals.
    static Ajolista a;
    return a;
}

void lueRivit()
{
    // A snapshot does not show rows inserted after it was opened, so it must be opened again after
    // an insert for the new payment to appear in the list.
    ajolista().rivit = ajolista().db.OpenRecordset(QStringLiteral("SELECT * FROM [Aiemmin kirjatut]"),
                                                   platform::dao::dbOpenSnapshot);
}

}  // namespace

bool onSuoritushaku(const QString &hakukohde)
{
    return hakukohde == kKirjaaSuoritus || hakukohde == kKirjaaSuoritusPlus;
}

QString aiemminKirjatutPolku()
{
    return platform::shell::privateWorkFolder() + QStringLiteral("/~aiemkir.tmp");
}

void AiemminKirjatutAloita()
{
    // The list of this program's run still open continues.
    if (ajoAuki())
        return;
    // A file left at this path by an earlier run is deleted first, so that the table can be
    // created afresh and the list starts empty.
    const QString polku = aiemminKirjatutPolku();
    QFile::remove(polku);
    ajolista().db = Database::createWorkFile(polku);
    ajolista().db.Execute(QStringLiteral("CREATE TABLE [Aiemmin kirjatut] (Laskunnumero TEXT (255), "
                                         "[Asiakkaan nimi] TEXT (255), Maksettu DOUBLE, Maksupäivä TEXT (255))"));
    lueRivit();
}

void lisaaAiemminKirjattu(const QString &laskunnumero, const QString &nimi, VareZevYht2::Raha maksettu,
                          const QString &maksupaiva)
{
    // A payment booked while no run is open is left out of the list, without a message.
    if (!ajoAuki())
        return;
    // The values are bound, so an apostrophe in a customer's name cannot break the statement.
    ajolista().db.Execute(QStringLiteral("INSERT INTO [Aiemmin kirjatut] (Laskunnumero, [Asiakkaan nimi], Maksettu, "
                                         "Maksupäivä) VALUES (?, ?, ?, ?)"),
                          {laskunnumero, nimi, maksettu.luku(), maksupaiva});
    lueRivit();
}

platform::dao::Recordset aiemminKirjatut()
{
    return ajolista().rivit;
}

bool ajoAuki()
{
    return ajolista().db.isOpen();
}

void SuljeHakutulos()
{
    // The order matters: the rows are read from the database, and the database holds the file,
    // which Windows may refuse to delete while it is open. The open checks let this be called when
    // there is no run.
    Ajolista &a = ajolista();
    if (a.rivit.isOpen())
        a.rivit.Close();
    if (a.db.isOpen())
        a.db.Close();
    QFile::remove(aiemminKirjatutPolku());
}

void lopetaAjo()
{
    if (auto *seuraava = frmSeuraavaKirjattava::ladattu())
        seuraava->cancel();
    if (auto *maksu = frmKirjaaSuoritus::ladattu())
        maksu->cancel();
    SuljeHakutulos();
    // Rebuilt once the command that ends the run has returned: it may be the view's own.
    myohemmin([] { RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet")); });
}

void KirjaaSuorituksia(const QString &laskunnumero)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("KirjaaSuorituksia")}, {}, [&] {
        {
            // The inner block limits the hourglass to the preparation of the list, so it is gone
            // before the dialog waits for the user.
            platform::forms::HourGlass kello;
            AiemminKirjatutAloita();
        }
        frmSeuraavaKirjattava::nayta(laskunnumero);
    });
}

void KirjaaSuoritus(const QString &reskontratunniste)
{
    VareZevYht2::trap({0, kModuuli, QStringLiteral("KirjaaSuoritus")}, {}, [&] {
        std::optional<RsSuoritus::Kirjattava> rivi;
        {
            platform::forms::HourGlass kello;
            rivi = RsSuoritus::lueKirjattava(reskontratunniste);
        }
        // The row is read at this moment rather than taken from the caller's list, since it may
        // have been deleted or settled meanwhile. A refusal does not return early: the search
        // check below must still run, or the run would stop after a refused hit.
        if (!rivi)
            platform::forms::MsgBox(QStringLiteral("Reskontrariviä ei enää löytynyt."), platform::forms::vbExclamation);
        else if (!RsSuoritus::voiKirjata(*rivi))
            platform::forms::MsgBox(QStringLiteral("Rivi ") + rivi->laskunnumero +
                                        QStringLiteral(" ei ole avoin lasku eikä hyvityslasku: sille ei voi kirjata "
                                                       "suoritusta."),
                                    platform::forms::vbExclamation);
        else
            frmKirjaaSuoritus::nayta(*rivi);
        // After a search the run continues in the next-to-book dialog.
        if (onSuoritushaku(LsLaskunSyotto::gHakukohde)) {
            // Cleared before the dialog is shown, so that a later payment opened directly from a
            // view is not mistaken for the result of this search.
            LsLaskunSyotto::gHakukohde.clear();
            if (ajoAuki())
                frmSeuraavaKirjattava::nayta(QString());
        }
    });
}

bool KirjaaEnnakkosuoritus()
{
    return VareZevYht2::trap({0, kModuuli, QStringLiteral("KirjaaEnnakkosuoritus")}, {}, false, [&] {
        frmKirjaaEnsu d;
        platform::forms::showModal(d);
        return !d.cancelled();
    });
}

}  // namespace RsMuokkaa
