#pragma once
// "Logojen määrittely", "logot.oma" (KEY = value lines): the pictures of the layout variables
// @LOGO1 … @LOGO4, each with an optional printed width and height in centimetres.
#include "platform/forms/ControlArray.h"

#include <QDialog>
#include <QImage>
#include <QSizeF>

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform::forms {
class CommonDialog;
}

// One logo of "logot.oma" (n = 0 … 3 for LOGO1 … LOGO4).
struct Logoasetus {
    QString polku;    // LOGO<n>
    QString leveys;   // LEVEYS<n>, cm
    QString korkeus;  // KORKEUS<n>, cm
};
Logoasetus lueLogoasetus(int n);
// The printed size in cm of a picture whose own size is `oma` cm: neither size keeps its own,
// one size alone keeps the proportions, both stretch.
QSizeF logonKokoCm(QSizeF oma, const QString &leveys, const QString &korkeus);
// Draws logo n at the current printer position in its printed size; nothing when it has no path
// or its file is missing. Error 481 when the file is not a picture.
void se_TulostaLogo(int n);

class frmLogo : public QDialog {
    Q_OBJECT
public:
    explicit frmLogo(QWidget *parent = nullptr);
    // Opens the dialog modally (the menu commands "&Logo..." and "Lo&go...").
    static void run(QWidget *parent = nullptr);

    platform::forms::ControlArray<QLineEdit> txtLogo{"txtLogo"};
    platform::forms::ControlArray<QLineEdit> txtLeveys{"txtLeveys"};
    platform::forms::ControlArray<QLineEdit> txtKorkeus{"txtKorkeus"};
    platform::forms::ControlArray<QLabel> picLogo{"picLogo"};
    platform::forms::ControlArray<QPushButton> cmdValitse{"cmdValitse"};
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;
    platform::forms::CommonDialog *CommonDialog1;

    void txtLogo_Change(int n);
    void cmdValitse_Click(int n);

private:
    void Form_Load();
    void cmdOK_Click();
};
