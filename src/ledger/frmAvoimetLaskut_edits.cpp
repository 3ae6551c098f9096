// The manual-edit commands of the ledger main window. The window is built anew by every rebuild,
// so a command that comes back to a row finds it in the new window.
#include "ledger/frmAvoimetLaskut.h"

#include "foundation/error_reporter.h"
#include "foundation/run_later.h"
#include "ledger/ledger_edit_commands.h"
#include "ledger/ledger_edits.h"
#include "ledger/open_invoices.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"

// Scans the grid from the top for the row whose column 1 holds the id, and makes it current. The
// window is looked up afresh because a rebuild replaces it. An id that is not found leaves row and
// column as they were.
void frmAvoimetLaskut::palaaRiville(const QString &reskontratunniste, int sarake)
{
    frmAvoimetLaskut *w = ladattu();
    if (!w || reskontratunniste.isEmpty())
        return;
    auto *g = w->grdAvoimetLaskut;
    for (int rivi = 0; rivi < g->RowCount(); ++rivi) {
        if (g->Text(rivi, 1).trimmed() != reskontratunniste)
            continue;
        g->setRow(rivi);
        if (sarake >= 0)
            g->setCol(sarake);
        return;
    }
}

void frmAvoimetLaskut::KorjaaTapahtumaa()
{
    const QString tunniste = nykyinenKentta(QStringLiteral("zReskontratunniste"));
    if (tunniste.isEmpty())
        return;
    korjaaJaPalaa(tunniste, grdAvoimetLaskut->Col());
}

// Returns true as soon as the edit is saved; the rebuild and the return to the row are still
// waiting in myohemmin at that point.
bool frmAvoimetLaskut::korjaaJaPalaa(const QString &reskontratunniste, int sarake)
{
    if (!RsMuokkaa::MuutaTietoja(reskontratunniste))
        return false;
    // Captures the id and column by value and no window, since the rebuild replaces the window
    // that held them.
    myohemmin([reskontratunniste, sarake] {
        RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        palaaRiville(reskontratunniste, sarake);
    });
    return true;
}

void frmAvoimetLaskut::poistaKokoLasku()
{
    const QString lasku = nykyinenKentta(QStringLiteral("zLaskuntunniste"));
    if (lasku.isEmpty())
        return;
    // The row's id is read along with the invoice's before the question is shown, so both come
    // from the same row.
    const QString rivi = nykyinenKentta(QStringLiteral("zReskontratunniste"));
    if (platform::forms::MsgBox(QStringLiteral("Haluatko varmasti poistaa koko laskun?"), platform::forms::vbYesNo) !=
        platform::forms::vbYes)
        return;
    platform::forms::setMousePointer(platform::forms::vbHourglass);
    // Because trap reports an error here, the lines after it still run: the pointer is restored
    // and the rebuild is queued even when the deletion failed.
    VareZevYht2::trap({0, QStringLiteral("RsMuokkaa"), QStringLiteral("PoistaLasku")}, {},
                      [&] { RsMuokkaa::PoistaLasku(lasku, rivi); });
    platform::forms::setMousePointer(platform::forms::vbDefault);
    myohemmin([] { RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet")); });
}

void frmAvoimetLaskut::lisaaRivi(bool (*lisays)(), bool sarake)
{
    // The column is read before the add command runs, as this window is gone by the time the
    // deferred code needs it.
    const int col = sarake ? grdAvoimetLaskut->Col() : -1;
    if (!lisays())
        return;
    myohemmin([col] {
        RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
        // The id is read when the deferred code runs, after the rebuild. If it is empty,
        // palaaRiville does nothing.
        palaaRiville(RsMuokkaa::gLisattyReskontratunniste, col);
    });
}

// Static and free of any window pointer, so the queued rebuild does not depend on the window whose
// menu started the edit.
void frmAvoimetLaskut::muokkausJaUudistus(bool (*muokkaus)())
{
    if (muokkaus())
        myohemmin([] { RsNayta::UudistaNakyvatTiedot(QStringLiteral("Avoimet")); });
}
