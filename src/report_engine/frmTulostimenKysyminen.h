#pragma once
// "Tulostimen kysyminen": whether the print start asks for the printer, whether the printer list
// is taken from the printer layer directly, and the restriction list "tulostimet.oma" of the
// data root. Its controls are kept in "kysytulo.oma" of the data root. The close box cancels.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Ui {
class frmTulostimenKysyminen;
}

class frmTulostimenKysyminen : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmTulostimenKysyminen(QWidget *parent = nullptr);
    ~frmTulostimenKysyminen() override;

    QCheckBox *chkKysyTulostin;
    QCheckBox *chkHaeTulostimetAPIlla;
    platform::forms::ControlArray<QPushButton> cmdRajaaTulostimet;  // 0 create, 1 show, 2 remove
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdRajaaTulostimet_Click(int index);

public slots:
    void reject() override;  // Escape and the close box: as "&Peruuta"

private:
    std::unique_ptr<Ui::frmTulostimenKysyminen> ui;
};

namespace VareZevYht2 {

// Shows the dialog modally (the company list's "&Tulostimen kysyminen / rajaa näytettävät
// tulostimet ..."); gPeruttu tells whether it was cancelled.
void se_NaytaTulostimenKysyminen(QWidget *parent = nullptr);

}  // namespace VareZevYht2
