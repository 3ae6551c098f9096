// The row grid over the row buffer: binding, column layout, clearing and the row label.
#include "foundation/session_globals.h"
#include "company/product_row_columns.h"
#include "foundation/dates.h"
#include "foundation/error_reporter.h"
#include "documents/screen/entry_calculation_hooks.h"
#include "documents/screen/entry_document.h"
#include "invoice_entry/window/frmLasku.h"
#include "documents/screen/row_order.h"
#include "documents/screen/row_arithmetic.h"
#include "documents/saving/save_database.h"
#include "platform/core/twips.h"
#include "platform/dao/Database.h"
#include "platform/dao/Transactions.h"
#include "platform/forms/CommandLabel.h"
#include "platform/forms/DataGrid.h"

#include <QLabel>
#include <QLineEdit>

using platform::forms::DataGrid;
using namespace LsGlobaalit;

namespace LsLaskunSyotto {

namespace {

// The order number is handled as text, so Val makes the sort numeric: row 10 comes after row 9,
// where a text sort would put it right after row 1. Joining it to '' turns a Null into empty text,
// which Val reads as 0, so rows without a number come first.
const QString kJarjestetty = QStringLiteral("SELECT * FROM Tuoterivit ORDER BY Val('' & [Järjestys])");
const QString kJarjestamaton = QStringLiteral("SELECT * FROM Tuoterivit");

// What a column typically holds, for the width it starts with: a figure column the widest amount.
QString tyypillinenSisalto(int sarake)
{
    switch (sarake) {
    case sarTuotenumero: return QStringLiteral("TUOTE-12345");
    case sarTuoteryhma: return QStringLiteral("Ryhmä 12");
    case sarNimike: return QStringLiteral("Tuotteen nimike tai vapaa teksti");
    case sarYksikko: return QStringLiteral("kpl");
    case sarAlePros:
    case sarAlvPros: return QStringLiteral("-100,00");
    case sarKpTili: return QStringLiteral("30000");
    case sarJarjestys: return QStringLiteral("999");
    default: return kLeveinLuku;
    }
}

// The first widths of the columns (twips): each shows its caption and its typical contents whole.
QList<int> oletusleveydet(const DataGrid *grd)
{
    QList<int> leveydet;
    for (int n = 0; n < TuoteriviSarakkeita; ++n)
        leveydet << platform::twips::fromPixels(qMax(grd->captionWidth(n), grd->cellWidthFor(tyypillinenSisalto(n))));
    return leveydet;
}

// Sets captions, alignment, number formats, widths and visibility in one pass. The caller raises
// sarakkeitaAsetellaan around it, since the setWidth calls would otherwise count as the user's own
// resizes.
void asetteleSarakkeet(DataGrid *grd)
{
    // Columns 0 to 14 are addressed by number below, so a grid with fewer is left untouched.
    if (grd->ColumnCount() < 15)
        return;
    using namespace platform::forms;
    // Must come before the default widths: oletusleveydet measures the captions that are in the
    // grid at that moment.
    UudistaRuutusaraotsikot();
    if (!LsPerustiedot::onkoRuutuSaratiedosto())
        LsPerustiedot::LuoOletusRuutuSaratiedot(oletusleveydet(grd));
    for (int i = 0; i <= 4; ++i)
        grd->Columns(i).setAlignment(i == 3 ? dbgRight : dbgLeft);
    grd->Columns(5).setAlignment(dbgRight);
    // At least two decimals and at most five: 12.5 is shown with two, 1.23456 with all five.
    grd->Columns(5).setNumberFormat(QStringLiteral("###########0.00###"));
    // With 15 columns the loop ends at 12. Column 13 keeps the grid's own alignment and format,
    // and column 14 gets only its alignment after the loop.
    for (int i = 6; i <= grd->ColumnCount() - 3; ++i) {
        grd->Columns(i).setAlignment(dbgRight);
        grd->Columns(i).setNumberFormat(i == 7 || i == 10 ? QStringLiteral("General Number") : QStringLiteral("###########0.00"));
    }
    grd->Columns(14).setAlignment(dbgRight);
    static const QStringList avaimet = [] {
        QStringList a;
        // The keys alternate, width then visibility, and the values are read back by the same
        // positions: column n has its width at 2n and its visibility at 2n + 1, so column 3 uses 6
        // and 7. A key added here shifts that indexing.
        for (int n = 0; n <= 14; ++n)
            a << QStringLiteral("LEVEYS%1").arg(n) << QStringLiteral("NÄKYY%1").arg(n);
        return a;
    }();
    const QList<double> arvot = LsPerustiedot::RuutuSaratiedotAvaimille(avaimet);
    for (int n = 0; n <= 14; ++n) {
        GridColumn sarake = grd->Columns(n);
        // Adding 0.5 before the cut to int rounds a stored width to the nearest whole twip: 1234.6
        // becomes 1235.
        const int leveys = int(arvot[2 * n] + 0.5);
        if (sarake.Width() != leveys)
            sarake.setWidth(leveys);
        // The stored figure works in reverse: 0 shows the column and any other value hides it.
        sarake.setVisible(arvot[2 * n + 1] == 0);
    }
}

}  // namespace

// Finds the loaded window itself, so it can be called on its own as well as from
// asetteleSarakkeet; without a window, or with fewer than 15 columns, it does nothing.
void UudistaRuutusaraotsikot()
{
    VareZevYht2::trap({4216, QStringLiteral("LsLaskunSyotto"), QStringLiteral("UudistaRuutusaraotsikot")}, {}, [] {
        frmLasku *w = frmLasku::loadedInstance();
        if (!w || w->grdTuoterivit->ColumnCount() < 15)
            return;
        static const QStringList avaimet = [] {
            QStringList a;
            for (int n = 0; n <= 12; ++n)
                a << QStringLiteral("OTSIKKO%1").arg(n);
            return a;
        }();
        const QStringList otsikot = LsPerustiedot::SaratiedotAvaimille(avaimet);
        for (int n = 0; n <= 12; ++n)
            w->grdTuoterivit->Columns(n).setCaption(otsikot[n]);
        // The last two captions are fixed here; only columns 0 to 12 take theirs from the
        // settings.
        w->grdTuoterivit->Columns(13).setCaption(QStringLiteral("kp-tili"));
        w->grdTuoterivit->Columns(14).setCaption(QStringLiteral("järjestys"));
    });
}

// Rereads the buffer through the binding that already exists. False means that nothing was read
// and the caller has to get the rows another way; every condition has to hold because Requery only
// repeats the query the recordset was opened with.
bool luePuskuriSidottuna()
{
    Datakontrolli &dat = datTuoterivit();
    if (!gEraAjo || !rivitSidottuPuskuriin() || !dat.Recordset.isOpen() || !dat.OrderBy.isEmpty() ||
        !dat.Parametrit.isEmpty())
        return false;
    // Worked out anew at each call, as the answer depends on whether the buffer table now has the
    // order column. If that no longer matches the bound query, repeating it would give the wrong
    // order or fail.
    const QString lahde =
        LsTiedosto::OnkoJarjestys(dat.Database, QStringLiteral("Tuoterivit")) ? kJarjestetty : kJarjestamaton;
    if (dat.RecordSource != lahde)
        return false;
    dat.Recordset.Requery();
    return true;
}

// Binds the buffer's rows to the grid and lays out the columns. During a run with the database
// already open the binding is kept and the grid is at most refreshed; otherwise the data control
// is opened again. The data control is prepared even when no window is loaded.
void AlustaTuoteriviGridi()
{
    VareZevYht2::trap({4217, QStringLiteral("LsLaskunSyotto"), QStringLiteral("AlustaTuoteriviGridi")}, {}, [] {
        Datakontrolli &dat = datTuoterivit();
        frmLasku *w = frmLasku::loadedInstance();
        bool ajonLopussa = false;
        if (!gEraAjo || !dat.Database.isOpen()) {
            dat.DatabaseName = tuoteriviApuTietokanta();
            // Asked through the connection still open on the buffer, if there is one, before it is
            // opened again.
            const bool jarjestys = dat.Database.isOpen() && dat.Database.Name() == dat.DatabaseName
                                       ? LsTiedosto::OnkoJarjestys(dat.Database, QStringLiteral("Tuoterivit"))
                                       : LsTiedosto::OnkoJarjestys(dat.DatabaseName, QStringLiteral("Tuoterivit"));
            dat.RecordSource = jarjestys ? kJarjestetty : kJarjestamaton;
            dat.Refresh();
            if (w)
                w->grdTuoterivit->setRecordset(dat.Recordset);
        } else if (w) {
            // Rows kept bound in a run that lays the grid out at its end: nothing to show now.
            ajonLopussa = w->riviruudukkoAjonLopussa;
            if (!ajonLopussa)
                w->grdTuoterivit->Refresh();
        }
        if (w && !ajonLopussa) {
            // Widths set here are not the user's resizes: nothing is stored meanwhile.
            const bool oli = w->sarakkeitaAsetellaan;
            // The earlier value is put back on both ways out, not plain false, so a call made
            // while the flag was already up leaves it up.
            w->sarakkeitaAsetellaan = true;
            try {
                asetteleSarakkeet(w->grdTuoterivit);
            } catch (...) {
                w->sarakkeitaAsetellaan = oli;
                throw;
            }
            w->sarakkeitaAsetellaan = oli;
            // Comes after the layout because the sum boxes are placed by the columns' final widths
            // and visibility.
            w->SijoitaSummaluukut();
        }
    });
}

}  // namespace LsLaskunSyotto

