#pragma once
// "Hintalaput tuotteille- tarrat asiakkaille": price labels of products and address labels of
// customers on label sheets. The caller puts a copy of its rows, standing on its current row, into
// `dat`, writes the context word into the hidden label lblAction (the work phase "ak", "tk", "pk",
// or "SQL" + the query's index), which initialises the window, and shows it modally. The settings
// are kept per context in "hl" + context + ".oma" of the company folder; "hintalap.oma" there is
// read first as the company's defaults and never written.
#include "platform/forms/CommandLabel.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ControlArray.h"
#include "platform/dao/Recordset.h"
#include "reports/price_labels.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class hintalaput;
}

class hintalaput : public QDialog {
    Q_OBJECT
public:
    explicit hintalaput(QWidget *parent = nullptr);
    ~hintalaput() override;

    // Opens the window modally over a copy of the rows, on the row of `nykyinen` when it has one.
    static void nayta(const platform::dao::Recordset &nykyinen, const QString &konteksti);

    struct {
        platform::dao::Recordset Recordset;
    } dat;
    platform::forms::CommandLabel *lblAction;

    platform::forms::ControlArray<QComboBox> cboRivi, cboFontName, cboMuoto;
    platform::forms::ControlArray<QLineEdit> txtFontSize;
    platform::forms::ControlArray<QCheckBox> optBold, chkFontItalic;
    platform::forms::ControlArray<QPushButton> valitsefontti, cmdTulosta;
    QLineEdit *txtVasenReunus, *txtYlaReuna, *txtTulostusAlueenLeveys, *txtTulostusalueenKorkeus, *txtTarranLeveys,
        *txtTarranKorkeus, *txtAlekkain, *txtRinnan, *txtHiusviiva, *txtTarraa, *txtArkkia, *txtViivakoodinKorkeus;
    QRadioButton *optKutakin, *optSamaa;
    QComboBox *cboViivaKoodi, *cboViivakoodiinTieto, *cboKirjoitin;
    QCheckBox *optKoodiSelvakielisena;
    QLabel *lblVihje, *lblTwipsPerPixelX, *lblTwipsPerPixelY, *lblDPI, *lblDotInch;
    QPushButton *cmdTallenna, *cmdAlusta, *cmdSulje;
    platform::forms::CommonDialog *CommonDialog1;

    void AlustaFormi();
    void Tallennaformi();
    void AsetaKirjoitin();
    void AsetaCboIndex();
    void ValitseFonttiHintalappuun(int k);
    // The label settings as the controls give them.
    Hintalaput::Tarra tarra() const;
    // "&Tulosta" (0) and "T&estaa" (1).
    void cmdTulosta_Click(int index);

    QString kontekstinTiedosto() const;
    static QString oletustiedosto();

private:
    QStringList kenttienNimet() const;

    std::unique_ptr<Ui::hintalaput> ui;
};
