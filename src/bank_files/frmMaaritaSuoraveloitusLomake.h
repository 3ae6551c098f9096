#pragma once
// "Suoraveloituksen laskulomakesovituksen määrittäminen": whether invoices to direct-debit customers
// have a layout of their own and which layout file it is, kept in "svlomake.oma" of the company
// folder (form values). A modeless dialog, one at a time: "&Tallenna" writes the file and hides the
// dialog, which keeps its values for the next showing; "&Peruuta", Escape and the close box close it
// without writing. The copy button copies the company's invoice layout (LOMAKESOVITUS) to the first
// free "suoravelo" + n + ".lom" of the company folder and opens the copy in the layout editor.
#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmMaaritaSuoraveloitusLomake;
}

class frmMaaritaSuoraveloitusLomake : public QDialog {
public:
    explicit frmMaaritaSuoraveloitusLomake(QWidget *parent = nullptr);
    ~frmMaaritaSuoraveloitusLomake() override;

    // Shows the dialog, loading it first when it is not loaded.
    static frmMaaritaSuoraveloitusLomake *nayta(QWidget *parent = nullptr);
    static frmMaaritaSuoraveloitusLomake *ladattu();
    static QString asetustiedosto();
    // The first "suoravelo" + n + ".lom" (n from 1) of the folder (ending in "/") that is free.
    static QString vapaaKopionNimi(const QString &kansio, int alkaen = 1);

    QCheckBox *chkSvLomake;
    QLineEdit *txtSvLomake;
    QPushButton *cmdValitse, *cmdMuokkaa, *cmdKopioi, *cmdTallenna, *cmdPeruuta;
    QLabel *Label1;

    void cmdValitse_Click();
    void cmdMuokkaa_Click();
    void cmdKopioi_Click();
    void cmdTallenna_Click();
    void cmdPeruuta_Click();
    void reject() override;

private:
    std::unique_ptr<Ui::frmMaaritaSuoraveloitusLomake> ui;
    static QPointer<frmMaaritaSuoraveloitusLomake> s_ikkuna;
};
