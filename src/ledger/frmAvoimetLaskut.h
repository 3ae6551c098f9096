#pragma once
// "Avoimet laskut": the window of the sales-ledger work phase. It shows the open-invoices view
// (RsNayta::NaytaAvoimetLaskut builds its table and writes its totals) in a grid with the sums of
// the invoiced and the open amounts under their columns, and carries the whole menu of the ledger.
//
// Layout (twips): the totals strip at the bottom is 300 high with a gap of 25 above it; the grid
// panel fills the rest of the client area, at most 32768 wide; a client area 325 high or less
// keeps the grid panel's size while the totals still move to the bottom. The totals follow their
// columns as the grid shows them, after a scroll or a column resize too.
#include "foundation/data_control.h"

#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace platform::forms {
class DataGrid;
}

class frmAvoimetLaskut : public QMainWindow {
    Q_OBJECT
public:
    explicit frmAvoimetLaskut(QWidget *parent = nullptr);
    ~frmAvoimetLaskut() override;

    // The loaded window, or nullptr.
    static frmAvoimetLaskut *ladattu();

    Datakontrolli datAvoimetLaskut;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdAvoimetLaskut;
    QLabel *pnlLaskutettu, *pnlAvoinna;

    QMenu *mnuTiedosto, *mnuMuokkaa, *mnuMuokkaaLisaa, *mnuMaarita, *mnuTulosta, *mnuNayta, *mnuTyovaihe,
        *mnuTyovaihePikakortisto, *mnuYritys, *mnuIkkuna, *mnuOhje;
    QAction *mnuEurolaskin;

    // The grid column of a field shown (0 "Asiakas" … 7 "Ylipäiviä") in the grid, which holds the
    // view's two identifiers first, hidden.
    static constexpr int kEnsimmainenNakyva = 2;
    static constexpr int kLaskutettu = 7, kAvoinna = 8;

    // Binds the grid to the data control's rows with the window's captions and formats.
    void sidoGridi();
    // Places the grid panel and the totals for the client area's present size.
    void Form_Resize();
    // Places the totals under the Laskutettu and Avoinna columns as shown.
    void sijoitaSummat();
    // "Virkistä avoimet -ikkuna": the view table read again as it is, the last row current.
    void mnuVirkista_Click();
    // "Kirjaa &suoritus...": a payment-entry run from the current row's invoice; an empty view
    // says so and starts none.
    void kirjaaSuorituksia();

    // The manual edits (frmAvoimetLaskut_edits.cpp). A field of the current row ("" without one).
    QString nykyinenKentta(const QString &kentta);
    // "&Korjaa tapahtumaa..." and double-click: the row editor, then back on the row and column.
    void KorjaaTapahtumaa();
    // "&Poista koko lasku...": asks, deletes the current row's invoice and rebuilds.
    void poistaKokoLasku();
    // An add command ("&Reskontratapahtuma...", "&Lasku käsin..."); `sarake` keeps the column.
    void lisaaRivi(bool (*lisays)(), bool sarake);
    // A ledger-wide edit: rebuilt when it changed something.
    static void muokkausJaUudistus(bool (*muokkaus)());
    // After a rebuild: the row of the id current in the new window, in the column (-1 keeps it).
    static void palaaRiville(const QString &reskontratunniste, int sarake);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rakennaValikot();
};
