/*
 * Rewrites a register table in a chosen order, and sorts or thins out the rows of the subset
 * window. For the rewrite, the calling window decides which table is meant, a dialog asks for the
 * fields, and whatever holds the table open is closed. The table is then copied to zzAakkostus and
 * put back sorted in one transaction, and the windows return whether that worked or not. The
 * subset actions do nothing when frmRajattu is not loaded.
 */
#include "registers/register_sort.h"

#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "platform/forms/screen.h"
#include "registers/frmAsiakas.h"
#include "registers/frmRajattu.h"
#include "registers/frmRivitila.h"
#include "registers/frmTuote.h"
#include "registers/register_engine.h"
#include "registers/register_files.h"
#include "registers/register_globals.h"
#include "registers/sort_dialogs.h"
#include "report_engine/table_copy.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

namespace KoMuokkaa {

namespace {

// Returns a reference, so the setter can assign through it. The hook starts empty, and is then
// skipped.
std::function<void(platform::dao::Database &)> &aakkostuksenKoukku()
{
    static std::function<void(platform::dao::Database &)> koukku;
    return koukku;
}

const QString kAakkostus = QStringLiteral("zzAakkostus");

// The rewrite in one write transaction: false (after the message or the report) leaves the table
// as it was and no zzAakkostus.
bool kirjoitaJarjestyksessa(const QString &tietokanta, const QString &taulu, const QString &avain, QString toinen,
                            QString jarjestys)
{
    platform::dao::Database db = platform::dao::Database::open(tietokanta);
    platform::dao::WriteTransaction tx(db);
    // The table's own rows, read inside the transaction that rewrites them.
    platform::dao::Recordset rivit = db.OpenRecordset(taulu, platform::dao::dbOpenSnapshot);
    if (!VareZevYht2::fe_OnnistuikoKopioiRsTauluksi(rivit, db, kAakkostus)) {
        platform::forms::MsgBox(QStringLiteral("Aakkostaminen ei onnistunut edellä mainitun pulman vuoksi. Ratkaise "
                                               "pulma ja kokeile uudelleen."));
        return false;
    }
    // The snapshot of the table is closed before the table itself is replaced.
    rivit.Close();
    if (!VareZevYht2::fe_PalautaTauluAakkostettuna(db, taulu, kAakkostus, avain, toinen, jarjestys))
        return false;
    // The hook runs with the rewrite done but not committed, so an exception from it keeps the
    // commit from being reached.
    if (aakkostuksenKoukku())
        aakkostuksenKoukku()(db);
    tx.commit();
    return true;
}

}  // namespace

void asetaAakkostuksenKoukku(std::function<void(platform::dao::Database &)> koukku)
{
    aakkostuksenKoukku() = std::move(koukku);
}

// A caller that is neither frmRivitila nor frmAsiakas, null included, is taken as the product
// window.
void AakkostaPysyvasti(QWidget *kutsuja)
{
    VareZevYht2::trap({5114, QStringLiteral("KoMuokkaa"), QStringLiteral("AakkostaPysyvasti")}, {}, [&] {
        const bool rivitila = qobject_cast<frmRivitila *>(kutsuja) != nullptr;
        const bool asiakas = qobject_cast<frmAsiakas *>(kutsuja) != nullptr;
        // Null for the row view, which works on gKortistonTietueet instead; each later use is on
        // the branch without rivitila.
        Datakontrolli *ikkunanRivit = asiakas ? &frmAsiakas::datAsiakas()
                                      : rivitila ? nullptr
                                                 : &frmTuote::datTuote();
        platform::dao::Recordset lahde =
            rivitila ? KoAstuote::gKortistonTietueet.Clone() : ikkunanRivit->Recordset.Clone();
        frmAakkosta dialogi;
        // The row view can show either register, so there the kind comes from gKortistonLaji;
        // otherwise the window settles it.
        const bool tuotteet = rivitila ? KoAstuote::gKortistonLaji == QLatin1String("tuote") : !asiakas;
        dialogi.optPaikkaNouseva->setVisible(!tuotteet);
        dialogi.optPaikkaLaskeva->setVisible(!tuotteet);
        dialogi.taytaKentat(lahde);
        // Needed just for the field list, and closed so that it is not left open during the
        // rewrite.
        lahde.Close();
        platform::forms::showModal(dialogi);
        // Nothing has been closed yet, so cancelling leaves the windows as they were.
        if (!dialogi.hyvaksytty() || dialogi.lstKentat->currentText().isEmpty())
            return;
        // Names are collected before the close below, while the data control still serves the
        // window.
        const QString tietokanta = rivitila ? KoAstuote::gKortistonTietokanta : ikkunanRivit->DatabaseName;
        const QString taulu = rivitila ? KoAstuote::gKortistonTaulu
                                       : asiakas ? QStringLiteral("Asiakkaat")
                                                 : QStringLiteral("Tuotteet");
        // The windows that show the table close for the rewrite (their edits ended) and come back.
        if (rivitila) {
            KoTiedosto::KoPoistaLapsiIkkunat();
            KoAstuote::gKortistonTietueet.Close();
        } else {
            ikkunanRivit->sulje();
        }
        // Lets the events left by the closing windows run before the table is rewritten.
        QCoreApplication::processEvents();
        // A failure is reported here, so that the windows come back all the same.
        VareZevYht2::trap({5117, QStringLiteral("KoMuokkaa"), QStringLiteral("AakkostaPysyvasti")}, {}, [&] {
            platform::forms::HourGlass kello;
            // The result is not used: the rows are opened again in the same way after success and
            // failure.
            kirjoitaJarjestyksessa(tietokanta, taulu, dialogi.lstKentat->currentText(), dialogi.lstKentat2->currentText(),
                                   dialogi.jarjestys());
        });
        if (rivitila) {
            auto db = platform::dao::Database::open(tietokanta);
            KoAstuote::gKortistonTietueet = db.OpenRecordset(taulu, platform::dao::dbOpenDynaset);
            // Bof and Eof together mean an empty table, where MoveFirst would raise an error.
            if (!(KoAstuote::gKortistonTietueet.Bof() && KoAstuote::gKortistonTietueet.Eof()))
                KoAstuote::gKortistonTietueet.MoveFirst();
            QCoreApplication::processEvents();
            // After the new recordset is in place, because the windows show gKortistonTietueet.
            KoTiedosto::NaytaLapsiIkkunat();
        } else if (asiakas) {
            frmAsiakas::datAsiakas().Refresh();
            // The data control is refreshed in any case, the window bound again only if it is
            // loaded.
            if (frmAsiakas *w = frmAsiakas::ladattuIkkuna())
                w->sidottu();
        } else {
            frmTuote::sidoKortisto(tietokanta);
        }
    });
}

void RajatutJarjestaKortit(short kentta, short nouseva)
{
    VareZevYht2::trap({5115, QStringLiteral("KoMuokkaa"), QStringLiteral("RajatutJarjestaKortit")}, {}, [&] {
        platform::forms::HourGlass kello;
        // nouseva is a number used as a flag: anything but 0 means ascending.
        if (frmRajattu *w = frmRajattu::ladattu())
            w->jarjesta(kentta, nouseva != 0);
    });
}

void JarjestaOsakortisto()
{
    frmJarjesta dialogi;
    platform::forms::showModal(dialogi);
    // An index of -1 means that no field was chosen.
    if (!dialogi.hyvaksytty() || dialogi.lstKentat->currentIndex() < 0)
        return;
    // The place in the list is passed as the field number, so the list must keep the field order:
    // the third field ascending gives (2, 1).
    RajatutJarjestaKortit(short(dialogi.lstKentat->currentIndex()), dialogi.optNouseva->isChecked() ? 1 : 0);
}

void RajatutMuokkaaPoista()
{
    VareZevYht2::trap({5116, QStringLiteral("KoMuokkaa"), QStringLiteral("RajatutMuokkaaPoista")}, {}, [&] {
        frmRajattu *w = frmRajattu::ladattu();
        if (!w)
            return;
        platform::dao::Recordset &rs = w->datRajattu.Recordset;
        if (!rs.isOpen() || rs.Eof() || rs.Bof())
            return;
        if (platform::forms::MsgBox(QStringLiteral("Poistan tämän rivin/kortin valittujen joukosta."),
                                    platform::forms::vbOKCancel)
            != platform::forms::vbOK)
            return;
        platform::forms::HourGlass kello;
        // Read before the delete, while the row still has a place.
        const int rivi = rs.AbsolutePosition();
        rs.Delete();
        VareZevYht2::ignoreErrors([&] { rs.MoveNext(); });
        w->grdRajattu->Refresh();
        // The following row moves up into the freed place: after deleting place 4 the grid stays
        // on 4. When the last row was deleted, Eof holds and -1 leaves no row selected.
        w->grdRajattu->setRow(rs.Eof() ? -1 : rivi);
    });
}

}  // namespace KoMuokkaa
