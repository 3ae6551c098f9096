#pragma once
// "Avoimet laskut": the window of the sales-ledger work phase. It shows the open-invoices view
// (RsNayta::NaytaAvoimetLaskut builds its table and writes its totals) in the open-invoices frame
// (open_invoices_frame.h) and carries the whole menu of the ledger.
#include "ledger/open_invoices_frame.h"

class QAction;
class QMenu;

class frmAvoimetLaskut : public AvoimetRunko {
    Q_OBJECT
public:
    explicit frmAvoimetLaskut(QWidget *parent = nullptr);

    // The loaded window, or nullptr.
    static frmAvoimetLaskut *ladattu();

    QMenu *mnuTiedosto, *mnuMuokkaa, *mnuMuokkaaLisaa, *mnuMaarita, *mnuTulosta, *mnuNayta, *mnuTyovaihe,
        *mnuTyovaihePikakortisto, *mnuYritys, *mnuIkkuna, *mnuOhje;
    QAction *mnuEurolaskin;

    // "Virkistä avoimet -ikkuna": the view table read again as it is, the last row current.
    void mnuVirkista_Click();
    // "Kirjaa &suoritus...": a payment-entry run from the current row's invoice; an empty view
    // says so and starts none.
    void kirjaaSuorituksia();

    // The manual edits (frmAvoimetLaskut_edits.cpp).
    // "&Korjaa tapahtumaa..." and double-click: the row editor, then back on the row and column.
    void KorjaaTapahtumaa();
    // The row editor on a row; once saved, this window is rebuilt and stands on the row in the
    // column (-1 keeps it). False when the editor was cancelled.
    static bool korjaaJaPalaa(const QString &reskontratunniste, int sarake);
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
    void muokkaaRivia() override { KorjaaTapahtumaa(); }

private:
    void rakennaValikot();
};
