#pragma once
// The document on the entry screen as the arithmetic, the due date and the reference number see it.
//
// The routines of LsLaskunSyotto that the entry window's events run (row arithmetic, totals, invoice
// discount and rounding, cash discount, due date, reference number) read and write the document
// through this interface, so that they run and are tested without the window. The entry window
// implements it over its header arrays, grids and total panels and registers itself with
// asetaLaskuruutu when it loads; the routines without a screen argument work on the registered one.
// The logic outside the window (customer lookups, stored documents, the register windows) reaches
// the window's own controls through the same interface, from syottoikkuna().
#include <QString>
#include <QVariant>

class QWidget;

namespace platform::dao {
class Recordset;
}

namespace LsLaskunSyotto {

// The six column totals shown under the row grid, as the panels show them.
struct Sarakesummat {
    QString maara;      // pnlMaaraYht: plain number text
    QString yhteensa;   // pnlYhtMkYht
    QString ale;        // pnlAleMkYht
    QString netto;      // pnlNtoMkYht
    QString alv;        // pnlAlvMkYht
    QString brutto;     // pnlLoppusumma
};

class Laskuruutu {
public:
    virtual ~Laskuruutu() = default;

    // Value column of UserDataOts1 (rows 0-8), UserDataOts2 (rows 0-2) and UserDataSummat (rows 0-5).
    // Null is an invalid QVariant; the arrays hold text as typed, or a QDate the program put there.
    virtual QVariant ots1(int rivi) const = 0;
    virtual void asetaOts1(int rivi, const QVariant &arvo) = 0;
    virtual QVariant ots2(int rivi) const = 0;
    virtual QVariant summat(int rivi) const = 0;
    virtual void asetaSummat(int rivi, const QVariant &arvo) = 0;

    // grdOts1.Refresh and grdSummat.Refresh (the window keeps the grid's current row).
    virtual void paivitaOts1() = 0;
    virtual void paivitaSummat() = 0;

    // The reference cell (row 4, column 1) as the grid holds it: the window commits a pending edit
    // of the cell first (moves the grid's current cell there after letting window events run).
    virtual QString viitesolu() = 0;

    // txtAsno and txtToimAsno.
    virtual QString asno() const = 0;
    virtual QString toimAsno() const = 0;
    // optKuitti is selected.
    virtual bool kuitti() const = 0;

    // The row table behind grdTuoterivit (datTuoterivit.Recordset), its current record the grid's row.
    virtual platform::dao::Recordset &tuoterivit() = 0;
    // The current row was written through tuoterivit(): the grid shows it again.
    virtual void tuoteriviMuuttui() {}
    // The six total panels; brutto is the caption of pnlLoppusumma.
    virtual QString loppusummaPaneeli() const = 0;
    virtual void naytaSarakesummat(const Sarakesummat &summat) = 0;
    // The column totals the screen shows (the last ones given to naytaSarakesummat); a screen that
    // keeps only the final sum gives that.
    virtual Sarakesummat sarakesummat() const
    {
        Sarakesummat s;
        s.brutto = loppusummaPaneeli();
        return s;
    }

    // A batch run fills and saves documents in a loop (gEraAjo).
    virtual bool eraAjo() const = 0;

    // The window's caption (the VAT breakdown shows its steps there and puts the caption back).
    virtual QString otsikko() const { return {}; }
    virtual void asetaOtsikko(const QString &) {}
    // Value column of UserDataOts4 (extra header fields; row 1 is Lisätieto5, the invoice's VAT
    // code) and grdOts4.Refresh.
    virtual QVariant ots4(int) const { return {}; }
    virtual void asetaOts4(int, const QVariant &) {}
    virtual void paivitaOts4() {}
    // Rows were added or changed in bulk: refresh datTuoterivit, number the rows 1, 2, 3 …
    // (JarjestysNumeroiTuoterivit) and lay out the row grid again (AlustaTuoteriviGridi).
    virtual void tuoterivitUudelleen() {}
    // The customer's side of a product row: the product register to use for a product number
    // (ValittuTuotekortisto) and whether the customer is VAT-exempt (OnkoAsiakkaanAlvNolla).
    virtual QString valittuTuotekortisto(const QString &) const { return {}; }
    virtual bool asiakkaanAlvNolla() const { return false; }

