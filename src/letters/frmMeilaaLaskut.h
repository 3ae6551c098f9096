#pragma once
// "Sähköpostilaskutus" (meilask.oma): the number range of the e-mail run, the folder its PDFs go
// to, the company tag of their names and the rules of who gets a PDF and an e-mail. Every run shows
// a freshly loaded dialog (kysy), which proposes the invoice numbers of the latest invoice date;
// the run then reads the loaded dialog. "&OK" refuses receipt numbers, saves, sets
// gSuoraveloitusKaikille and clears gPeruttu; "&Peruuta" sets gPeruttu. Both hide the dialog,
// which stays loaded until the next run.
#include "invoice_print/stored_run_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMeilaaLaskut : public Laskuajodialogi {
    Q_OBJECT
public:
    explicit frmMeilaaLaskut(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    // Shows a freshly loaded dialog; gPeruutettu tells whether it was cancelled.
    static frmMeilaaLaskut &kysy(QWidget *parent = nullptr) { return Laskuajodialogi::kysy<frmMeilaaLaskut>(parent); }
    static frmMeilaaLaskut *ladattu() { return Laskuajodialogi::ladattu<frmMeilaaLaskut>(); }
    static void unload() { Laskuajodialogi::unload<frmMeilaaLaskut>(); }

    // The folder of the PDFs: txtLiitekansio as eKirje::kirjekansio reads it ("pdfauto/" of the company
    // folder when it is empty); ends with "/". The box shows it whole once the dialog has loaded.
    QString liitekansio() const;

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
    QRadioButton *optKaikki, *opteiverkkolaskut, *optVerkkolaskut;
    QCheckBox *chkSuoraveloitus;

private:
    void cmdOK_Click();
    void cmdValitseLiitekansio_Click();
};