void frmLasku::TyhjennaTekstikentat()
{
    VareZevYht2::trap({4218, QStringLiteral("frmLasku"), QStringLiteral("TyhjennaTekstikentat")}, {}, [&] {
        txtAsno->clear();
        txtToimAsno->clear();
        for (QLabel *p : {pnlMaaraYht, pnlYhtMkYht, pnlAleMkYht, pnlNtoMkYht, pnlAlvMkYht, pnlLoppusumma})
            p->clear();
        // The stored column sums are reset together with the labels that show totals, so that
        // neither outlives the other.
        m_sarakesummat = {};
    });
}

// Empties the row buffer in one of three ways, depending on whether a run is on and whether that
// run will replace the rows itself, and then sets the grid up again.
void frmLasku::TyhjennaTuoterivit()
{
    VareZevYht2::trap({4219, QStringLiteral("frmLasku"), QStringLiteral("TyhjennaTuoterivit")}, {}, [&] {
        Datakontrolli &dat = datTuoterivit();
        // The deletes below go through this connection, so it is opened first if the buffer has
        // not been used yet.
        if (!dat.Database.isOpen()) {
            dat.DatabaseName = LsLaskunSyotto::tuoteriviApuTietokanta();
            dat.RecordSource = QStringLiteral("Tuoterivit");
            dat.Refresh();
        }
        if (gEraAjo && rivitAjonTaytettavina && frmLasku::loadedInstance() == this && dat.Recordset.isOpen() &&
            LsLaskunSyotto::rivitSidottuPuskuriin()) {
            // The run replaces the bound rows at once (LsTiedosto::rivitPuskuriin) and reads them again.
        } else if (gEraAjo) {
            // Through the bound rows' own connection, which keeps them bound: read again, now none.
            platform::dao::Recordset &rs = dat.Recordset;
            try {
                // Declared inside the try so that it is destroyed, and an uncommitted delete
                // undone, before the handler reads the rows again.
                platform::dao::WriteTransaction tx(dat.Database);
                dat.Database.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
                tx.commit();
            } catch (...) {
                // Rolled back: the bound rows are read as they are again.
                rs.Requery();
                // Passing the failure on to the trap also skips the grid set-up at the end.
                throw;
            }
            rs.Requery();
            // The window the grid set-up below reads again is this one's.
            if (frmLasku::loadedInstance() != this)
                grdTuoterivit->Refresh();
        } else {
            // AlustaTuoteriviGridi below binds the emptied rows again.
            dat.Database.Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        }
        LsLaskunSyotto::AlustaTuoteriviGridi();
    });
}

