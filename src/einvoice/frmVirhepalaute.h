#pragma once
// "E-laskun vastaanottoehdotuksen virhepalautteiden tutkiminen": a bank's error feedback shown in
// plain Finnish, and the sent message it names found by its MessageId in a material file or in a
// folder tree (error_feedback.h). Its values are kept in "finvirhe.oma" in the data root.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

class frmVirhepalaute : public QDialog {
    Q_OBJECT
public:
    explicit frmVirhepalaute(QWidget *parent = nullptr);

    // The company list's command: with the multibank program set up, the material "HYLLASKUT" is
    // first fetched for the chosen companies and its file put into the feedback box; a cancelled
    // fetch shows no window.
    static void naytaValikosta(QWidget *parent);
    static QString asetustiedosto();

    QLineEdit *txtVirhepalauteTiedosto;
    QPushButton *cmdSelaaVirhepalautetiedosto;
    QPushButton *cmdVirhepalauteSelvakielisena;
    QPushButton *cmdVirhepalauteAlkuperaisena;
    QLineEdit *txtMessageId;
    QLineEdit *txtAineistotiedosto;
    QPushButton *cmdSelaaAineistotiedosto;
    QPushButton *cmdEtsi;
    QPushButton *cmdAineistoXMLna;
    QLineEdit *txtKansio;
    QPushButton *cmdEtsiKansiosta;
    QPushButton *cmdKeskeyta;
    QLabel *lblTutkittava;
    QPlainTextEdit *txtTietue;
    QPushButton *cmdOP;
    QPushButton *cmdNordea;
    QPushButton *cmdSulje;
    platform::forms::CommonDialog *CommonDialog1;

    void cmdEtsi_Click();
    void cmdEtsiKansiosta_Click();
    void cmdSulje_Click();

private:
    void selaa(QLineEdit *kentta, const QString &otsikko, int paikka, const QString &rutiini);
    void haunAikana(bool kaynnissa);

    bool m_keskeytys = false;
};
