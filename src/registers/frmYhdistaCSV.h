#pragma once
// "Yhdistä siirtotiedosto": the merge window of a separated text file. The caller gives it one
// mapping row per register field (the field's name, the first and second CSV column that feed it,
// the preview of the file's first two records), the match field and column, then shows it modally
// and reads its controls and Tag afterwards: "aja" after "&Aloita" and its questions, "exit" after
// "&Peruuta". The window keeps its controls in "csvasiak.oma", "csvtuote.oma" or "csvmuu.oma" of
// the company folder, by the register kind.
#include "platform/forms/ControlArray.h"
#include "platform/forms/modal.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform::forms {
class CommonDialog;
}

namespace Ui {
class frmYhdistaCSV;
}

class frmYhdistaCSV : public platform::forms::HiddenDialog {
    Q_OBJECT
public:
    explicit frmYhdistaCSV(QWidget *parent = nullptr);
    ~frmYhdistaCSV() override;

    QLineEdit *txtTiedosto;
    QPushButton *cmdValitse;
    QComboBox *cboErotin;
    QComboBox *cboSkandit;
    QGroupBox *fraLisaystapa;
    QRadioButton *optLiitaJatkoksi;
    QRadioButton *optPaivitaKohdistaen;
    QComboBox *cboKohdistuskentta;
    QComboBox *cboCsvKohdistus;
    QLabel *lblFields;
    QPlainTextEdit *txtSisalto;
    QLabel *lblEsim;
    QFrame *SSPanel1;
    QLabel *lblVinkki;
    QPushButton *cmdTestaa;
    QPushButton *cmdAloita;
    QPushButton *cmdPeruuta;
    QPushButton *cmdTyhjenna;
    QPushButton *Command1;
    QPushButton *cmdNaytaVinkki;
    QPushButton *cmdEnd;
    platform::forms::ControlArray<QLabel> lblKentta;
    platform::forms::ControlArray<QLabel> lblPlus;
    platform::forms::ControlArray<QLabel> lblMalli;
    platform::forms::ControlArray<QLabel> lblMalli2;
    platform::forms::ControlArray<QLineEdit> txtLiita;
    platform::forms::ControlArray<QLineEdit> txtLiita2;
    QString Tag;

    // One mapping row per field (from 1), the match field preset to `kohdistus` (an index of the
    // fields) and the key column to 1.
    void asetaKentat(const QStringList &kentat, int kohdistus);
    // The settings file of the open register's kind.
    static QString asetustiedosto();

    void cmdValitse_Click();
    void cmdTestaa_Click();
    void cmdTyhjenna_Click();
    void Command1_Click();
    void cmdAloita_Click();
    void cmdPeruuta_Click();
    void cmdNaytaVinkki_Click();
    void cmdEnd_Click();

public slots:
    void reject() override;  // Escape and the close box: as "&Peruuta"

private:
    // The match field back to the preset one when the shown text names no field of the register.
    void pidaKohdistuskentta();

    std::unique_ptr<Ui::frmYhdistaCSV> ui;
    platform::forms::CommonDialog *m_dialogi;
    int m_oletusKohdistus = 0;
};
