/*
 * Refresh closes what is open before opening DatabaseName anew; sulje closes the recordset before
 * its database, and an empty RecordSource opens no recordset.
 */
#include "app/data_control.h"

void Datakontrolli::Refresh()
{
    sulje();
    Database = platform::dao::Database::open(DatabaseName);
    if (!RecordSource.isEmpty())
        Recordset = Database.OpenRecordset(RecordSource, platform::dao::dbOpenDynaset);
}

void Datakontrolli::sulje()
{
    if (Recordset.isOpen())
        Recordset.Close();
    Recordset = platform::dao::Recordset();
    if (Database.isOpen())
        Database.Close();
    Database = platform::dao::Database();
}
