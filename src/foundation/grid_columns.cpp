/*
 * Saves the column widths and visibility of a window's first data grid to a key file and restores
 * them by column index, so a saved file suits the grid only while its columns keep their order. A
 * window without a grid is left alone on restoring and opening; saving then writes an empty set of
 * lines.
 */
#include "foundation/grid_columns.h"

#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/numbers_money.h"
#include "foundation/settings_files.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/controls.h"
#include "platform/text/textfiles.h"

#include <QStringList>

namespace VareZevYht2 {

namespace {

using platform::forms::DataGrid;
using platform::forms::GridColumn;

const QString kModule = QStringLiteral("euro.bas");
const QString kWidth = QStringLiteral("LEVEYS");
const QString kShown = QStringLiteral("NÄKYY");
constexpr int kWideEnough = 1500;

}  // namespace

DataGrid *firstDataGrid(QWidget *form)
{
    for (const platform::forms::Control &c : platform::forms::controls(form)) {
        if (auto *grid = qobject_cast<DataGrid *>(c.widget))
            return grid;
    }
    return nullptr;
}

void se_TallennaGridLeveydet(QWidget *form, const QString &path)
{
    trap({2009, kModule, QStringLiteral("se_TallennaGridLeveydet")}, {}, [&] {
        QStringList lines;
        if (DataGrid *grid = firstDataGrid(form)) {
            for (int i = 0; i < grid->ColumnCount(); ++i) {
                const GridColumn column = grid->Columns(i);
                lines.append(kWidth + QString::number(i) + QStringLiteral(" = ") + QString::number(column.Width()));
                lines.append(kShown + QString::number(i) + (column.Visible() ? QStringLiteral(" = 0") : QStringLiteral(" = -1")));
            }
        }
        platform::text::writeLines(foundPath(path), lines);
    });
}

void se_LueGridLeveydet(QWidget *form, const QString &path)
{
    trap({2010, kModule, QStringLiteral("se_LueGridLeveydet")}, {}, [&] {
        // Before anything has been saved, the grid keeps the widths it already has.
        if (!fe_OnkoTiedosto(path))
            return;
        DataGrid *grid = firstDataGrid(form);
        if (!grid)
            return;
        // Every column's two keys from one read of the file.
        QStringList keys;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            keys << kWidth + QString::number(i) << kShown + QString::number(i);
        // The values come in key order, two for each column: column 3 has its width at index 6 and
        // its visibility at index 7.
        const QStringList values = fe_LueAsetukset(path, keys);
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            GridColumn column = grid->Columns(i);
            const int width = int(fe_yleisval(values.value(2 * i)));
            // Set before visibility is looked at, so a hidden column also gets its stored width,
            // however narrow.
            column.setWidth(width);
            // Anything but -1 counts as shown, a missing value included.
            if (values.value(2 * i + 1) != QStringLiteral("-1")) {
                if (width < 60)
                    column.setWidth(kWideEnough);
                column.setVisible(true);
            } else {
                column.setVisible(false);
            }
        }
    });
}

void se_AvaaGridSarat(QWidget *form)
{
    trap({2011, kModule, QStringLiteral("se_AvaaGridSarat")}, {}, [&] {
        DataGrid *grid = firstDataGrid(form);
        if (!grid)
            return;
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            GridColumn column = grid->Columns(i);
            // The limit is lower than on restoring: a visible column of 30 twips stays as it is
            // here, while se_LueGridLeveydet would widen it to 1500.
            if (!column.Visible() || column.Width() < 10) {
                column.setWidth(kWideEnough);
                column.setVisible(true);
            }
        }
    });
}

}  // namespace VareZevYht2
