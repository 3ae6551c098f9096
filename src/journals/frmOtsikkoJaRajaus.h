#pragma once
// The title-and-limit dialog of the VAT breakdown of invoices open at a date: the list's title and
// an optional latest invoice date. Kept loaded and hidden between uses, so that the limit keeps
// what was typed into it while the program runs. "&OK" clears gPeruutettu, "&Peruuta" (also Escape
// and the close box) sets it; both hide the dialog and the opener reads the boxes.
#include "platform/forms/modal.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class frmOtsikkoJaRajaus;
}

class frmOtsikkoJaRajaus : public platform::forms::HiddenDialog {
public:
    explicit frmOtsikkoJaRajaus(QWidget *parent = nullptr);
    ~frmOtsikkoJaRajaus() override;

    // The one dialog of the program, made on first use over the main window.
    static frmOtsikkoJaRajaus &lomake();

    QLineEdit *txtOtsikko, *txtLsPvmViimeistaan;
    QPushButton *cmdOK, *cmdPeruuta;

    void done(int tulos) override;

private:
    std::unique_ptr<Ui::frmOtsikkoJaRajaus> ui;
};
