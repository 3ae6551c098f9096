#pragma once
// The VAT and currency settings of invoice entry: the exchange rate of the VAT breakdown in euros,
// the reverse-charge conversion's text and account, the zero-rate breakdown and the VAT lists'
// column widths. Each keeps its form values file in the company folder through its settings object.
#include "documents/screen/reverse_charge.h"
#include "invoice_print/settings_dialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// "Valuuttakurssi", "valuutta.oma".
class frmValuuttakurssi : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmValuuttakurssi(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QLineEdit *txtValuuttakurssi, *txtValuuttakurssiSana, *txtKotivaluutta;
};

// "Muunnetaan lasku käänteisen ALV:n mukaiseksi", "rakalvmu.oma".
class frmRakKaantALVmuunna : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmRakKaantALVmuunna(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // What the conversion of the entry window takes from the settings.
    static LsLaskunSyotto::KaantAlvAsetukset kaantAlvAsetukset();
    // The text is printed in the VAT breakdown (chkTulostaLaskunLoppuun).
    static bool tulostaLaskunLoppuun();
    QRadioButton *optSuomi, *optRuotsi, *optEnglanti, *optEi;
    QCheckBox *chkLisaaVikalleTuoteriville, *chkTulostaLaskunLoppuun;
    QRadioButton *optKpTiliEnnallaan, *optKpTiliksi;
    QLineEdit *txtKpTiliksi;
};

// "ALV-erittelyn määritys", "nollaalv.oma": stored only. The frame follows the box at once.
class frmMaaritaNollaAlv : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmMaaritaNollaAlv(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    QCheckBox *chkTilienMukaan;
    QGroupBox *Frame1;
    QRadioButton *optVeroton, *optNolla;
};

// "ALV-erittelylistan sarakkeiden leveydet", "alvlevey.oma": no menu item; the VAT lists read it.
class frmALVleveydet : public AsetusDialogi {
    Q_OBJECT
public:
    explicit frmALVleveydet(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void run(QWidget *parent = nullptr);
    // Width n (0 … 5) in cm, read leniently; "2" when the file does not set it.
    static double leveys(int n);
    std::array<QLineEdit *, 6> txtLeveys{};
};
