#pragma once
// The frame of the windows that show an open-invoices view table ([Avoimet laskut]): the ledger
// main window and one customer's open invoices. Each shows its table in a grid with the sums of the
// invoiced and the open amounts under their columns; the windows differ in their menus and in what
// a double-click does.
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

class AvoimetRunko : public QMainWindow {
    Q_OBJECT
public:
    ~AvoimetRunko() override;

    Datakontrolli datAvoimetLaskut;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdAvoimetLaskut;
    QLabel *pnlLaskutettu, *pnlAvoinna;

    // The grid column of a field shown (0 "Asiakas" … 7 "Ylipäiviä") in the grid, which holds the
    // view's two identifiers first, hidden.
    static constexpr int kEnsimmainenNakyva = 2;
    static constexpr int kLaskutettu = 7, kAvoinna = 8;

    // Points the data control at the view table of the work file (`jarjestys` an ORDER BY clause or
    // empty), binds the grid, writes the two sums and shows the window maximised in the main window.
    // Throws what the reading throws; the window is then not shown.
    void naytaNakyma(const QString &tiedosto, const QString &jarjestys, const QStringList &summat);
    // Binds the grid to the data control's rows with the window's captions and formats.
    void sidoGridi();
    // Places the grid panel and the totals for the client area's present size.
    void Form_Resize();
    // Places the totals under the Laskutettu and Avoinna columns as shown.
    void sijoitaSummat();

    // A field of the current row ("" without one).
    QString nykyinenKentta(const QString &kentta);
    // A field of the current row for a command that needs one: an empty view raises 3021 with
    // `puuttuu` as its description, which the command reports.
    QString valitunRivinKentta(const QString &kentta,
                               const QString &puuttuu = QStringLiteral("Avoimia laskuja ei ole: asiakasta ei voi valita."));

    // "&Järjestä": the rows by a column picked in the sort dialog.
    void jarjesta();
    // "&Näytä kaikki sarat": every column shown again but the two identifiers.
    void naytaKaikkiSarat();

protected:
    AvoimetRunko(const QString &lomake, const QString &otsikko, QWidget *parent);
    // The load step once the menus are built: the menu rights, fonts and colours, the euro
    // calculator hidden, the phase and company menus shown only with an opened database.
    void lataa(QAction *eurolaskin, QMenu *tyovaihe, QMenu *yritys);
    // The grid's double-click.
    virtual void muokkaaRivia() = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
