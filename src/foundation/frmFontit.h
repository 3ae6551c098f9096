#pragma once
// "Fontin määrittäminen": the printer fonts of printed documents in the company's "fontit.oma" (its
// form values file, read by QmvGlobaalit::AsetaFontti): eight rows, 0 headings, 1 normal text, 2-7
// the font numbers 1-6 of the layouts, each a name, a size, bold and italic and a "Valitse..."
// button that offers the printer's fonts. "&OK" saves every row, "&Peruuta" saves nothing.
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::forms {
class CommonDialog;
}

namespace VareZevYht2 {
class Kenttavahti;
}

namespace Ui {
class frmFontit;
}

class frmFontit : public QDialog {
    Q_OBJECT
public:
    explicit frmFontit(QWidget *parent = nullptr);
    ~frmFontit() override;

    // Opens the dialog modally (the "&Fontit..." commands of the entry window and the ledger).
    static void nayta(QWidget *parent);

    // The font chooser of one row: accepted, the row takes the chosen name, size, bold and italic;
    // cancelled, the row stays as it was.
    void valitsefontti(int rivi);

    platform::forms::ControlArray<QLineEdit> txtFontName, txtFontSize;
    platform::forms::ControlArray<QCheckBox> chkFontBold, chkFontItalic;
    platform::forms::ControlArray<QPushButton> cmdValitse;
    platform::forms::ControlArray<QLabel> lblSelite;
    QLabel *Label3;
    QPushButton *cmdOK, *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

private:
    void cmdOK_Click();
    std::unique_ptr<Ui::frmFontit> ui;
    QList<VareZevYht2::Kenttavahti *> m_koot;  // a size must be a number above 0
};
