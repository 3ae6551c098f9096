#pragma once
// "Määritä KTL esikäsittely": whether the multi-company booking groups the file's batches by their
// service id before cutting it (the designed choice) or keeps the order of the file. Form values
// file "ktlyrlu.oma" in the data root, read when the dialog loads; "&OK" writes it and closes;
// "&Peruuta", Escape and the close box write nothing.
#include "platform/forms/modal.h"

#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class frmMaaritaKTLyrlu;
}

class frmMaaritaKTLyrlu : public platform::forms::HiddenDialog {
public:
    explicit frmMaaritaKTLyrlu(QWidget *parent = nullptr);
    ~frmMaaritaKTLyrlu() override;

    QRadioButton *optSailytaAlkupJarjestys, *optNiputaPalvelutunnuksenMukaan;
    QPushButton *cmdOK, *cmdPeruuta;

    static QString asetustiedosto();

private:
    std::unique_ptr<Ui::frmMaaritaKTLyrlu> ui;
};
