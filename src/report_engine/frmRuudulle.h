#pragma once
// "Tuloste ruudulle": any query result in a grid inside the main window, with the sum of every double
// column under it and a button that copies the rows to the clipboard. One such window at a time: a
// new screen output closes the previous one.
#include "foundation/data_control.h"
#include "platform/forms/ControlArray.h"

#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmRuudulle : public QWidget {
    Q_OBJECT
public:
    explicit frmRuudulle(QWidget *parent = nullptr);
    ~frmRuudulle() override;

    // The window on screen, or nullptr.
    static frmRuudulle *nykyinen();

    Datakontrolli datRuudulle;  // carries the recordset shown
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdRuudulle;
    platform::forms::ControlArray<QLabel> lblSumma{QStringLiteral("lblSumma")};
    QPushButton *cmdLeikepoydalle;

    // Shares the width out equally among the columns (when the window is wide enough).
    void jaaLeveys();
    // Hides every sum panel for good (a report whose column sums mean nothing).
    void piilotaSummaluukut();
    // Closes the window on screen, if any, and lets go of its rows.
    static void suljeNykyinen();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cmdLeikepoydalle_Click();
};

namespace VareZevYht2 {

// Shows the rows in the screen grid window. An empty recordset shows "Ei tulostettavia rivejä."
// unless eiViestia; the caption replaces "Tuloste ruudulle" when given.
void se_RsRuudulle(const platform::dao::Recordset &rs, bool eiViestia = false,
                   const std::optional<QString> &otsikko = std::nullopt);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Places the grid panel and the sum panels of the window (frmRuudulle when none is given): the panel
// fills the window above a strip at the bottom, and each sum panel stands under its column as the
// grid shows it; the panels of hidden columns are hidden.
void se_RsRuudulleAsetaSummaluukut(QWidget *ikkuna = nullptr);
// A sum panel under the grid's column as the grid shows it, scrolled or not (left edge and width
// in the panel's parent), at the top and height given; hidden for a hidden column or when not
// `naytetaan`.
void sijoitaSarakkeenAlle(platform::forms::DataGrid &grid, int sarake, QWidget *luukku, int yla, int korkeus,
                          bool naytetaan = true);

}  // namespace VareZevYhteinen
