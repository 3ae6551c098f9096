#pragma once
// The ledger's view windows: the overdue invoices, the invoices paid late (all customers, one
// customer), all ledger rows, one customer's rows, one invoice's rows, the payments of a period and
// the invoices open at a past date. They share one frame: a grid filling a panel above a 300-twip
// strip of sum panels that stand under their columns as the grid shows them, and a menu bar.
//
// A builder (ledger_view_windows.h) loads the window, points its data control at the view table or
// at Reskontra, binds the grid (sido), sets the panels' texts and the title and shows it. The
// designed grids show their columns over the view's fields (the rest, the ids among them, hidden);
// the others show every field. frmKaikki and frmAsKaikki edit Reskontra in the grid.
//
// frmLaskutetut (the invoices of a period, or the sums per customer) shows whatever fields its query
// gives and makes its sum panels at run time, one per field, shown under the visible money columns
// (frmRsNakyma_laskutetut.cpp); any number of them can be open at once.
#include "foundation/data_control.h"
#include "ledger/ledger_edits.h"

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;

namespace platform::forms {
class CommandLabel;
class DataGrid;
}

class frmRsNakyma : public QMainWindow {
    Q_OBJECT
public:
    struct Sarake {
        const char *otsikko, *kentta, *muoto;
        int leveys;  // twips
    };
    struct Paneeli {
        const char *nimi;
        int sarake;  // the designed column it stands under
    };
    struct Maaritys {
        const char *lomake, *otsikko, *hakuavain, *saraketiedosto, *luettelo;
        std::vector<Sarake> sarakkeet;  // empty: one column per field
        std::vector<Paneeli> paneelit;
        bool muokattava = false;
        bool paneelitKentittain = false;  // one panel per field, made at run time
    };
    // The window of the form name ("frmEraantyneetLaskut", "frmKaikki", …).
    static const Maaritys &maaritys(const QString &lomake);

    explicit frmRsNakyma(const Maaritys &m, QWidget *parent = nullptr);
    ~frmRsNakyma() override;
    // The loaded window of the form name, or nullptr.
    static frmRsNakyma *ladattu(const QString &lomake);

    const Maaritys &m;
    Datakontrolli dat;
    QFrame *SSPanel1;
    platform::forms::DataGrid *grd;
    QMenu *mnuTiedosto, *mnuMuokkaa, *mnuTulosta, *mnuNayta = nullptr, *mnuTyovaihe = nullptr, *mnuYritys = nullptr,
                                                  *mnuIkkuna, *mnuOhje;
    // A sum panel by its name (nullptr when the window has none such).
    QLabel *paneeli(const QString &nimi) const { return m_paneelit.value(nimi); }

    // Binds the grid to the data control's rows: the designed captions, formats and widths, or every
    // field with the money captions and the column file's widths.
    void sido();
    // The grid column of a designed column (the column itself in an automatic grid).
    int gridSarake(int sarake) const;
    void Form_Resize();
    void sijoitaSummat();
    // A field of the current row ("" without one).
    QString nykyinenKentta(const QString &kentta);
    // Every field of the current row as the view read it (empty without one).
    RsMuokkaa::Rivi nykyinenLuettuRivi();
    // Opens the rows of the statement on the database (the ledger's when none) and binds the grid.
    void avaaLahde(const QString &sql, const QVariantList &arvot, const QString &tietokanta = QString());
    // The same statement read again, the grid bound again.
    void avaaUudelleen();
    // In-grid edits (frmRsNakyma_grid.cpp): a committed cell stored after the row editor's checks,
    // in a transaction that refuses a row changed elsewhere; false when refused.
    bool tallennaSolu(int sarake, QVariant &arvo);
    // The Delete key with whole rows selected: asks, then deletes them.
    void poistaValitut();
    // A menu command that reports its own unexpected error under the window's and its own name.
    QAction *komento(QMenu *valikko, const char *nimi, const QString &teksti, std::function<void()> toiminto);
    // The row whose field holds the value becomes current, in the column (-1 keeps it); false when none.
    bool etsiRivi(const QString &kentta, const QString &arvo, int sarake = -1);

    // The run-time panels of frmLaskutetut (frmRsNakyma_laskutetut.cpp). Setting lblSummat to "2"
    // runs LaskeSummatLaskutetut: the panels made once (PaneelitLataa), placed under their columns
    // (paneelitleveys) and filled with their columns' totals (paneelitLaske).
    platform::forms::CommandLabel *lblSummat = nullptr;
    std::vector<QLabel *> pnlSumma;
    void LaskeSummatLaskutetut();
    void PaneelitLataa();
    void paneelitleveys();
    void paneelitLaske();
    bool paneelitTehty() const { return m_paneelitTehty; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rakennaValikot();
    void lisaaMuokkaukset();
    void rakennaLaskutettujenValikot();
    void lisaaLaskutettujenMuokkaus();
    bool tallennaLaskutettuSolu(int sarake, QVariant &arvo);
    bool onSummarivi() const { return !m.paneelit.empty() || m_paneelitTehty; }
    // The value a cell's text is stored as after the row editor's checks; a message and nullopt when
    // it is refused.
    static std::optional<QVariant> tallennettavaArvo(const QString &kentta, const QString &teksti);
    QMap<QString, QLabel *> m_paneelit;
    bool m_paneelitTehty = false;
};
