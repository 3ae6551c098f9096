#pragma once
// "Omalomaketulostin": prints a register's rows as cards through a layout typed in txtLomsov (see
// card_printer.h). One layout per file word, kept whole in "omalomake-" + word + ".oma" in the
// company folder by "T&allenna" and "&Poistu"; its txtOtsikko is the menu caption.
//
// Opening, by the caller: dat.Recordset = a copy of its rows standing on its current row,
// lblTiedosto = the file word ("ak1", "tk3", ...), lblAction = "a", then any new text into
// lblExecute prepares the window (field list, printers, the row kept, the layout file, the
// lock); then the caller shows it.
#include "foundation/data_control.h"
#include "platform/forms/ControlArray.h"
#include "reports/card_printer.h"

#include <QByteArray>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class CommandLabel;
}

namespace Ui {
class frmOmalomake;
}

class frmOmalomake : public QWidget {
    Q_OBJECT
public:
    explicit frmOmalomake(QWidget *parent = nullptr);
    ~frmOmalomake() override;

    Datakontrolli dat;
    platform::forms::CommandLabel *lblTiedosto, *lblAction, *lblExecute;

    QPlainTextEdit *txtLomsov;
    QLineEdit *txtOtsikko, *txtFonttikoko, *txtVasMarg;
    QRadioButton *optTasavalinen, *optSuhteutettu, *opt2Desim, *optAlaPyorista, *optYksiPerArkki, *optMontaArkille,
        *OptTayteen, *optYksiPerArkkiTauko, *optOletustulostin, *optTulostin;
    QComboBox *cboTulostin;
    QCheckBox *chkLukitse;
    QListWidget *lstKentat;
    platform::forms::ControlArray<QPushButton> cmdTulosta;
    QPushButton *cmdLisaa, *cmdKaikki, *cmdTallenna, *cmdPoistu;

    // "omalomake-" + lblTiedosto + ".oma" in the company folder.
    QString lomaketiedosto() const;
    // Stores every control in the layout file; false when nothing was stored (told).
    bool me_tallennaformi();
    // Every control but the command buttons and the lock box follows the lock box; "< &Lisää" and
    // "<< &Kaikki" too.
    void me_Lukitse();
    // The print settings as the controls give them.
    Omalomake::Asetukset asetukset() const;

private:
    void lblExecute_Change();
    void chkLukitse_Click();
    void lisaaMuuttuja();
    void lisaaKaikki();
    void tulosta(int tapa);
    void naytaFontti();

    std::unique_ptr<Ui::frmOmalomake> ui;
    QByteArray m_kirjanmerkki;  // the caller's current row when the window opened
};
