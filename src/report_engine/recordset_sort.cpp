/*
 * Lets the user choose a sort order in a modal dialog and applies it to a data control by
 * rewriting its record source and order clause and then refreshing it. The dialog hands its answer
 * back in its Tag, and an empty Tag means that nothing changes. If the refresh fails, the old
 * source and order are put back before the error goes on to the error trap. A bound grid is tied
 * to the new rows again, with its column settings saved before and restored after.
 */
#include "report_engine/recordset_sort.h"

#include "foundation/data_control.h"
#include "foundation/error_reporter.h"
#include "foundation/numbers_money.h"
#include "report_engine/frmAakkostaRs.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/screen.h"
#include "report_engine/table_helpers.h"

#include <QListWidget>

namespace VareZevYhteinen {

namespace {

// The database engine's error for a data type mismatch in an expression. It is listed for the trap
// and tested after it, because it can get a message of its own.
constexpr int kTyyppiristiriitaEhdossa = 3464;

// The text after the last "ORDER BY" of a statement, or -1 for its position when it has none.
qsizetype jarjestyksenAlku(const QString &lahde)
{
    // Gives the index of the keyword itself, so mid() from here keeps "ORDER BY" and left() cuts
    // just before it.
    return lahde.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
}

struct Sarake {
    QString kentta, otsikko, muoto;
    int leveys = 0, tasaus = 0;
    bool nakyy = true;
};

}  // namespace

void sidoUudelleen(platform::forms::DataGrid &grid, const platform::dao::Recordset &rs)
{
    // The settings are copied out before the new recordset is set, since binding may rebuild the
    // columns. They are matched back by field name, not by position, and a column with no saved
    // match stays as the binding left it.
    QList<Sarake> sarakkeet;
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        auto c = grid.Columns(i);
        sarakkeet.append({c.DataField(), c.Caption(), c.NumberFormat(), c.Width(), c.Alignment(), c.Visible()});
    }
    grid.setRecordset(rs);
    for (const Sarake &s : sarakkeet) {
        for (int i = 0; i < grid.ColumnCount(); ++i) {
            auto c = grid.Columns(i);
            if (c.DataField().compare(s.kentta, Qt::CaseInsensitive) != 0)
                continue;
            c.setCaption(s.otsikko);
            c.setNumberFormat(s.muoto);
            c.setAlignment(s.tasaus);
            c.setWidth(s.leveys);
            c.setVisible(s.nakyy);
        }
    }
}

QString lajittelunNayttonimi(const QString &kentta)
{
    // "Summa mk" becomes "Summa EUR" when the currency unit is "EUR"; the three characters cut
    // include the space, which is added again.
    if (kentta.right(3).compare(QLatin1String(" mk"), Qt::CaseInsensitive) == 0)
        return kentta.left(kentta.size() - 3) + QStringLiteral(" ") + VareZevYht2::fe_Rahayksikko();
    return kentta;
}

void se_aakkostaRs(Datakontrolli &dat, platform::forms::DataGrid *grid)
{
    using namespace VareZevYht2;
    frmAakkostaRs dialogi;
    QString valittuNimi;
    const QString vanhaLahde = dat.RecordSource;
    const QString vanhaJarjestys = dat.OrderBy;
    const Paikka paikka{2022, QStringLiteral("VareZevYhteinen"), QStringLiteral("se_aakkostaRs")};
    // An error number left from earlier work could otherwise be taken for 3464 in the test after
    // the trap.
    clearErr();
    trap(paikka, {kTyyppiristiriitaEhdossa}, [&] {
        // The two lists are filled in step, so a row number in the shown names also finds the real
        // field name in lst2.
        dialogi.lst->clear();
        dialogi.lst2->clear();
        for (int i = 0; i < dat.Recordset.Fields.Count(); ++i) {
            const QString nimi = dat.Recordset.Fields[i].Name();
            dialogi.lst->addItem(lajittelunNayttonimi(nimi));
            dialogi.lst2->addItem(nimi);
        }
        QString nykyinen = dat.OrderBy;
        if (nykyinen.isEmpty() && jarjestyksenAlku(dat.RecordSource) >= 0)
            nykyinen = dat.RecordSource.mid(jarjestyksenAlku(dat.RecordSource));
        if (!nykyinen.isEmpty()) {
            // Skips the 8 characters of "ORDER BY": "ORDER BY Nimi" leaves "NIMI". The whole rest
            // must equal a shown name, case apart, or no row is selected here.
            const QString kentta = nykyinen.mid(8).trimmed().toUpper();
            for (int i = 0; i < dialogi.lst->count(); ++i) {
                if (dialogi.lst->item(i)->text().toUpper() == kentta)
                    dialogi.lst->setCurrentRow(i);
            }
        }
        platform::forms::showModal(dialogi);
        if (dialogi.Tag.isEmpty())
            return;
        // Kept outside the lambda because the message after the trap needs the name.
        valittuNimi = dialogi.lst->currentItem() ? dialogi.lst->currentItem()->text() : QString();
        QString lahde = dat.RecordSource;
        // A source that still carries its own order (set in one piece by its window) loses it here.
        if (dat.OrderBy.isEmpty() && jarjestyksenAlku(lahde) >= 0)
            lahde = lahde.left(jarjestyksenAlku(lahde)).trimmed();
        // A source that is not a SELECT is taken as a table name; the brackets let it contain
        // spaces.
        if (!lahde.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            lahde = QStringLiteral("SELECT * FROM [%1]").arg(tarkistettuTaulunNimi(dat.Database, lahde.trimmed()));
        dat.RecordSource = lahde;
        dat.OrderBy = dialogi.Tag;
        dialogi.Tag.clear();
        try {
            dat.Refresh();
        } catch (const platform::VbError &) {
            // Both parts go back together, since the source may have lost its own order clause
            // above. Errors of this second refresh are ignored, so that the rethrow passes on the
            // first one.
            dat.RecordSource = vanhaLahde;
            dat.OrderBy = vanhaJarjestys;
            ignoreErrors([&] { dat.Refresh(); });
            if (grid && dat.Recordset.isOpen())
                sidoUudelleen(*grid, dat.Recordset);
            throw;
        }
        if (grid)
            sidoUudelleen(*grid, dat.Recordset);
        platform::forms::DoEvents();
    });
    if (Err().number != kTyyppiristiriitaEhdossa)
        return;
    // A date order over rows that lack the date (advance payments and the like).
    if (!valittuNimi.contains(QStringLiteral("päivä")) && !valittuNimi.contains(QLatin1String("pvm")))
        se_PulmaIlmoitus(paikka.position, paikka.module, paikka.routine);
    else
        platform::forms::MsgBox(QStringLiteral("En voi järjestää kentän '") + valittuNimi +
                                QStringLiteral("' mukaan, koska se puuttuu jostakin tapahtumasta (esim. ENSU tai "
                                               "postiennakko). Ennen kuin yrität järjestää uudellee, poistu "
                                               "myyntireskontrasta ja palaa siihen uudelleen."));
}

}  // namespace VareZevYhteinen
