#pragma once
// "Sähköpostilaskutus" (meilask.oma): the number range of the e-mail run, the folder its PDFs go
// to, the company tag of their names and the rules of who gets a PDF and an e-mail. Every run shows
// a freshly loaded dialog (kysy), which proposes the invoice numbers of the latest invoice date;
// the run then reads the loaded dialog. "&OK" refuses receipt numbers, saves, sets
// gSuoraveloitusKaikille and clears gPeruttu; "&Peruuta" sets gPeruttu. Both hide the dialog,
// which stays loaded until the next run.
#include "invoice_print/dialog_settings.h"
#include "platform/forms/modal.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmMeilaaLaskut : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmMeilaaLaskut(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Unloads the dialog of the previous run, loads it anew with chkErillisina hidden and shows it
    // modally; gPeruttu tells whether it was cancelled.
    static frmMeilaaLaskut &kysy(QWidget *parent = nullptr);
    static frmMeilaaLaskut *ladattu();
    static void unload();

    // The folder of the PDFs: txtLiitekansio, or "pdfauto" in the home folder when it is empty or
    // names a drive ("c:\pdfauto\"); ends with "/".
    QString liitekansio() const;

    QLineEdit *txtEkaLsno, *txtVikaLsno;
    QComboBox *cboPrinter;
    QLineEdit *txtLiitekansio;
    QPushButton *cmdValitseLiitekansio;
    QLineEdit *txtYritys;
    QCheckBox *chkKaikkiSamaanOsoitteeseen;
    QLineEdit *txtKaikkiOsoitteeseen;
    QCheckBox *chkSpostittomille;
    QLineEdit *txtSpostittomille;
    QCheckBox *chkTulostaPdfKaikista;
    QCheckBox *chkVainJosLaskuKokonaanAvoin;
    QRadioButton *optKaikille, *optEhdolla;
    QListWidget *lstKentta, *lstOperaattori;
    QLineEdit *txtEhto;
    QRadioButton *optKaikki, *opteiverkkolaskut, *optVerkkolaskut;
    QCheckBox *chkSuoraveloitus;
    QCheckBox *chkErillisina;
    QPushButton *cmdOK, *cmdPeruuta;

    void alusta();

public slots:
    void reject() override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdValitseLiitekansio_Click();
};