void frmLasku::paivitaRivinumero()
{
    const int rivit = grdTuoterivit->RowCount();
    const int rivi = grdTuoterivit->Row();
    const int kohta = rivi < 0 ? 0 : qMin(rivi + 1, rivit + 1);
    lblRivi->setText(QStringLiteral(" rivi: %1 / %2 ").arg(kohta).arg(rivit));
}

void frmLasku::laskeTuoterivitLapi()
{
    // Every row from the first as if its quantity had just been typed; then the first row current.
    VareZevYht2::trap({4220, QStringLiteral("frmLasku"), QStringLiteral("lblExeCute_LaskeTuoteRivitLapi_Change")}, {},
                      [&] {
                          platform::dao::Recordset &rs = datTuoterivit().Recordset;
                          if (!rs.isOpen() || rs.RecordCount() == 0)
                              return;
                          // The calculation is given a column, not a row: it works on the
                          // recordset's current row, and MoveNext continues from there. It must
                          // therefore leave the recordset on the row it was called for.
                          for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                              LsLaskunSyotto::kutsuTuoterivinLaskenta(3);
                          // The loop ends past the last row, where no row is current.
                          rs.MoveFirst();
                          grdTuoterivit->Refresh();
                      });
}

// Asks for the recalculation by changing a label's text; laskeTuoterivitLapi reports its errors
// under that label's Change. The time goes down to milliseconds so that successive requests give
// different texts, as setting the same text again would change nothing.
void frmLasku::pyydaTuoterivienLaskenta()
{
    lblExeCute_LaskeTuoteRivitLapi->setText(VareZevYht2::nykyhetki().toString(QStringLiteral("d.M.yyyy h:mm:ss.zzz")));
}

void frmLasku::paivitaTuoterivit()
{
    if (grdTuoterivit->rowSource())
        grdTuoterivit->Refresh();
}

// Keeps the cursor's column; when no column is current (-1), column 0 is used.
void frmLasku::siirryTuoteriville(int rivi) { grdTuoterivit->moveTo(rivi, qMax(0, grdTuoterivit->Col())); }

void frmLasku::uudelleTuoteriville() { LsNappainkomennot(118, 0); }
