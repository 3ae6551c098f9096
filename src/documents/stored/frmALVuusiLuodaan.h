#pragma once
// The progress window of a build of a database's stored VAT breakdown: the invoices done and their
// count, and "Ohita", which ends the build early (what is built so far is stored).
#include <QDialog>

class QLabel;
class QPushButton;

class frmALVuusiLuodaan : public QDialog {
    Q_OBJECT
public:
    explicit frmALVuusiLuodaan(QWidget *parent = nullptr);

    // lblMonesko: "done / count".
    void naytaMonesko(int tehty, int lukumaara);

    QLabel *lblTeksti;
    QLabel *lblMonesko;
    QPushButton *cmdOhita;
};
