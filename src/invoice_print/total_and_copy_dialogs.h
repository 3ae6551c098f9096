#pragma once
// The small print-settings dialogs of the totals, the copy text, the carried sums, the free-text
// margin and own layouts. Each opens with run(parent) and keeps its file in the company folder.
#include "invoice_print/settings_dialog.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Loppusumman tulostumisen määritys", "loppualv.oma": the total as net, VAT and gross at one rate.
class frmMaaritaLoppusumma : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaLoppusumma(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkALV;
    QLineEdit *txtProsentti;
    QPushButton *cmdAsetaALV255;
};

// "Loppusumman tulostumisen määritys", "loppusum.oma": no total in the transfer form's sum box.
// "&OK" clears gPeruutettu, "&Peruuta" sets it.
class frmLoppusummanTulostuminen : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmLoppusummanTulostuminen(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkEiLoppusummaa;

protected:
    void cmdOK_Click() override;
    void cmdPeruuta_Click() override;
    void reject() override;
};

// "Määritä kopioihin tulostuva teksti", "kopiotxt.oma": the text of the second and later copies.
class frmMaaritaKopioteksti : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaKopioteksti(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QLineEdit *txtKopioteksti;
};

// "Siirtosummien tulostus", "siirsumm.oma".
class frmSiirtosummat : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmSiirtosummat(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkSiirtosummiaEiTulosteta;
};

// "Omalomakkeen asetukset", "omalomas.oma": offer saving after an own-layout print (default on).
class frmOmalomakkeenAsetukset : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmOmalomakkeenAsetukset(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkTarjoaTallennusta;
};

// "Vapaan tekstin aloituskohta": "vapaa.oma" holds one line, "True" when a free-text row starts
// at the left edge, "False" when under the name column.
class frmVapaaReuna : public QDialog {
    Q_OBJECT
public:
    explicit frmVapaaReuna(QWidget *parent = nullptr);
    static void run(QWidget *parent = nullptr);
    // True only when the file's first line is exactly "True".
    static bool vasemmastaLaidasta();
    QRadioButton *optVasen;
    QRadioButton *optNimike;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private:
    void cmdOK_Click();
};
