#pragma once
// The unit-price settings of invoice entry: "Määritä kenttä, josta a-hinta otetaan" (ahinta.oma:
// the product field of the unit price, and the customer field that may name a price group) and
// "Netto-a-hinnan määritys" (ntoahin.oma: a net unit price computed into a row column).
#include "registers/register_settings_dialogs.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class frmMaaritaAhinta : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmMaaritaAhinta(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QComboBox *lstTkKentta, *lstAkKentta;
};

class frmNettoAhinta : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmNettoAhinta(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QCheckBox *chkLaske;
    QComboBox *lstKentta;
    QRadioButton *optRivisummasta, *optRiviVerotonsummasta;
    QRadioButton *optAhinnasta;
    QLineEdit *txtDesim;

protected:
    bool hyvaksytaanko() override;
};
