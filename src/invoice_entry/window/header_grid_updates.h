#pragma once
// The values the user stores into the header grids of the entry window, by the array row.
#include <QObject>
#include <functional>

namespace platform::forms {
class DataGrid;
}

namespace LsLaskunSyotto {

// Calls `muuttui` with the array row of each value the user stores into the value column of a
// header grid. The grid may already stand on the next row when it reports the stored column, so the
// row is taken from the cell that changed.
void kunOtsikkoarvoTallennettu(platform::forms::DataGrid *grd, QObject *vastaanottaja,
                               std::function<void(int rivi)> muuttui);

}  // namespace LsLaskunSyotto
