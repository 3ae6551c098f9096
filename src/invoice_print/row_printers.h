#pragma once
// The product-row table of a printed document: the page count before printing, the row printers
// that fill the layout's row slots (rows, carried sums, the totals block, nothing), the heading
// lines, the sum line, the carried-sums line, the totals block and the VAT breakdown line.
//
// The print run owns one Tuoterivitulostin per document with its print state, the document and
// a clone of the row table:
//
//   Tuoterivitulostin rivit(tila, asiakirja);
//   rivit.asetaRivit(&klooni);                 // positioned on the first row
//   AsetaSarakkeet(tila);
//   if (!rivit.AlustaTulostusLuvut(polku)) return;   // the layout cannot hold the rows (told)
//   rivit.aloitaKopio();
//   for (sivu …) { rivit.aloitaSivu(sivu); tulkki.tulostaSivu(sivu, tila.SivujenMaara); }
//
// and answers the interpreter's row slots with TulostaSeuraavaTuoterivi (rivipaikka), SivuTaynna
// and LoppusummatTulostettu of the state. Every printer prints at the printer's current line and
// leaves the line feed to the interpreter; positions are centimetres.
#include "invoice_print/print_columns.h"
#include "invoice_print/print_state.h"
#include "invoice_print/printed_vat_breakdown.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace platform::dao {
class Recordset;
}

namespace LsTulosta {

class Asiakirja;

class Tuoterivitulostin {
public:
    Tuoterivitulostin(Tulostustila &tila, Asiakirja &asiakirja);

    // The rows: the run's clone of the row table (fields 0 … 12 the printable columns). None: no rows.
    void asetaRivit(platform::dao::Recordset *rivit) { m_rivit = rivit; }
    // The document on screen is a delivery note (the entry window's "Lähete"); by default the kind
    // of the entry screen.
    void asetaLaheteRuudulla(bool lahete) { m_laheteRuudulla = lahete; }

    // Counts the row slots of the layout and the pages (SivujenMaara, RivipaikatViimeisella,
    // RivipaikatMuilla, LoppusummanRivit, LaheteLomake) and zeroes the sub-totals. A layout that
    // cannot hold the document's rows (pages before the last with two row slots or fewer for an
    // invoice, none for a delivery note, and a last page too small) is told in a message naming it
    // and gives false. Errors are reported ("frmLasku:AlustaTulostusLuvut") and give false.
    bool AlustaTulostusLuvut(const QString &lomakesovitus);
    // Start of a copy: the totals, the carried sums and the row position start again.
    void aloitaKopio();
    // Start of page `sivu` (1-based) of the copy.
    void aloitaSivu(int sivu);

    // One row slot of an invoice, receipt or order layout (@TUOTERIVI).
    void TulostaSeuraavaTuoterivi();
    // One row slot of a delivery-note layout (@LÄHETERIVI).
    void TulostaSeuraavaLaheterivi();

    // The captions of the printed columns (@RIVIOTSIKOT) and of the delivery-note columns
    // (@LÄHETEOTSIKOT), 10 pt bold in the base font.
    void TulostaRiviotsikot();
    void TulostaLaheteotsikot();
    // The total panels' captions under the row-total, discount, net, VAT and gross columns, each
    // with a rule above it.
    void TulostaSummarivi();
    // "Siirtosumma" and the carried sums; nothing when switched off (siirsumm.oma), when all six
    // sums are 0 or after the totals.
    void TulostaSiirtosummat();

