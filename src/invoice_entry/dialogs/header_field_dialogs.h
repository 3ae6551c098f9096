#pragma once
// The invoice header's six extra fields and three reference fields: their captions, the hiding of
// the extra-field grids, and the customer-register fields each one is tied to.
//   frmMaaritaOts34      "lasots34.oma": txtOtsikko(0..5), cboAkKentta(0..5), chkPiilota
//   frmMaaritaViitteemme "maarvmme.oma": cboAkKentta(0..2) for Viitteenne, Viitteemme, Toimitus
// Both open the customer register read-only to list its fields. "&OK" with a customer number on
// the entry screen copies the tied fields of that customer into the header at once.
#include "invoice_print/settings_dialog.h"

#include <QVector>

class QCheckBox;
class QComboBox;
class QLineEdit;

class frmMaaritaOts34 : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaOts34(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);

    // The caption of extra field i (0 … 5); "Lisätieto i+1" when the file sets none.
    static QString otsikko(int i);
    // The customer field tied to extra field i (0 … 5); "" for none.
    static QString kentta(int i);
    static bool piilota();

    QVector<QLineEdit *> txtOtsikko;
    QVector<QComboBox *> cboAkKentta;
    QCheckBox *chkPiilota;
    QPushButton *cmdAsetaOletus;

    void cmdAsetaOletus_Click();

protected:
    void cmdOK_Click() override;
};

class frmMaaritaViitteemme : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaViitteemme(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // The customer field tied to Viitteenne (0), Viitteemme (1) or Toimitus (2); "" for none.
    static QString kentta(int i);

    QVector<QComboBox *> cboAkKentta;

protected:
    void cmdOK_Click() override;
};
