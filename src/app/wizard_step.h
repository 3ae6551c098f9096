#pragma once
// The common frame of the new-database wizard's step windows: the four steps, "&OK", "&Peruuta"
// and "Tauolle". OK sets gPeruutettu false and cancel true; both hide the window.
#include "platform/forms/modal.h"

#include <QString>

class QPushButton;
class QVBoxLayout;

class VelhoVaihe : public platform::forms::HiddenDialog {
public:
    VelhoVaihe(const QString &objectName, int vaihe, QWidget *parent = nullptr);

    QPushButton *cmdOK, *cmdPeruuta, *cmdTauolle;

    virtual void cmdOK_Click();
    virtual void cmdPeruuta_Click();
    void cmdTauolle_Click();

protected:
    QVBoxLayout *sisalto;  // the step's own controls go here
};

class frmVelhoPerus : public VelhoVaihe {
public:
    explicit frmVelhoPerus(QWidget *parent = nullptr) : VelhoVaihe(QStringLiteral("frmVelhoPerus"), 0, parent) {}
};

class frmVelhoAsiakas : public VelhoVaihe {
public:
    explicit frmVelhoAsiakas(QWidget *parent = nullptr) : VelhoVaihe(QStringLiteral("frmVelhoAsiakas"), 1, parent) {}
};

class frmVelhoTuote : public VelhoVaihe {
public:
    explicit frmVelhoTuote(QWidget *parent = nullptr) : VelhoVaihe(QStringLiteral("frmVelhoTuote"), 2, parent) {}
};
