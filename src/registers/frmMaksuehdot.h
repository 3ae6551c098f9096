#pragma once
// "Maksuehdot": the payment terms (table Maksuehdot, Koodi and Teksti) of the open customer
// register, edited in the grid itself; a new term is typed on the grid's new-row line. "&OK"
// stores the edit in progress and hides the window. Terms are not deleted here.
#include "foundation/data_control.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmMaksuehdot : public QDialog {
    Q_OBJECT
public:
    explicit frmMaksuehdot(QWidget *parent = nullptr);
    ~frmMaksuehdot() override;

    // Shows the terms of KoAstuote::gKortistonTietokanta modally (the row view's "&Maksuehdot...").
    static void nayta();

    Datakontrolli datMaksuehdot;
    platform::forms::DataGrid *grdMaksuehdot;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmndOK;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void cmndOK_Click();
};
