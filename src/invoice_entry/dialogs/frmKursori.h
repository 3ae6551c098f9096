#pragma once
// "Kursorin asetukset": where the cursor of a new document starts (the customer number box, the
// customer name grid or the product-number column of the first row), kept in the company's
// "kursori.oma" (its form values file, read by LsLaskunSyotto::kursorinPaikka). "&OK" saves,
// "&Peruuta" saves nothing.
#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class frmKursori;
}

class frmKursori : public QDialog {
    Q_OBJECT
public:
    explicit frmKursori(QWidget *parent = nullptr);
    ~frmKursori() override;

    // Opens the dialog modally (the entry window's "La&skun aloituskohta...").
    static void nayta(QWidget *parent);

    QRadioButton *optAsno, *optLaskOs, *optTriviTnro;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmKursori> ui;
};
