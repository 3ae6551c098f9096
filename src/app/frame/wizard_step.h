#pragma once
// The common frame of the new-database wizard's step windows: the four steps, "&OK", "&Peruuta"
// and "Tauolle". OK sets gPeruutettu false and cancel true; both hide the window. Escape and the
// close box cancel as "&Peruuta" does. The caller sets the caption and reads gPeruutettu.
#include "platform/forms/modal.h"

#include <QString>

class QPushButton;
class QVBoxLayout;

class VelhoVaihe : public platform::forms::HiddenDialog {
public:
    // Where the step reports the failures of its buttons: the error positions of OK and cancel
    // and the routine text of OK (the module text is the window's name).
    struct Paikat {
        int ok;
        int peruuta;
        QString okRutiini = QStringLiteral("cmdOK_Click");
    };

    VelhoVaihe(const QString &objectName, int vaihe, const Paikat &paikat, QWidget *parent = nullptr);

    QPushButton *cmdOK, *cmdPeruuta, *cmdTauolle;

    void cmdOK_Click();
    void cmdPeruuta_Click();
    void cmdTauolle_Click();

    void reject() override;

protected:
    // The step's own work on OK, inside its error trap; false keeps the window open.
    virtual bool hyvaksy() { return true; }

    QVBoxLayout *sisalto;  // the step's own controls go here

private:
    Paikat m_paikat;
};

class frmVelhoPerus : public VelhoVaihe {
public:
    explicit frmVelhoPerus(QWidget *parent = nullptr) : VelhoVaihe(QStringLiteral("frmVelhoPerus"), 0, {63, 64}, parent) {}
};

class frmVelhoAsiakas : public VelhoVaihe {
public:
    explicit frmVelhoAsiakas(QWidget *parent = nullptr)
        : VelhoVaihe(QStringLiteral("frmVelhoAsiakas"), 1, {62, 61, QStringLiteral("Command1_Click")}, parent)
    {
    }
};

class frmVelhoTuote : public VelhoVaihe {
public:
    explicit frmVelhoTuote(QWidget *parent = nullptr) : VelhoVaihe(QStringLiteral("frmVelhoTuote"), 2, {57, 58}, parent) {}
};
