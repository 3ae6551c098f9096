#pragma once
// What the customer window frmAsiakas and the product window frmTuote of invoice entry share: a
// menu bar with the invoice-entry phase's menus, the field list "Siirry kenttään:", the free-text
// search "&Etsi..." and one editable grid bound to the window's register cursor (a data control
// that lives for the whole work phase, so that the entry window's lookups read it whether the
// window shows or not: documents/screen/register_windows.h). The window registers itself there
// as the loaded customer or product window, so that the lookups ask it to follow its cursor.
//
// Editing in the grid: "." or "," as the first character takes the value of the same column in the
// row above; an emptied number cell becomes Null; a deleted row is asked about first ("Poistetaanko
// rivi?"); F7 goes to the entry window's new-row line; a row typed on the new-row line is handed to
// uusiRivi() after it is stored.
#include "documents/screen/register_windows.h"
#include "foundation/data_control.h"

#include <QMainWindow>
#include <QSet>

class QAction;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;

namespace platform::forms {
class DataGrid;
}

class LsKortistoikkuna : public QMainWindow, public LsLaskunSyotto::Kortistoruutu {
    Q_OBJECT
public:
    QLabel *lblKelaaKentta;
    QComboBox *lstKelaaKentta;
    QLineEdit *txtEtsi;
    QPushButton *cmdEtsi;

    QMenu *mnuTiedosto;  // more commands may be added before "&Lopeta"
    QAction *mnuTiedostoLopeta;
    QMenu *mnuMuokkaa;
    QAction *mnuMuokkaaLisaaEteen, *mnuEurolaskin, *mnuNaytaKaikkiSarat;
    QMenu *mnuTyovaihe, *mnuPikakortisto, *mnuYritys, *mnuIkkuna, *mnuOhje;
    QAction *mnuTyovaiheAsiakaskortisto, *mnuTyovaiheTuotekortisto, *mnuTyovaiheMyyntireskontra,
        *mnuPikakortistoTasta, *mnuPikakortistoValitusta, *mnuYritysVaihdaTietokanta, *mnuYritysVaihdaYritys,
        *mnuIkkunaSyotto, *mnuIkkunaSuositus, *mnuIkkunaLimittain, *mnuIkkunaVierekkain, *mnuIkkunaJarjesta,
        *mnuIkkunatTallenna, *mnuLueIkkunoidenPaikat;

    // The grid (grdAsiakas or grdTuote).
    platform::forms::DataGrid *gridi() const { return m_grid; }
    // Binds the grid to the cursor again, with the currency captions, number formats and the
    // column layout of the window's file.
    void sidoGridi();
    // The grid and the caption follow the cursor after code moved it.
    void naytaNykyinen() override;
    // Free-text search from the record after the current one, then from the top.
    void Etsi(const QString &teksti);
    // The column layout into the window's file.
    void tallennaSarakkeet();
    // Reads the register again after a change made elsewhere, keeping the current row's place and
    // the column layout.
    void virkista() override;
    // The window's height (its menus, search line and grid) that shows `rivit` rows of the grid.
    int korkeusRiveille(int rivit) const;

protected:
    LsKortistoikkuna(const char *nimi, const char *gridinNimi, QWidget *parent);
    // The constructor of the derived window calls this last.
    void rakenna();

    virtual Datakontrolli &dat() const = 0;
    virtual QString sarakkeidenTiedosto() const = 0;  // "levaklas.oma" / "levtklas.oma"
    virtual QSet<int> numerosarakkeet() const = 0;
    virtual void paivitaOtsikko() = 0;
    // A row typed on the new-row line was stored; the cursor stands on it.
    virtual void uusiRivi() = 0;
    virtual void kaksoisnapsautus() = 0;
    // Checks a typed value before it is stored (the customer window normalises one column).
    virtual void tarkistaArvo(int sarake, QVariant &arvo) { Q_UNUSED(sarake) Q_UNUSED(arvo) }
    virtual void lisaaEteen() = 0;
    // The row shared by both windows' "Lisää e&teen": an empty row before the current one, the rows
    // read again and the cursor on the new row. False when there is no current row.
    bool lisaaTyhjaEteen();
    // The window's own Muokkaa items, added after "Lisää e&teen".
    virtual void lisaaMuokkausvalikkoon(QMenu *valikko) = 0;
    // The Etsi command refreshes first (the customer window re-binds the cursor).
    virtual void ennenHakua() {}

    void closeEvent(QCloseEvent *event) override;
    QString m_moduuli;

private:
    // After the rows were read again: the cursor on the same row number (the last at the end).
    void palaaRiville(int rivi);
    void rakennaValikot();
    void kytkeGridi();
    bool poistaRivi();

    platform::forms::DataGrid *m_grid = nullptr;
    QLayout *m_hakurivi = nullptr;  // "Siirry kenttään:" and the search, above the grid
    bool m_uusiRivilla = false;
    bool m_sidotaan = false;
};

namespace Kortistoikkunat {

// The entry window's F7: the focus to its row grid, on the new-row line, first column.
void siirryTuoteriveille();
// numtark.oma of the company folder: the check is on unless the key holds "0".
bool numerotarkistus(const QString &avain);
}  // namespace Kortistoikkunat

namespace LsAloitus {

// The entry window on top, the product and customer windows below it side by side: the three are
// found among the main window's children by name.
void IkkunatSuositusasetelmaan();

}  // namespace LsAloitus
