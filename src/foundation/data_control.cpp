#include "foundation/data_control.h"

void Datakontrolli::Refresh()
{
    sulje();
    Database = platform::dao::Database::open(DatabaseName);
    if (!RecordSource.isEmpty())
        Recordset = Database.OpenRecordset(lahdeJarjestettyna(), platform::dao::dbOpenDynaset);
}

QString Datakontrolli::lahdeJarjestettyna() const
{
    return OrderBy.isEmpty() ? RecordSource : RecordSource + QStringLiteral(" ") + OrderBy;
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
