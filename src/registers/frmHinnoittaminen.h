#pragma once
// "Hinnoittaminen": the choices of the price update (base price, factor, rounding, set, copy of the
// register first). OK checks the factor, asks, and closes accepted; the values are kept in
// "hinnoit2.oma" in the product register of this program.
#include "registers/price_update.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmHinnoittaminen : public QDialog {
    Q_OBJECT
public:
    explicit frmHinnoittaminen(QWidget *parent = nullptr);

    // The VAT-change settings: ALVkoodi = 25.5, and the factor by the pricing method.
    void asetaAlvMuutos(bool nettohinnat);
    bool hyvaksytty() const { return m_hyvaksytty; }
    KoMuokkaa::Hinnoittelu hinnoittelu() const;

    QRadioButton *optMyyntihinta, *optOstohinta;
    QLineEdit *txtKerroin;
    QComboBox *lstPyoristys;
    QRadioButton *optKaikki, *optTuoteryhma, *optEhto;
    QLineEdit *txtTuoteryhma;
    QComboBox *lstKentta, *lstOperaattori;
    QLineEdit *txtEhto;
    QCheckBox *chkTeevarmuuskopio;
    QPushButton *cmdTeeVarmuuskopioNyt, *CMDKertoimeksi121, *cmdKertoimeksiAlennuskerroin;
    QLabel *lblALV255;
    QPushButton *cmdOK, *cmdPeruuta;

    void cmdOK_Click();

private:
    bool m_hyvaksytty = false;
};
