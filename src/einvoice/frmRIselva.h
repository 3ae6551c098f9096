#pragma once
// "Vastaanottoilmoitus selväkielisenä": one ReceiverInfo file shown in plain Finnish, or as it is.
// It reads only.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

class frmRIselva : public QDialog {
    Q_OBJECT
public:
    explicit frmRIselva(QWidget *parent = nullptr);

    // The company list's command: when the multibank program is set up, the material "RI" is first
    // fetched for the chosen companies and its file put into the box; a cancelled fetch shows no
    // window.
    static void naytaValikosta(QWidget *parent);

    QLabel *Label1;
    QLineEdit *txtTiedosto;
    QPushButton *cmdSelaa;
    QPushButton *cmdSelva;
    QPushButton *cmdNaytaXML;
    QPushButton *cmdPoistu;
    platform::forms::CommonDialog *CommonDialog1;

private:
    void cmdSelaa_Click();
};
