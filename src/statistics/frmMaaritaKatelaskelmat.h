#pragma once
// "Katelaskelmien määritykset": whether the purchase prices of the product register are without
// VAT (optNetto) or with it (optBrutto), the basis of every margin statistic. Loaded with the form
// values file "maarkate.oma" of the company folder, or, without it, with the basic setting
// HINNOITTELUTAPA ("brutto" chooses optBrutto). Once loaded the dialog holds the basis, shown or
// not, until "&OK" (which writes the file) or "&Peruuta" unloads it: a change not accepted is
// forgotten. The margin statistics read the basis from the loaded dialog.
#include "statistics/margin_rules.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class frmMaaritaKatelaskelmat;
}

class frmMaaritaKatelaskelmat : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaKatelaskelmat(QWidget *parent = nullptr);
    ~frmMaaritaKatelaskelmat() override;

    // The loaded dialog, loaded at first use (again for another company).
    static frmMaaritaKatelaskelmat &lomake();
    // The menu command: shows the loaded dialog modally.
    static void nayta();
    // The basis of the purchase prices as the loaded dialog holds it.
    static Tilasto::Ostohintaperuste peruste();

    QRadioButton *optNetto, *optBrutto;
    QPushButton *cmdOK, *cmdPeruuta;

public slots:
    void reject() override;

private:
    void cmdOK_Click();
    void pura();

    std::unique_ptr<Ui::frmMaaritaKatelaskelmat> ui;
    QString m_yritys;  // the company folder the dialog was loaded for
};
