#pragma once
// "Avointen laskujen näyttämisjärjestys myyntireskontrassa": the field and the direction in which the
// ledger main window lists the open invoices, kept in "avjarj.oma" (read by the main window's
// builder). Without the file: ascending by due date.
#include "ledger/view_settings_dialog.h"

#include <memory>

class QListWidget;
class QRadioButton;

namespace Ui {
class frmAvointenJarjestys;
}

class frmAvointenJarjestys : public RsAsetusdialogi {
public:
    explicit frmAvointenJarjestys(QWidget *parent = nullptr);
    ~frmAvointenJarjestys() override;

    // "&Avointen järjestys...": the dialog shown modally; after OK the main window is rebuilt in
    // the new order once the command has returned (the rebuild replaces the window that asked).
    static void nayta(QWidget *parent);

    QListWidget *lstKentta;
    QRadioButton *optLaskeva, *optNouseva;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmAvointenJarjestys> ui;
};
