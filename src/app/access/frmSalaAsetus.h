#pragma once
// "Salasanan asetus": sets the main start-up password, the alternative password and whether the
// alternative user sees the statistics menu. The old main password must be given first (unless no
// password is set). Password files are written only in the protected form.
#include <QDialog>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmSalaAsetus;
}

class frmSalaAsetus : public QDialog {
    Q_OBJECT
public:
    explicit frmSalaAsetus(QWidget *parent = nullptr);
    ~frmSalaAsetus() override;

    QLabel *lblPaakayttaja;
    QLabel *lblVanha;
    QLineEdit *txtVanha;
    QLabel *lblUusi1;
    QLineEdit *txtUusi1;
    QLabel *lblUusi2;
    QLineEdit *txtUusi2;
    QLabel *lblKakkonen;
    QLabel *lblUusiKakkos1;
    QLineEdit *txtUusiKakkos1;
    QLabel *lblUusiKakkos2;
    QLineEdit *txtUusiKakkos2;
    QCheckBox *chkTilastotNakyviin;
    QLabel *lblOhje;
    QLabel *lblHuom;
    QPushButton *cmdOK;
    QPushButton *cmdPeruuta;

private slots:
    void cmdOK_Click();

private:
    std::unique_ptr<Ui::frmSalaAsetus> ui;
};

namespace salasanan_asetus {

// Whether the typed old password opens the current main password file; with no password set
// anything passes. The typed text is wiped.
bool vanhaKelpaa(QLineEdit *vanha);
// Whether the two boxes hold the same text (the copies are wiped).
bool samat(QLineEdit *a, QLineEdit *b);
// Empties the boxes (and overwrites the texts they held).
void tyhjenna(std::initializer_list<QLineEdit *> laatikot);
QLineEdit *salasanakentta(const char *nimi, QWidget *omistaja);

}  // namespace salasanan_asetus
