#pragma once
// "Avaa laskutus": the choice of the work phase on the open invoicing database, opened modally by
// the company's database list. OK closes this dialog and the database list and starts the phase;
// "&Peruuta" closes the dialog and the database list stays.
#include <QDialog>

class QPushButton;
class QRadioButton;

class frmAvaaVuosi : public QDialog {
    Q_OBJECT
public:
    explicit frmAvaaVuosi(QWidget *parent = nullptr);

    QRadioButton *optLaskunSyotto;
    QRadioButton *optReskontra;
    QRadioButton *optAsiakaskortisto;
    QRadioButton *optTuotekortisto;
    QRadioButton *optPikakortisto;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdPeruuta_Click();
};
