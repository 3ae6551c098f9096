#pragma once
// "Sarjalaskutus - monirivinen lasku asiakaskortistosta": the ten row lines of the multi-row serial
// invoice (per line five sources, each a customer field of a list or a constant of a text box), the
// customer's own product registers and one payment term for all, kept in "sarjamon.oma" of the
// company folder.
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmSarjalaskutusMonirivinen;
}

class frmSarjalaskutusMonirivinen : public QDialog {
    Q_OBJECT
public:
    // The fifty lists get an empty item and the fields of the company customer register, then
    // "sarjamon.oma" is read.
    explicit frmSarjalaskutusMonirivinen(QWidget *parent = nullptr);
    ~frmSarjalaskutusMonirivinen() override;

    platform::forms::ControlArray<QComboBox> lstTuoteno, lstSelite, lstMaara, lstAhinta, lstAlvPros;
    platform::forms::ControlArray<QLineEdit> txtTuoteno, txtSelite, txtMaara, txtAhinta, txtAlvPros;
    QCheckBox *chkAsiakaskohtainenTuotekortisto, *chkSamaMaksuehto;
    QLineEdit *txtSamaMaksuehto;
    QPushButton *cmdSamaMaksuehto, *cmdSarjalaskuta, *cmdPeruuta;
    QLabel *lblSamaMaksuehto;

    void chkSamaMaksuehto_Click();
    void cmdSamaMaksuehto_Click();
    void lblSamaMaksuehto_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdSarjalaskuta_Click();
    std::unique_ptr<Ui::frmSarjalaskutusMonirivinen> ui;
};
