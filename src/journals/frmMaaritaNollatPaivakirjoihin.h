#pragma once
// "Tulostetaanko nollalaskut päiväkirjoihin?": whether the billing journal writes vouchers for
// invoices whose total is 0, kept in "nollapvk.oma" of the company folder. Loading the form loads
// the file, so the saved setting holds whether or not the dialog has been opened: the journal
// reads it through nollalaskutPaivakirjoihin(). "&OK" saves and closes, "&Peruuta" closes.
#include <QDialog>
#include <memory>

class QCheckBox;
class QPushButton;

namespace Ui {
class frmMaaritaNollatPaivakirjoihin;
}

class frmMaaritaNollatPaivakirjoihin : public QDialog {
public:
    explicit frmMaaritaNollatPaivakirjoihin(QWidget *parent = nullptr);
    ~frmMaaritaNollatPaivakirjoihin() override;

    // The settings menu's item: the dialog, modally.
    static void nayta(QWidget *parent);
    // The saved setting, as the form holds it once loaded.
    static bool nollalaskutPaivakirjoihin();
    // "nollapvk.oma" of the company folder.
    static QString asetustiedosto();

    QCheckBox *chkNollatPaivakirjoihin;
    QPushButton *cmdOK, *cmdPeruuta;

    void Form_Load();
    void cmdOK_Click();
    void cmdPeruuta_Click();

private:
    std::unique_ptr<Ui::frmMaaritaNollatPaivakirjoihin> ui;
};
