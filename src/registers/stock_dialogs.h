#pragma once
// The hand-made stock operations of the product register: the stock purchase (frmLisaaVarastoon),
// the stock reset (frmNollaaVarasto, KoMuokkaa::NollaaVarasto), the sales-counter reset
// (KoMuokkaa::NollaaMyyntitilasto) and the setting of the stock-reducing document kind
// (frmVarastonVahentaminen, "varavahe.oma"). Each change is one write transaction over the
// register with the stock-change log attached: the product rows and their log row land together.
#include "platform/forms/modal.h"
#include "registers/register_settings_dialogs.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Lisätään tuotetta": a bought quantity into stock, the purchase price as a weighted average.
// The caller puts the product number into tuotenumero (the window's tag), the register into
// kortisto, sets the caption and shows it modally; OK stores and closes.
class frmLisaaVarastoon : public QDialog {
    Q_OBJECT
public:
    explicit frmLisaaVarastoon(QWidget *parent = nullptr);

    // Shows the dialog for a product of the register (the row view's "Li&sää osto varastoon").
    static void nayta(const QString &kortisto, const QString &tuotenumero, const QString &nimike);

    QLineEdit *txtKpl;
    QLineEdit *txtKplHinta;
    QLineEdit *txtYhthinta;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    QString tuotenumero;
    QString kortisto;

    void cmdOK_Click();
};

// "Nollaa varasto": the ticked counters of every product set to 0. Hidden, not closed, by its
// buttons: one instance keeps its ticks until the program ends.
class frmNollaaVarasto : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmNollaaVarasto(QWidget *parent = nullptr);
    static frmNollaaVarasto &instanssi();

    QLabel *lblTeksti;
    QCheckBox *chkVarastossaKpl;
    QCheckBox *chkOstettuKpl;
    QCheckBox *chkOstettu;
    QCheckBox *chkMyytyKpl;
    QCheckBox *chkMyyty;
    QCheckBox *chkTulossaKpl;
    QCheckBox *chkMenossaKpl;
    QCheckBox *chkLaskuttamattaKpl;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

    void cmdOK_Click();
};

// "Varaston vähentäminen": which saved document kind reduces stock, in "varavahe.oma".
class frmVarastonVahentaminen : public Rekisteriasetusdialogi {
    Q_OBJECT
public:
    explicit frmVarastonVahentaminen(QWidget *parent = nullptr);
    static Lomakeasetukset &asetukset();
    static void nayta();

    QRadioButton *optLaskusta;
    QRadioButton *optLahetteesta;
    QRadioButton *optTilauksesta;
};

namespace KoMuokkaa {

// The stock reset, from the product window ("frmTuote": table Tuotteet of TUOTTEET) or the row
// view ("frmRivitila": the open register's table).
void NollaaVarasto(const QString &kutsuja);
// The sales-counter reset of the open register: Myyty kpl and Myyty mk of a product register,
// Ostanut kpl and Ostanut mk of any other.
void NollaaMyyntitilasto();

// Set by the windows that show the register: refreshes them after a reset has been committed
// (the caller's name as NollaaVarasto got it; "frmRivitila" after the sales-counter reset).
inline std::function<void(const QString &kutsuja)> nollauksenJalkeen;

}  // namespace KoMuokkaa