    // The totals block (or its VAT form when loppualv.oma asks for it and every row has its rate).
    void TulostaLoppusummat();
    void TulostaLoppusummatALV(double prosentti);
    // The VAT breakdown in one line: 0 the current currency, -1 the other currency, -2 divided by
    // the exchange rate of valuutta.oma.
    void TulostaALVerittelyRivi(int tapa);
    // The VAT breakdown as a table from the current position (@ALV-TAULUKKO): a caption line, then
    // one line per rate with its base, tax and gross, amounts with thousands apart; the printer is
    // left on the last line, so that the layout's next line comes under the table. A reverse-charge
    // invoice prints its text in place of the table, as the one-line breakdown does.
    void TulostaALVtaulukko();

private:
    bool riveja() const;
    bool rivejaJaljella() const;
    // The steps both kinds of row slot share: without rows the rows are over; the slot is counted
    // on its page; after the last row a slot under printed totals takes one of their lines (no
    // line feed), while totals not yet printed are placed by `loppusummienPaikka`; otherwise
    // `rivinPaikka` fills the slot.
    void seuraavaRivipaikka(const std::function<void()> &loppusummienPaikka, const std::function<void()> &rivinPaikka);
    void tulostaTuoterivi();
    void tulostaLaheterivi();
    double rivinLuku(int sarake) const;
    QString rivinTeksti(int sarake) const;
    // Where a row's free text starts (frmVapaaReuna), read at the first row of a copy.
    bool vapaaTekstiVasemmalta();
    // A number text of a row, with thousands apart when the layout asks for it.
    QString rahaksi(const QString &luku) const { return m_tila.Tuhaterotin ? tuhannetErilleen(luku) : luku; }
    void loppusummarivit(double vasen, double oikea);
    void kaksoisviiva(double oikea, const QString &summa);
    QString alvErittelyRivi(int tapa, int &vaihe);
    // The text a reverse-charge invoice prints in place of its breakdown (rakalvmu.oma); none for
    // any other document.
    std::optional<QString> kaannetynAlvinTeksti();
    // The printed breakdown, after a warning for every rate the company's table `kannat` lacks
    // when the company asks for one (chkTarkAlvErittely).
    Tulostettavaerittely tarkistettuAlvErittely(const QList<double> &kannat);
    // Runs a printing of the breakdown under the error handling of the breakdown line: a Null
    // cancels the job without a report, any other failure ends the job and is reported with the
    // step reached.
    void alvErittelynVirheet(const QString &rutiini, const std::function<void(int &vaihe)> &tulosta);

    Tulostustila &m_tila;
    Asiakirja &m_asiakirja;
    platform::dao::Recordset *m_rivit = nullptr;
    bool m_laheteRuudulla = false;
    std::optional<bool> m_vapaaVasemmalta;
};

// The lines of the totals block, caption and amount ("### ### ### ##0.00"): the rows' total when
// there is a discount or a rounding, the discount with its percent, the discounted price when
// there are both, the rounding; then the final sum.
struct Loppusummarivit {
    QList<std::pair<QString, QString>> rivit;
    std::pair<QString, QString> loppusumma;
};
Loppusummarivit loppusummienRivit(Asiakirja &asiakirja, bool vastarahassa);

// The VAT percent of the VAT form of the totals block (loppualv.oma): when that form is chosen and
// no row of `rivit` with a gross amount carries another VAT percent; none otherwise.
std::optional<double> loppusummienAlvProsentti(platform::dao::Recordset *rivit);

// The closing lines of the VAT form for that percent, caption and amount ("### ### ### ##0.00"):
// the net, the VAT and the amount payable; the VAT is that of the printed breakdown, so that the
// block and the breakdown agree to the cent.
QList<std::pair<QString, QString>> alvMuodonLoppurivit(Asiakirja &asiakirja, double prosentti);

// The VAT rates of the company's table AlvTilit in their stored order (the entry window's datALV
// when it is open).
QList<double> alvTilienKannat();

// The VAT breakdown as a table: the caption line ("", "Veroton", "Vero", "Verollinen"), then for
// each rate of `kannat` that the breakdown has with a gross amount, its caption ("ALV 25,5 %",
// with the company's VAT word) and its base, tax and gross as "### ### ### ##0.00".
QList<QStringList> alvTaulukko(const Tulostettavaerittely &erittely, const QList<double> &kannat,
                               const QString &alvTeksti);

// "Tulosta a-hinta läheteriville" (tilahriv.oma chkHintaLahetteelle): delivery-note rows print
// the unit price; unticked when missing.
bool hintaLahetteelle();

// Prints the text on the current line so that it ends at `loppu`.
void oikealle(const QString &teksti, double loppu);

// Prints the text on the current line inside the column: so that it ends at the column's end, or
// from its start. A text wider than the column is printed whole in the smaller size of the same
// font that fits it, centred on the line's height, and the size is put back.
enum class Tasaus { Vasen, Oikea };
void sarakkeeseen(const QString &teksti, const Sarakepaikka &sarake, Tasaus tasaus = Tasaus::Oikea);

}  // namespace LsTulosta
