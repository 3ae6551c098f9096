/*
 * Supports typing and moving about in data grids and reading their recordsets. Ditto entry comes
 * in two forms: one finds the value through clones of the recordset, the other reads the grid's
 * own rows as they stand on the screen. Both start from the same test of the cell's text and write
 * the result back into the cell. The remaining functions work on their own, and nothing here keeps
 * state between calls.
 */
#include "report_engine/grid_helpers.h"

#include "foundation/error_reporter.h"
#include "foundation/number_text.h"
#include "foundation/numbers_money.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/DataGrid.h"

#include <QApplication>
#include <QLineEdit>

using platform::dao::Recordset;
using platform::forms::DataGrid;

namespace VareZevYht2 {

namespace {

// Only the first character counts: ".", ",5" and ".5" all ask for the ditto value, "0,5" does not.
bool alkaaToistolla(const QString &teksti)
{
    return teksti.startsWith(QLatin1Char('.')) || teksti.startsWith(QLatin1Char(','));
}

// Works by exclusion: a type not named here, currency for example, counts as a number.
bool onNumerokentta(platform::dao::DataType tyyppi)
{
    using namespace platform::dao;
    return tyyppi != dbText && tyyppi != dbMemo && tyyppi != dbDate && tyyppi != dbBoolean && tyyppi != dbBinary &&
           tyyppi != dbLongBinary && tyyppi != dbGUID;
}

// The stored value differs from the cell's text: as texts for a text field, as numbers otherwise.
bool eroaaTekstista(const platform::dao::FieldRef &kentta, const QString &teksti)
{
    const QVariant arvo = kentta.Value();
    if (!onNumerokentta(kentta.Type()))
        return arvonTeksti(arvo) != teksti;
    return VareZevYhteinen::fe_NumeroArvo(arvo) != fe_yleisval(teksti);
}

// Shared body of the two screen-row functions; rutiini only names the caller in the error report.
void ruudunRiviltaYlempaa(DataGrid &grid, const QString &rutiini)
{
    trap({8961, QStringLiteral("VareZevYht2"), rutiini}, {}, [&] {
        if (!alkaaToistolla(grid.Text()))
            return;
        const int rivi = grid.Row();
        const int sarake = grid.currentIndex().column();
        // The row at the upper edge of the view. With the grid scrolled so that row 10 is on top,
        // a ditto in row 11 takes the text of row 10, while one in row 10 gives the empty text
        // although row 9 exists.
        const int ylin = grid.rowAt(0);
        QString teksti;
        // The top screen row, or a row that cannot be read, gives the empty text.
        if (rivi > 0 && rivi != ylin && sarake >= 0 && rivi - 1 < grid.model()->rowCount())
            teksti = grid.Text(rivi - 1, sarake);
        grid.setText(teksti);
    });
}

}  // namespace

// Reading the bookmark is the test for a current row. The call may therefore move the recordset,
// and an error other than the missing current row makes the answer false.
bool fe_RsSisaltaaRiveja(Recordset &rs)
{
    return ignoreErrors(false, [&] {
        if (rs.RecordCount() < 1)
            return false;
        try {
            rs.Bookmark();
        } catch (const platform::VbError &e) {
            if (e.number() != platform::err::NoCurrentRecord)
                throw;
            rs.MoveFirst();
        }
        return true;
    });
}

void se_MuunnaKortinLuvut(const Recordset &rs, QWidget *kortti)
{
    using namespace platform::dao;
    const auto laatikot = platform::forms::ControlArray<QLineEdit>::find(kortti, QStringLiteral("Text1"));
    // Starts from 1, so the box of field 0 is left alone. Indexes without a box are passed over.
    for (int i = 1; i < rs.Fields.Count(); ++i) {
        if (!laatikot.exists(i))
            continue;
        QLineEdit *laatikko = laatikot[i];
        // An empty box is skipped, so that a field left blank is not turned into a number.
        if (laatikko->text().isEmpty())
            continue;
        const QString kentanNimi = laatikko->property("DataField").toString();
        const FieldRef kentta = kentanNimi.isEmpty() ? rs.Fields[i] : rs.Fields[kentanNimi];
        switch (kentta.Type()) {
        case dbInteger:
        case dbLong:
            laatikko->setText(lukuTekstina(lueLuku(laatikko->text())));
            break;
        case dbSingle:
        case dbDouble:
            laatikko->setText(lukuTekstina(fe_yleisval(laatikko->text())));
            break;
        default:
            break;
        }
    }
}

void se_KelaaKentta(DataGrid &grid, int n)
{
    // Taken before the trapped part and put back after it, so that an error during the jump does
    // not leave hidden columns showing.
    std::vector<bool> nakyvat;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        nakyvat.push_back(grid.Columns(i).Visible());
    trap({9303, QStringLiteral("VareZevYht2"), QStringLiteral("se_KelaaKentta")}, {}, [&] {
        for (int i = 0; i < grid.ColumnCount(); ++i)
            grid.Columns(i).setVisible(true);
        grid.setLeftCol(n);
    });
    for (int i = 0; i < int(nakyvat.size()) && i < grid.ColumnCount(); ++i)
        grid.Columns(i).setVisible(nakyvat[size_t(i)]);
    // Hiding columns again moves the view; the column asked for stays first.
    ignoreErrors([&] { grid.setLeftCol(n); });
}

// Searches on clones, which have a position of their own, so the grid's recordset stays on its
// current row.
void se_TrueGridPisteellaKopiointi(DataGrid &grid, Recordset &rs)
{
    trap({8961, QStringLiteral("VareZevYht2"), QStringLiteral("se_TrueGridPisteellaKopiointi")}, {}, [&] {
        const QString teksti = grid.Text();
        if (!alkaaToistolla(teksti))
            return;
        if (rs.RecordCount() < 1) {
            grid.setText(QString());
            return;
        }
        const int sarake = grid.currentIndex().column();
        const QString kentanNimi = grid.Columns(sarake).DataField();
        Recordset klooni = rs.Clone();
        QByteArray nykyinen;
        // Without a current record the cell belongs to a new row, and the value comes from the
        // last record.
        const bool onNykyinen = passOver({platform::err::NoCurrentRecord}, [&] { nykyinen = rs.Bookmark(); });
        if (!onNykyinen) {
            klooni.MoveLast();
        } else {
            klooni.setBookmark(nykyinen);
            Recordset viimeinen = rs.Clone();
            viimeinen.MoveLast();
            // On the last record the clone stays put when the stored value differs from the typed
            // text. With records 10, 20, 30 a ditto on the second gives 10, while a "." typed on
            // the third, where 30 is stored, gives 30.
            const bool jaa = viimeinen.Bookmark() == nykyinen && eroaaTekstista(klooni.Fields[kentanNimi], teksti);
            if (!jaa)
                klooni.MovePrevious();
        }
        // Stepping back from the first record leaves the clone before the start, which gives the
        // empty text.
        grid.setText(klooni.Bof() ? QString() : arvonTeksti(klooni.Fields[kentanNimi].Value()));
    });
}

void se_TrueGridPisteellaKopiointi2(DataGrid &grid)
{
    ruudunRiviltaYlempaa(grid, QStringLiteral("se_TrueGridPisteellaKopiointi2"));
}

void se_GridPisteellaKopiointi2(DataGrid &grid)
{
    ruudunRiviltaYlempaa(grid, QStringLiteral("se_GridPisteellaKopiointi2"));
}

}  // namespace VareZevYht2

namespace VareZevYhteinen {

void se_GridF2Muokkaus(int keyCode, int shift)
{
    // This is the Windows virtual key number; Qt::Key_F2 has another value.
    constexpr int vbKeyF2 = 113;
    if (keyCode != vbKeyF2 || shift != 0)
        return;
    // While a cell is being edited the focus is in the grid's editor, still the grid's own.
    DataGrid *grid = nullptr;
    // Climbs from the focused widget through its parents and stops at the window, so a grid beyond
    // that window is not reached. Without a grid on the way nothing happens.
    for (QWidget *w = QApplication::focusWidget(); w && !grid; w = w->isWindow() ? nullptr : w->parentWidget())
        grid = qobject_cast<DataGrid *>(w);
    if (grid)
        grid->openEditor(grid->Text());
}

}  // namespace VareZevYhteinen
