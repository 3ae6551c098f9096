#pragma once
// The XML validator's window in its two modes. The offer ("Velmor Xml-validaattorin asennus") asks
// whether to install the missing validator: "&Kyllä" opens the installer's address, "Ei" switches
// the validator off, "Ei, älä kysy myöhemminkään" also writes the per-user marker. The settings mode
// ("XML-validaattorin sijainti ja käyttäminen") keeps the validator's path and the switch;
// "Tallenna" saves, "Peruuta", Escape and the close box close without saving. The form values live
// in xmlvalid.oma in the data root and are read when the window is made.
#include "platform/forms/modal.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmXmlValidointi;
}

class frmXmlValidointi : public platform::forms::HiddenDialog {
public:
    enum class Tila { Tarjous, Asetukset };

    explicit frmXmlValidointi(Tila tila, QWidget *parent = nullptr);
    ~frmXmlValidointi() override;

    QLabel *Label1;
    QLineEdit *txtXmlValidaattorinSijainti;
    QCheckBox *chkAlaValidoi;
    QPushButton *cmdKylla, *cmdEiNyt, *cmdEiIkina, *cmdTallenna, *cmdPeruuta, *cmdSelaa, *cmdAsennaXMLValidaattori,
        *cmdKaynnistaXMLValidaattori;

    void cmdKylla_Click();
    void cmdEiNyt_Click();
    void cmdEiIkina_Click();
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
    void cmdSelaa_Click();
    void cmdAsennaXMLValidaattori_Click();
    void cmdKaynnistaXMLValidaattori_Click();

private:
    void asetaTila(Tila tila);
    bool tallenna();

    std::unique_ptr<Ui::frmXmlValidointi> ui;
};
