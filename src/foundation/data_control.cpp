/*
 * Opens and closes the database behind a data control and marks or unmarks grid rows by bookmark.
 * Refresh begins with sulje, so it can be repeated after the source, order or parameters change.
 */
#include "foundation/data_control.h"

#include "platform/forms/DataGrid.h"

void Datakontrolli::Refresh()
{
    sulje();
    Database = platform::dao::Database::open(DatabaseName);
    if (!RecordSource.isEmpty())
        Recordset = Database.OpenRecordset(lahdeJarjestettyna(), platform::dao::dbOpenDynaset, Parametrit);
}

QString Datakontrolli::lahdeJarjestettyna() const
{
    return OrderBy.isEmpty() ? RecordSource : RecordSource + QStringLiteral(" ") + OrderBy;
}

void Datakontrolli::sulje()
{
    // The recordset is closed before the database it was opened from.
    if (Recordset.isOpen())
        Recordset.Close();
    Recordset = platform::dao::Recordset();
    if (Database.isOpen())
        Database.Close();
    Database = platform::dao::Database();
}

void mustaaKaikkiRivit(platform::forms::DataGrid &grid, const Datakontrolli &data)
{
    if (!data.Recordset.isOpen())
        return;
    // The loop moves the clone, so the control's own recordset stays where it is.
    platform::dao::Recordset kopio = data.Recordset.Clone();
    if (kopio.RecordCount() == 0)
        return;
    for (kopio.MoveFirst(); !kopio.Eof(); kopio.MoveNext())
        grid.addSelBookmark(kopio.Bookmark());
}

void valkaiseKaikkiRivit(platform::forms::DataGrid &grid)
{
    for (qsizetype n = grid.SelBookmarks().size(); n > 0; --n)
        grid.removeSelBookmark(0);
}
