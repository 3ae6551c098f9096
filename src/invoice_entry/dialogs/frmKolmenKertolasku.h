#pragma once
// "Kolmen tekijän kertolasku": whether the unit column's number, or the product of two to four
// factors joined by "*", is a third factor of a row's total, its minimum and whether the result goes
// into the quantity column; kept in the company's "kolmkert.oma" (its form values file, which the row
// arithmetic reads through LsLaskunSyotto::RivilaskennanAsetukset). The minimum box is usable only
// while its check box is ticked. "&OK" saves, "&Peruuta" saves nothing.
#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmKolmenKertolasku;
}

class frmKolmenKertolasku : public QDialog {
    Q_OBJECT
public:
    explicit frmKolmenKertolasku(QWidget *parent = nullptr);
    ~frmKolmenKertolasku() override;

    // Opens the dialog modally (the entry window's "Kolmen tekijän kertolasku...").
    static void nayta(QWidget *parent);

    QCheckBox *chkKolmenKertolasku, *chkMinimiveloitus, *chkLaskennantulosMaarakenttaan;
    QLineEdit *txtMinimiveloitus;
    QLabel *Label1;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmKolmenKertolasku> ui;
};
