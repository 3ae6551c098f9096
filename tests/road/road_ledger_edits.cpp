// Manual ledger edits on the road: in "&Kaikki reskontratapahtumat..." a due date is corrected and
// the row stays current; "&Erääntyneet laskut" shows the overdue invoices with their totals; the
// demo's partly paid invoice is returned to open; and "&Poista koko lasku..." deletes an invoice.
#include "road/ledger_road.h"

#include "app/frame/frmMDI.h"
#include "ledger/frmMuutaTietoja.h"
#include "ledger/frmPalautaAvoimeksi.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/ledger_edits.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "registers/frmKysyAsno.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform::forms;

namespace {

// Drives one program session through the ledger's manual edits, each step working on the data the
// step before it left. A step sets the current row, queues the answers for the dialog or message
// box it expects, chooses the menu command and then polls until the stored row or the grid shows
// the result. Answers have to be queued before the command that needs them. The open-invoices
// window is looked up again between steps instead of being held, while its starting row count is
// carried on to the deletion check.
class LedgerEditsRoad : public DemoLedgerRoad {};

TEST_F(LedgerEditsRoad, ADueDateCorrectedOverdueShownAnInvoiceReturnedToOpenAndOneDeleted)
{
    // Main receives the object inside lukko by reference to its content, so it has to be
    // constructed first.
    lukko.emplace();
    ASSERT_TRUE(QmvAloitus::Main(QStringLiteral("esimerkki/esimerkki.qas*laskunsyöttö"), *lukko));
    Road road;
    // A failed ASSERT in here returns from this lambda and not from the test, so the steps after
    // it are skipped but the check on the exit code below still runs.
    const int tulos = road.run([&] {
        auto *w = reskontraan(road);
        ASSERT_TRUE(w);
        const int avoimia = w->grdAvoimetLaskut->RowCount();
        ASSERT_GT(avoimia, 1);

        // All rows: the second row's due date corrected through "&Korjaa tapahtumaa...".
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaKaikki")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmKaikki")); },
                                   QStringLiteral("all ledger rows")));
        frmRsNakyma *kaikki = frmRsNakyma::ladattu(QStringLiteral("frmKaikki"));
        ASSERT_TRUE(kaikki);
        kaikki->grd->setRow(1);
        // The row is remembered by its identifier, because its position in the grid may differ
        // once the window has been refreshed.
        const QString id = kaikki->nykyinenKentta(QStringLiteral("Reskontratunniste"));
        Road::answerNextDialog<frmMuutaTietoja>([](frmMuutaTietoja &d) {
            d.laatikko(QStringLiteral("Eräpäivä"))->setText(QStringLiteral("31.12.2099"));
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(kaikki, QStringLiteral("mnuMuokkaaKorjaa")));
        // Reads the row back through its identifier and not from the grid, so the wait ends only
        // when the corrected date can be read from the ledger itself.
        ASSERT_TRUE(road.waitUntil(
            [&] { return RsMuokkaa::lueRivi(id).value(QStringLiteral("Eräpäivä")).toString() == "31.12.2099"; },
            QStringLiteral("the due date stored")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                // Looked up afresh on each poll, since the window may be replaced while the
                // correction is shown; a null result just means polling goes on.
                frmRsNakyma *k = frmRsNakyma::ladattu(QStringLiteral("frmKaikki"));
                return k && k->nykyinenKentta(QStringLiteral("Reskontratunniste")) == id;
            },
            QStringLiteral("the corrected row current")));

        // The overdue invoices with their totals.
        w = frmAvoimetLaskut::ladattu();
        ASSERT_TRUE(w);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaEraantyneet")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmEraantyneetLaskut")); },
                                   QStringLiteral("the overdue invoices")));
        frmRsNakyma *er = frmRsNakyma::ladattu(QStringLiteral("frmEraantyneetLaskut"));
        ASSERT_TRUE(er);
        EXPECT_GT(er->grd->RowCount(), 0);
        EXPECT_FALSE(er->paneeli(QStringLiteral("pnlLaskutettu"))->text().isEmpty());
        EXPECT_FALSE(er->paneeli(QStringLiteral("pnlAvoinna"))->text().isEmpty());

        // The partly paid invoice back to open.
        w = frmAvoimetLaskut::ladattu();
        QString palautettu;
        Road::answerNextDialog<frmPalautaAvoimeksi>([&](frmPalautaAvoimeksi &d) {
            // Takes the first row whose column 6 holds an amount other than zero, written either
            // as "0,00" or "0": a row with "50,00" is chosen, one with "0,00" passed over. If no
            // row qualifies, palautettu stays empty and the wait below cannot succeed.
            for (int r = 0; r < d.grd->RowCount(); ++r)
                if (d.grd->Text(r, 6).trimmed() != QLatin1String("0,00") && d.grd->Text(r, 6).trimmed() != "0") {
                    d.grd->setRow(r);
                    palautettu = d.grd->Text(r, 0).trimmed();
                    break;
                }
            // Queued just before the click, so that the Yes is ready for the confirmation the
            // click brings up.
            Road::answerNextMessageBox(vbYes);
            d.cmdPalauta->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuPalautaAvoimeksi")));
        ASSERT_TRUE(road.waitUntil(
            [&] {
                auto *a = frmAvoimetLaskut::ladattu();
                // Without the check for an empty number, a grid row with a blank first column
                // could pass for the returned invoice.
                if (!a || palautettu.isEmpty())
                    return false;
                // The invoice is found by the text in column 0, then columns 7 and 8 must read the
                // same, which is how a sum that is open in full shows. An invoice not yet listed
                // keeps the poll going.
                for (int r = 0; r < a->grdAvoimetLaskut->RowCount(); ++r)
                    if (a->grdAvoimetLaskut->Text(r, 0).trimmed() == palautettu)
                        return a->grdAvoimetLaskut->Text(r, 7) == a->grdAvoimetLaskut->Text(r, 8);
                return false;
            },
            QStringLiteral("the invoice open for its whole sum")));

        // "&Poista koko lasku..." on the first row.
        w = frmAvoimetLaskut::ladattu();
        w->grdAvoimetLaskut->setRow(0);
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuMuokkaaPoistaLasku")));
        // avoimia was counted before the first edit, so this also requires that the due date
        // correction and the return to open left the number of rows alone: 10 invoices at the
        // start must be 9 now.
        ASSERT_TRUE(road.waitUntil(
            [&] {
                auto *a = frmAvoimetLaskut::ladattu();
                return a && a->grdAvoimetLaskut->RowCount() == avoimia - 1;
            },
            QStringLiteral("one invoice fewer")));

        // "&Kaikki reskontratapahtumat...", then "&Poista" > "&Reskontratapahtuma..." on the first.
        ASSERT_TRUE(road.chooseMenu(frmAvoimetLaskut::ladattu(), QStringLiteral("mnuNaytaKaikki")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmKaikki")); },
                                   QStringLiteral("all ledger events")));
        frmRsNakyma *tapahtumat = frmRsNakyma::ladattu(QStringLiteral("frmKaikki"));
        ASSERT_TRUE(tapahtumat);
        // Counted only after the whole invoice was deleted, so that the rows which went with it
        // are not mistaken for the single event removed next.
        const int tapahtumia = tapahtumat->grd->RowCount();
        ASSERT_GT(tapahtumia, 0);
        tapahtumat->grd->setRow(0);
        Road::answerNextMessageBox(vbYes);
        ASSERT_TRUE(road.chooseMenu(tapahtumat, QStringLiteral("mnuMuokkaaPoistaTapahtuma")));
        ASSERT_TRUE(road.waitUntil([&] { return tapahtumat->grd->RowCount() == tapahtumia - 1; },
                                   QStringLiteral("one event fewer")));

        // The current row's customer's events, its number proposed; then "Työ&vaihe" from that
        // window closes every ledger window.
        w = frmAvoimetLaskut::ladattu();
        w->grdAvoimetLaskut->setRow(0);
        // Read before the command is chosen, to be compared with the number the dialog proposes.
        // The dialog is accepted unchanged, so the rows checked below come from that proposal.
        const QString asiakas = w->nykyinenKentta(QStringLiteral("zAsiakasnumero"));
        QString ehdotettu;
        Road::answerNextDialog<frmKysyAsno>([&](frmKysyAsno &d) {
            ehdotettu = d.txtAsno->text();
            d.cmdOK->click();
        });
        ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaAsKaikki")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmAsKaikki")); },
                                   QStringLiteral("the customer's events")));
        EXPECT_EQ(ehdotettu, asiakas);
        frmRsNakyma *asiakkaan = frmRsNakyma::ladattu(QStringLiteral("frmAsKaikki"));
        ASSERT_TRUE(asiakkaan);
        ASSERT_GT(asiakkaan->grd->RowCount(), 0);
        const int numero = asiakkaan->grd->Columns(QStringLiteral("Asiakasnumero")).ColIndex();
        for (int r = 0; r < asiakkaan->grd->RowCount(); ++r)
            EXPECT_EQ(asiakkaan->grd->Text(r, numero).trimmed(), asiakas) << r;
        ASSERT_TRUE(road.chooseMenu(asiakkaan, QStringLiteral("mnuTyovaiheLaskunsyotto")));
        ASSERT_TRUE(road.waitUntil([] { return lapsiNakyvissa(QStringLiteral("frmLasku")); },
                                   QStringLiteral("invoice entry again")));
        // Invoice entry is already visible at this point, so a ledger window still showing is one
        // that the change of work phase failed to close.
        for (const char *lomake : {"frmAvoimetLaskut", "frmKaikki", "frmEraantyneetLaskut", "frmAsKaikki"})
            EXPECT_FALSE(lapsiNakyvissa(QString::fromLatin1(lomake))) << lomake;

        Road::answerNextMessageBox(vbNo);
        ASSERT_TRUE(road.closeWindow(road.waitForWindow(QStringLiteral("frmMDI"))));
        ASSERT_TRUE(road.waitForProgramEnd());
    });
    EXPECT_EQ(tulos, 0);
}

}  // namespace
