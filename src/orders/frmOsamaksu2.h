#pragma once
// "Maksuerälaskutus", the second dialog: the plan of the instalments for review (table Osamaksu of
// "~osamaks.tmp", editable in the grid) and the customers: the one on the entry screen, or every
// customer of a chosen register.
#include "foundation/data_control.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class DataGrid;
}

namespace Ui {
class frmOsamaksu2;
}

class frmOsamaksu2 : public QDialog {
    Q_OBJECT
public:
    // Builds the plan from "maksuera.oma" (`ruudunNimikkeet`: the texts of the rows on the entry
    // screen) and shows it; a plan that cannot be built is reported and suunnitelmaKunnossa() false.
    explicit frmOsamaksu2(const QStringList &ruudunNimikkeet, QWidget *parent = nullptr);
    ~frmOsamaksu2() override;

    bool suunnitelmaKunnossa() const { return m_kunnossa; }

    QRadioButton *optAsiakkaalle, *optKaikille;
    QLineEdit *txtAsiakaskortisto;
    QPushButton *cmdSelaa, *cmdLuo, *cmdKeskeyta;
    platform::forms::DataGrid *grd;
    Datakontrolli dat;

    void cmdSelaa_Click();

private:
    bool m_kunnossa = false;
    std::unique_ptr<Ui::frmOsamaksu2> ui;
};
