#pragma once
// The invoicing databases of the current company (gTyoHakemisto): each ".qas" file with the dates
// of its first and last invoice, the most recently used one first. From here the user opens a
// database (and chooses the work phase), founds a new one through the wizard, backs up or restores
// a diskette backup, switches company or leaves. The window is loaded afresh every time it is shown, so the list is current.
#include "app/start/database_list.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;

namespace platform::forms {
class CommonDialog;
class DataGrid;
}  // namespace platform::forms

namespace Ui {
class frmVuodet;
}

class frmVuodet : public QMainWindow {
    Q_OBJECT
public:
    // The loaded window, loaded now (the list read) when none is; not shown.
    static frmVuodet *lataa();
    static frmVuodet *ladattu();
    // Unloads the loaded window by code; the program goes on.
    static void pura();
    // Loads (when needed) and shows the window.
    static frmVuodet *nayta();

    ~frmVuodet() override;

    QFrame *SSPanel1;
    platform::forms::DataGrid *grdVuodet;
    QPushButton *cmdAvaa;
    QPushButton *cmdUusi;
    QPushButton *cmdTauko;
    QMenuBar *menubar;
    QMenu *mnuTiedosto;
    QMenu *mnuYritys;
    QAction *mnuTiedostoTeeVarmuus;
    QAction *mnuTiedostoPalautaVarmuus;
    QAction *mnuKorjaaTietokanta;
    QAction *mnuPoistaMontaVanhaaLaskua;
    QAction *mnuTiedostoLopeta;
    QAction *mnuYritysVaihdaYritys;
    platform::forms::CommonDialog *CommonDialog1;
    QMenu *mnuOhje;

    // The rows as the grid shows them (edits included).
    const QList<tietokantaluettelo::Tietokanta> &rivit() const;
    // Column 0 of the current row, or empty.
    QString valittuTietokanta() const;

    void cmdAvaa_Click();
    void cmdUusi_Click();
    void cmdTauko_Click();
    void mnuTiedostoTeeVarmuus_Click();
    void mnuTiedostoPalautaVarmuus_Click();
    void mnuYritysVaihdaYritys_Click();
    void mnuPoistaMontaVanhaaLaskua_Click();
    // The ledger repair of the database of the current row.
    void mnuKorjaaTietokanta_Click();
    void mnuTiedostoLopeta_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit frmVuodet(QWidget *parent = nullptr);

    void Form_Load();
    void Form_Resize();
    void levennaSarakkeille();
    void kytkeValikot();

    static QPointer<frmVuodet> &instanssi();

    std::unique_ptr<Ui::frmVuodet> ui;

    std::shared_ptr<tietokantaluettelo::Tietokantarivit> m_rivit;
    bool m_puretaanKoodista = false;
};
