#pragma once
// The bank-barcode settings of the transfer form: whether and where the barcode prints
// (frmViivakoodi "viivakdi.oma" for the national form, frmViivakoodi2008 "viivak08.oma" for the 2008
// and SEPA forms), and the barcode version (frmViivakoodiVersio, "viivaver.oma").
#include "invoice_print/settings_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmViivakoodi : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmViivakoodi(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);

    QCheckBox *chkViivakoodi;
    QLineEdit *txtViivakoodiY;
    QLineEdit *txtViivakoodiX;
    QCheckBox *chkYhteensopiva;
    QLabel *lblVinkki;
    QLabel *lblTop;
    QLabel *lblLeft;

    // The hint shown when the company's PANKKI1 cannot be turned into the barcode's account.
    static QString vinkki(const QString &pankki1);

protected:
    frmViivakoodi(bool sarja2008, Lomakeasetukset &asetukset, QWidget *parent);

private:
    void chkViivakoodi_Click();
    bool m_sarja2008;
    QString m_ylareuna;  // the suggested top edge shown in lblTop
};

class frmViivakoodi2008 : public frmViivakoodi {
    Q_OBJECT
public:
    explicit frmViivakoodi2008(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
};

class frmViivakoodiVersio : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmViivakoodiVersio(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // 5, 4 (the default) or 2.
    static int versio();

    QRadioButton *optVersio5;
    QRadioButton *optVersio4;
    QRadioButton *optVersio2;
};
