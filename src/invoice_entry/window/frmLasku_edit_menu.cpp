// The "Muo&kkaa" menu's row commands: delete the current row, sort the rows, copy all or the
// selected rows to the clipboard, paste rows from it, and number the rows in their present order.
#include "foundation/session_globals.h"
#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/dialogs/frmJarjTrivi.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/product_rows.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/screen/row_order.h"
#include "platform/dao/DaoErrors.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/modal.h"
#include "report_engine/clipboard_output.h"
#include "report_engine/paste_rows.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using platform::dao::Recordset;
using namespace platform::forms;
using namespace LsGlobaalit;

namespace {

const QString kModuuli = QStringLiteral("frmLasku");

// Each new item goes in directly before `ennen`, so repeated calls with the same `ennen` put the
// items in the menu in the order of the calls. The menu is the action's parent and deletes it.
QAction *valikkokohta(QMenu *valikko, QAction *ennen, const char *nimi, const QString &teksti)
{
    auto *a = new QAction(teksti, valikko);
    a->setObjectName(QString::fromLatin1(nimi));
    valikko->insertAction(ennen, a);
    return a;
}

}  // namespace

// Adds the row commands to the existing menu and connects them. The delete, paste and numbering
// commands go to methods of this window; sorting and the two copy commands are handled in the
// lambdas here.
void frmLasku::rakennaMuokkaaValikko()
{
    auto *valikko = menuBar->findChild<QMenu *>(QStringLiteral("mnuMuokkaa"));
    // Without the menu no action is created and nothing is connected.
    if (!valikko)
        return;
    QAction *ennen = mnuMuokkaaVirkista;
    mnuMuokkaaPoistaTuoterivi = valikkokohta(valikko, ennen, "mnuMuokkaaPoistaTuoterivi", QStringLiteral("&Poista tuoterivi"));
    mnuJarjestaTuoterivit = valikkokohta(valikko, ennen, "mnuJarjestaTuoterivit", QStringLiteral("&Järjestä tuoterivit..."));
    mnuTuoterivitLeikepoydalle = valikkokohta(valikko, ennen, "mnuTuoterivitLeikepoydalle",
                                              QStringLiteral("&Kopioi tuoterivit leikepöydälle"));
    mnuValitutLeikepoydalle = valikkokohta(valikko, ennen, "mnuValitutLeikepoydalle",
                                           QStringLiteral("&Valitut tuoterivit leikepöydälle..."));
    mnuMuokkaaLiita = valikkokohta(valikko, ennen, "mnuMuokkaaLiita", QStringLiteral("L&iitä tuoterivejä leikepöydältä..."));
    mnuJarjestysnumeroiTuoterivit = valikkokohta(valikko, ennen, "mnuJarjestysnumeroiTuoterivit",
                                                 QStringLiteral("Järjestysnumeroi tuoterivit..."));

    connect(mnuMuokkaaPoistaTuoterivi, &QAction::triggered, this, [this] { poistaTuoterivi(); });
    connect(mnuJarjestaTuoterivit, &QAction::triggered, this, [] {
        frmJarjTrivi dialogi;
        platform::forms::showModal(dialogi);
    });
    // The copy reads through a clone, which has a position of its own, so the current row of the
    // grid's row set stays where it was.
    connect(mnuTuoterivitLeikepoydalle, &QAction::triggered, this, [] {
        Recordset kopio = datTuoterivit().Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalle(kopio);
    });
    // The grid goes along with the clone because the selection is held there, not in the row set.
    connect(mnuValitutLeikepoydalle, &QAction::triggered, this, [this] {
        Recordset kopio = datTuoterivit().Recordset.Clone();
        VareZevYht2::se_RsLeikepoydalleValitut(kopio, *grdTuoterivit);
    });
    connect(mnuMuokkaaLiita, &QAction::triggered, this, [this] { liitaTuoterivit(); });
    connect(mnuJarjestysnumeroiTuoterivit, &QAction::triggered, this, [this] { jarjestysnumeroiTuoterivit(); });
}

