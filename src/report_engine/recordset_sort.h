#pragma once
// Re-sorting the rows a list window shows through the ledger's sort dialog "Järjestetään".
#include <QString>

struct Datakontrolli;

namespace platform::dao {
class Recordset;
}

namespace platform::forms {
class DataGrid;
}

namespace VareZevYhteinen {

// Offers the data control's fields in the sort dialog (a name ending in " mk" shown with the
// company's currency), preselects the field of the current order, and on "&Järjestä" gives the
// data control the new order: a bare table source becomes "SELECT * FROM [table]", the order clause
// replaces the old one, and the rows are read again. A grid bound to the data control is bound to
// the new rows with its column settings kept.
void se_aakkostaRs(Datakontrolli &dat, platform::forms::DataGrid *grid = nullptr);

// Binds the grid to new rows of the same fields, each column keeping its caption, format,
// alignment, width and visibility.
void sidoUudelleen(platform::forms::DataGrid &grid, const platform::dao::Recordset &rs);

// The shown name of a field in the sort dialog.
QString lajittelunNayttonimi(const QString &kentta);

}  // namespace VareZevYhteinen
