#pragma once
// The register's row view: one grid row per register row (the dynaset KoAstuote::gKortistonTietueet,
// table order, read as it is scrolled) and the quick find above it. Typing a cell checks it first
// (ditto, an emptied number is 0, the e-mail letters, the e-invoice choice); a row typed on the
// new-row line gets its defaults and customer number in the transaction that stores it. The menus
// are register_window_menus'.
#include <QByteArray>
#include <QMainWindow>
#include <memory>

class QFrame;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace Ui {
class frmRivitila;
}

namespace platform::forms {
class DataGrid;
}

class frmRivitila : public QMainWindow {
    Q_OBJECT
public:
    explicit frmRivitila(QWidget *parent = nullptr);
    ~frmRivitila() override;  // the column layout into the register's file

    // The loaded row view of the main window, or nullptr.
    static frmRivitila *ladattu();

    QLineEdit *txtEtsi;
    QPushButton *cmdEtsi;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grdRivitila;

    // Quick find: the next row after the current one holding the text in any column, else the first.
    void cmdEtsi_Click();
    void mnuMuokkaaLisaaEteen_Click();
    void mnuMuokkaaPoista_Click();
    // The current row appended to the subset.
    void grdRivitila_DblClick();
    // The grid and the caption read the rows again (after a change made elsewhere); the current
    // row of the dynaset stays current.
    void virkista();
    QString sarakkeidenTiedosto() const;  // "" for the quick register

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sido();
    bool tarkistaSolu(int sarake, QVariant &arvo);
    void uusiRiviTallennettu();
    void riviVaihtui();
    void taytaAlue(int rivi);
    void paivitaOtsikko();
    bool vetoRiviltaan(QEvent *event);

    std::unique_ptr<Ui::frmRivitila> ui;
    int m_ankkuri = -1;      // the row of the last selection (range anchor)
    bool m_vaihto = false;   // Shift was held at the last mouse press
    bool m_taytetaan = false;
    bool m_uusiRivilla = false;
    bool m_sidotaan = false;
    int m_vedettava = -1;    // the row whose selector the left button pressed, -1 for none
    QPoint m_vedonAlku;
};