    // --- the entry window's controls, as the document's logic drives them (a screen without a
    // window does nothing) ---
    // The window as a widget, to activate its frame or parent a dialog; nullptr without one.
    virtual QWidget *ikkuna() { return nullptr; }
    // txtAsno and txtToimAsno written.
    virtual void asetaAsno(const QString &) {}
    virtual void asetaToimAsno(const QString &) {}
    // The customer's controls: the two number boxes and the billing and delivery address grids.
    enum class Asiakaskentta { Asno, ToimAsno, LaskOs, ToimOs };
    virtual void kohdista(Asiakaskentta) {}
    // The pending edit of an address grid (LaskOs, ToimOs) committed to its array.
    virtual void vahvistaOsoite(Asiakaskentta) {}
    // The focus mark of an address grid's panel taken off.
    virtual void poistaFokusmerkki(Asiakaskentta) {}
    // txtAsiakkaanMuistio1.
    virtual QString muistio1() const { return {}; }
    virtual void asetaMuistio1(const QString &) {}
    // lblAvoimet: the customer's open invoices told at (vasen, yla) twips, red when some are due
    // or cannot be told; or hidden.
    virtual void naytaAvoimetLaskut(const QString &, bool /*punainen*/, int /*vasen*/, int /*yla*/) {}
    virtual void piilotaAvoimetLaskut() {}
    // The invoice's row discount taken again from its extra field (lblExecute captioned with the
    // time to the second: twice within a second runs it once).
    virtual void pyydaRiviAleLisatiedosta() {}
    // Every product row recomputed (lblExeCute_LaskeTuoteRivitLapi captioned with the time).
    virtual void pyydaTuoterivienLaskenta() {}
    // grdTuoterivit.Refresh when the grid is bound.
    virtual void paivitaTuoterivit() {}
    // The product-number column's handling after an edit, run on the current row of tuoterivit(): a
    // known number or barcode fills the row from the product register, an unknown one leaves the
    // name empty (an import's look-up rows).
    virtual void haeRivinTuote() {}
    // A new product row typed as the user types it: the product number stored and handled as the
    // product-number column handles a typed one (a known number fills the row, an unknown one is
    // told of), then the quantity stored and the row computed as after a typed quantity. The
    // caller sums the totals once its rows are in.
    virtual void kirjoitaTuoterivi(const QString & /*tuotenumero*/, double /*maara*/) {}
    // The row grid's current row moved to `rivi`, its column kept.
    virtual void siirryTuoteriville(int) {}
    // F7: the focus to the row grid's new-row line.
    virtual void uudelleTuoteriville() {}
    // The grids' pending edits committed to their arrays (VarmistaGriditiedot).
    virtual void VarmistaGriditiedot() {}
    // The tab order of "maartab.oma" applied again.
    virtual void kaytaSarkainjarjestys() {}
    // The extra fields' captions of "lasots34.oma" (values kept), and their panels hidden or shown.
    virtual void uudistaLisakenttienOtsikot() {}
    virtual void asetteleLisakentat(bool) {}
    // The option button of the kind gNykyinenVaihe selected (its click does nothing then).
    virtual void naytaLaji() {}
    // The number panel's height and the save command of the document's kind.
    enum class Tallennuskomento { Lasku, Tilaus, Lahete };
    virtual void asetaLajinNakyma(int, Tallennuskomento) {}
    // The newest invoice was deleted: the window starts a new document at its next paint when the
    // one on screen is empty.
    virtual void uusinLaskuPoistettu() {}
    // The entry's search-result window (frmLsHakutulos) shown over table Hakutulos of the search
    // database, its column layout from the named file of the company folder when one is named; or
    // closed. A row picked there reaches the document through HakutulosLaskOsGridiin and the like.
    virtual void naytaHakutulos(const QString & /*tietokanta*/, const QString & /*sarakkeet*/) {}
    virtual void suljeHakutulos() {}
    // The row panel's place in "lstrko.oma" of the company folder, read and applied or saved (the
    // Ikkuna menus of the windows beside the entry window).
    virtual void tuoterivipaneelinPaikkaLue() {}
    virtual void tuoterivipaneelinPaikkaTallenna() {}
};

// The screen the routines without a screen argument work on; nullptr when no entry window is loaded.
Laskuruutu *laskuruutu();
void asetaLaskuruutu(Laskuruutu *ruutu);

// The loaded entry window, or nullptr. Unlike laskuruutu() never a screen kept in memory in its
// place: what only the window has (its boxes, grids and focus) is reached through this. The window
// registers itself when it loads and clears this when it unloads.
Laskuruutu *syottoikkuna();
void asetaSyottoikkuna(Laskuruutu *ikkuna);

// Tells in the entry window's status line, without a box that would stop fast typing, what
// happened ("Tuotenumeroa 999 ei löydy."). Nothing without the window or during a batch run.
void Tilaviesti(const QString &teksti);

// The controls a value is typed into, for telling what became of it next to the control.
enum class Viestikohta { Asno, ToimAsno, Otsikko, Tuoterivi };
// As Tilaviesti, and told also in a note next to the control the value was typed into (for Otsikko
// under row `rivi` of the main header grid, for Tuoterivi under the row grid's current row), where
// the user is looking; the note stays until the next key pressed in the window or a new document.
void Kenttaviesti(const QString &teksti, Viestikohta kohta, int rivi = -1);

}  // namespace LsLaskunSyotto
