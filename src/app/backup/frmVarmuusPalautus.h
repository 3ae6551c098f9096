#pragma once
// "Varmuuskopion palautus": which parts of a diskette backup the restore brings back. Loaded on
// first use and then only hidden, so that the boxes keep the user's last choice while the program
// runs. "&OK" clears gPeruutettu, "&Peruuta" (also Escape and the close box) sets it.
#include "app/backup/diskette_restore.h"
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QFrame;
class QPushButton;

namespace Ui {
class frmVarmuusPalautus;
}

class frmVarmuusPalautus : public platform::forms::HiddenDialog {
public:
    // The one dialog of the program run, loaded on first use.
    static frmVarmuusPalautus *lataa();
    // Unloads it: the next use starts with every box ticked (tests).
    static void pura();

    ~frmVarmuusPalautus() override;

    QFrame *SSFrame1;
    QCheckBox *chkQas;
    QCheckBox *chkWak;
    QCheckBox *chkWtk;
    QCheckBox *chkOma;
    QCheckBox *chkLom;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

    // The parts the boxes select.
    levykevarmuus::Palautusosat valitutOsat() const;

    void done(int tulos) override;

private:
    explicit frmVarmuusPalautus(QWidget *parent = nullptr);

    std::unique_ptr<Ui::frmVarmuusPalautus> ui;
};