// Deletes the row the grid stands on, then brings the totals, the grid's current row and the row
// label into line with the rows that are left. An empty or closed row set ends it silently.
void frmLasku::poistaTuoterivi()
{
    VareZevYht2::trap({4209, kModuuli, QStringLiteral("mnuMuokkaaPoistaTuoterivi_Click")}, {}, [&] {
        Recordset &rs = datTuoterivit().Recordset;
        if (!rs.isOpen() || rs.RecordCount() == 0)
            return;
        // The new-row line is no row: the row set has no current row to delete there.
        const int rivi = grdTuoterivit->Row();
        // The error is thrown by hand for a position outside the rows, so that it and the same
        // error from Delete itself both end in the one message below.
        const bool passed = VareZevYht2::passOver({platform::dao::err::NoCurrentRecord}, [&] {
            if (rivi < 0 || rivi >= grdTuoterivit->RowCount())
                throw platform::VbError(platform::dao::err::NoCurrentRecord, QStringLiteral("Ei nykyistä tietuetta."));
            // Delete acts on the row set's current record, so that is first moved to the grid's
            // row.
            grdTuoterivit->rowSource()->setCurrentRow(rivi);
            rs.Delete();
        });
        if (!passed) {
            platform::forms::MsgBox(QStringLiteral("Siirry ensin sille riville, jonka haluat poistaa. Valitse sitten "
                                                   "uudelleen Muokkaa|Poista tuoterivi"),
                                    vbOKOnly);
            return;
        }
        gLaskuMuuttunut = true;
        // The totals are left alone while `gSilmukassa` is set.
        if (!gSilmukassa)
            LsLaskunSyotto::kutsuLaskeSummat();
        const int jaljella = rs.RecordCount();
        // With no rows left there is nothing to move to, so this case returns before the moves
        // below.
        if (jaljella == 0) {
            grdTuoterivit->Refresh();
            lblRivi->setText(QStringLiteral(" 0 / 0 "));
            return;
        }
        // The deleted record stays current until a move. The next row takes over, or the last one
        // when the deleted row was at the end.
        rs.MoveNext();
        if (rs.Eof())
            rs.MoveLast();
        grdTuoterivit->Refresh();
        // The row that moved up into the gap becomes current. Deleting index 4 of five rows leaves
        // four: qMin(4, 3) gives 3 and the label reads "rivi: 4 / 4". Deleting index 1 keeps 1,
        // "rivi: 2 / 4".
        const int kohta = qMin(rivi, jaljella - 1);
        grdTuoterivit->setRow(kohta);
        lblRivi->setText(QStringLiteral(" rivi: %1 / %2 ").arg(kohta + 1).arg(jaljella));
    });
}

// Pastes rows from the clipboard into the document's row set and computes the new ones. The row
// count before the paste tells afterwards which rows are new.
void frmLasku::liitaTuoterivit()
{
    Recordset &rs = datTuoterivit().Recordset;
    if (!rs.isOpen())
        return;
    const int ennen = rs.RecordCount();
    QString ale;
    // When no valid discount comes back, `ale` stays an empty string.
    const QVariant d = LsLaskunSyotto::laskunRiviAle();
    if (d.isValid())
        ale = VareZevYht2::lukuTekstina(d.toDouble());
    VareZevYht2::se_RsLeikepoydalta(rs, QStringLiteral("qa"), ale);
    // Only the pasted rows are computed, as if their quantity had just been typed.
    if (rs.RecordCount() > ennen) {
        rs.MoveFirst();
        // Pasted rows are taken to follow the old ones. With 3 rows before and 5 after, Move(3)
        // from the first row lands on the fourth, the first pasted one. With none before, the
        // first row is already a pasted one.
        if (ennen > 0)
            rs.Move(ennen);
        // The calculation is given only the column, not a row, so the loop moves the row set
        // itself to each pasted row in turn.
        for (; !rs.Eof(); rs.MoveNext())
            LsLaskunSyotto::kutsuTuoterivinLaskenta(LsLaskunSyotto::sarMaara);
        gLaskuMuuttunut = true;
    }
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    grdTuoterivit->Refresh();
    SijoitaSummaluukut();
}

// Numbers the rows only after a Yes. The second button is the default, so a bare Enter changes
// nothing.
void frmLasku::jarjestysnumeroiTuoterivit()
{
    if (platform::forms::MsgBox(QStringLiteral("Numeroidaan tuoterivit kuvaruudulla näkyvässä nykyisessä "
                                               "järjestyksessä,\njotta rivien järjestys säilyisi."),
                                vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
        return;
    LsLaskunSyotto::JarjestysNumeroiTuoterivit();
}
