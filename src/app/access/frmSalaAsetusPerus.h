#pragma once
// The password setting dialog for the main start-up password alone.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSalaAsetusPerus : public QDialog {
    Q_OBJECT
public:
    explicit frmSalaAsetusPerus(QWidget *parent = nullptr);
    ~frmSalaAsetusPerus() override;

    QLabel *lblVanha;
    QLineEdit *txtVanha;
    QLabel *lblUusi1;
    QLineEdit *txtUusi1;
    QLabel *lblUusi2;
    QLineEdit *txtUusi2;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private slots:
    void cmdOK_Click();
};
