/*
 * Pairs two notices of the grid: the model's change of a single cell gives the row, and the column
 * update that follows passes it on.
 */
#include "invoice_entry/window/header_grid_updates.h"

#include "platform/forms/DataGrid.h"

#include <memory>

namespace LsLaskunSyotto {

void kunOtsikkoarvoTallennettu(platform::forms::DataGrid *grd, QObject *vastaanottaja,
                               std::function<void(int rivi)> muuttui)
{
    using platform::forms::DataGrid;
    auto rivi = std::make_shared<int>(-1);
    QObject::connect(grd->model(), &QAbstractItemModel::dataChanged, vastaanottaja,
                     [rivi](const QModelIndex &a, const QModelIndex &b, const QList<int> &roolit) {
                         // The stored cell's notice; the grid's own refreshes name their roles.
                         if (a == b && roolit.isEmpty())
                             *rivi = a.row();
                     });
    QObject::connect(grd, &DataGrid::AfterColUpdate, vastaanottaja, [grd, rivi, muuttui](int sarake) {
        // -1 means no cell notice came, and the grid's own row is used. With row 3 stored and the
        // cursor already on row 4, muuttui gets 3.
        const int r = *rivi >= 0 ? *rivi : grd->Row();
        *rivi = -1;
        if (sarake == 1 && r >= 0)
            muuttui(r);
    });
}

}  // namespace LsLaskunSyotto
