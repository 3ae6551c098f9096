#pragma once
// The two settings dialogs of the lists, each a form values file of the company folder, loaded when
// it opens; "&OK" writes every control and closes, "&Peruuta" (and the close box) closes unwritten.
//   frmTulostuspaiva ("Tulostuspäivän määritys", "tulpvm.oma"): whether the list headings print
//     the print date, and the date printed;
//   frmMaaritaLaskutuslista ("Määritä laskutuslistan tulostus", "lasklist.oma"): the wide customer
//     column of the invoice list, and the period database whose chart of accounts the billing
//     journal by accounts reads ("Valitse" picks it; the path is only stored here).
#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmTulostuspaiva;
class frmMaaritaLaskutuslista;
}

class frmTulostuspaiva : public QDialog {
    Q_OBJECT
public:
    explicit frmTulostuspaiva(QWidget *parent = nullptr);
    ~frmTulostuspaiva() override;
    static void nayta(QWidget *parent);

    QCheckBox *chkTulostetaan;
    QLineEdit *txtTulostuspaiva;
    QPushButton *cmdOK, *cmdPeruuta;

private:
    std::unique_ptr<Ui::frmTulostuspaiva> ui;
};

class frmMaaritaLaskutuslista : public QDialog {
    Q_OBJECT
public:
    explicit frmMaaritaLaskutuslista(QWidget *parent = nullptr);
    ~frmMaaritaLaskutuslista() override;
    static void nayta(QWidget *parent);

    QCheckBox *chkNimiLeveana;
    QLineEdit *txtTilikartta;
    QPushButton *cmdValitse, *cmdOK, *cmdPeruuta;

private:
    void cmdValitse_Click();
    std::unique_ptr<Ui::frmMaaritaLaskutuslista> ui;
};
