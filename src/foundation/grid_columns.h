#pragma once
// Column widths and hidden columns of a window's first data grid, in a settings key file of the
// window's choosing: for each column i, from 0 in grid order,
//   LEVEYSi = width in twips
//   NÄKYYi = 0 (shown) or -1 (hidden)
// On restoring, a column stored hidden stays hidden; a shown one narrower than 60 twips (or one the
// file lacks) comes back 1500 twips wide. Failures go to the error reporter.
class QString;
class QWidget;

namespace platform::forms {
class DataGrid;
}

namespace VareZevYht2 {

void se_TallennaGridLeveydet(QWidget *form, const QString &path);
void se_LueGridLeveydet(QWidget *form, const QString &path);
// Every hidden column, and every column narrower than 10 twips, of the first grid: 1500 wide, shown.
void se_AvaaGridSarat(QWidget *form);

// The first data grid of the window in control order, or null.
platform::forms::DataGrid *firstDataGrid(QWidget *form);

}  // namespace VareZevYht2
