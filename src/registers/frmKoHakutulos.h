#pragma once
// "Hakutulos": the rows a search found, read-only, read as they are scrolled. "&Valitse" does what
// the search asked for (a register search moves the row view to the current row and unloads the
// window); "&Peruuta" and "&Sulje" hide it ("&Peruuta" after what the search asked for: a
// payment-entry search also ends the run).
// One instance, loaded by the first search and bound again by each later one; the menu "&Tulosta"
// prints or copies the rows, and after a search of the customer or the product register
// "&DOS-muotoon..." writes them into a DOS register file.
#include "platform/dao/Recordset.h"
#include "registers/search_results.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QMenu;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class frmKoHakutulos : public QMainWindow {
    Q_OBJECT
public:
    explicit frmKoHakutulos(QWidget *parent = nullptr);
    ~frmKoHakutulos() override;

    static frmKoHakutulos *ladattu();
    // Binds the rows (at least one) and the search's choice, reads the context's layout and shows
    // the window modeless.
    static void nayta(const platform::dao::Recordset &tulos, const Hakutulos::Valinta &valinta);
    // Unloads the window.
    static void sulje();

    QFrame *SSPanel1;
    platform::forms::DataGrid *grdHakutulos;
    QPushButton *cmdValitse, *cmdPeruuta;
    QMenu *mnuTiedosto, *mnuTulostaValikko;
    QAction *mnuValitse, *mnuTallennaDOSmuotoon, *mnuPeruuta;
    QAction *mnuPaperille, *mnuRivitN, *mnuRiviPaperille, *mnuKaikkiRivitPaperille, *mnuLeikepoydalle,
        *mnuLeikepoydalleN;
    platform::dao::Recordset datHakutulos;  // the bound rows; the grid's current row is its current row
    // What "&Valitse" and "&Peruuta" do for the search that bound the rows.
    const Hakutulos::Valinta &valinta() const { return m_valinta; }

    // RsYleiset::SiirryHakutulokseen; its failure "Valitse ensin rivi" with the error, the window kept.
    void valittu();
    // One row printed as a card, the window's caption as its title.
    void fpaperille(const platform::dao::Recordset &rivi);
    void cmdPeruuta_Click();
    void mnuPeruuta_Click();
    void mnuPaperille_Click();
    void mnuRivitN_Click();
    void mnuRiviPaperille_Click();
    void mnuKaikkiRivitPaperille_Click();
    void mnuLeikepoydalle_Click();
    void mnuLeikepoydalleN_Click();

    // The window's frame: its MDI sub-window, or itself.
    QWidget *kehys();

private:
    void sido(const platform::dao::Recordset &tulos);
    Hakutulos::Valinta m_valinta;
    static QPointer<frmKoHakutulos> s_instance;
};
