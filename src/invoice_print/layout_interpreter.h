#pragma once
// The layout interpreter: prints one copy of a document through its print layout file, page by
// page. It reads the lines (repeat blocks, @DYNRIVI, @NIMIKE(*), @VAIHTO), places every word at
// its column on an 80-column grid over the printable width, keeps the sections (@000,
// @000TUOTERIVI), runs the control codes, and hands every data variable to the print run's
// expander and every product-row slot to the print run's row printer. A label written "@?Label"
// prints as constant text at its own column only when the next variable of its line prints a
// text that is not blank ("@?Viitteenne    @VIITTEENNE"); @TUHATEROTIN makes the amounts of the
// rows, the sums and the amount variables print with their thousands apart ("72 790,00"). The page number and the page
// count are given by the print run, which works out the count beforehand.
//
//   LsTulosta::Lomaketulkki tulkki({polku, QStringLiteral("lasku.lom")}, ajo);
//   tulkki.lue();                         // VbError 53 when the file is missing
//   tulkki.aloitaKopio();
//   for (int s = 1; s <= sivuja; ++s) { if (s > 1) printer::current().newPage(); tulkki.tulostaSivu(s, sivuja); }
//
// Everything prints on printer::current() in centimetres. Messages (a TAB in a line, an unknown
// code) show in a message box with OK; a variable whose value is Null discards the print job and
// the page goes on; any other failure of a variable ends the job, is reported ("frmLasku",
// "TulostaMuuttuja", 5060) and the page goes on with the next word.
#include "invoice_print/print_state.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace LsTulosta {

// What a data variable gives the interpreter.
struct Muuttujanarvo {
    enum class Laji {
        Teksti,      // a value to print by the output rule
        Tulostettu,  // the expander printed or drew it itself (rows, headings, forms)
        Tuntematon,  // not a variable: the unknown-code message
        Tyhja        // a Null value: the print job is discarded
    };
    Laji laji = Laji::Tuntematon;
    QString teksti;
    bool lihava = false;       // printed bold
    bool otsikkokoko = false;  // printed 14 pt bold (document texts)

    static Muuttujanarvo arvo(const QString &teksti)
    {
        Muuttujanarvo m;
        m.laji = Laji::Teksti;
        m.teksti = teksti;
        return m;
    }
    static Muuttujanarvo tulostettu() { return laji_(Laji::Tulostettu); }
    static Muuttujanarvo tuntematon() { return laji_(Laji::Tuntematon); }
    static Muuttujanarvo tyhja() { return laji_(Laji::Tyhja); }

private:
    static Muuttujanarvo laji_(Laji l)
    {
        Muuttujanarvo m;
        m.laji = l;
        return m;
    }
};

// A value the variable gives to print.
inline Muuttujanarvo teksti(const QString &t)
{
    return Muuttujanarvo::arvo(t);
}

// The print run as the interpreter sees it.
class Tulostusajo {
public:
    virtual ~Tulostusajo() = default;
    // The value of a data variable: the name without its "@" or "#" and without its font suffix.
    // The printer stands at the word's position in the variable's font.
    virtual Muuttujanarvo muuttuja(const QString &nimi) = 0;
    // Fills one product-row slot (what @TUOTERIVI does).
    virtual void rivipaikka() = 0;
    // The page has no more room for rows.
    virtual bool sivuTaynna() const { return false; }
    // The totals block has been printed (ends an @DYNRIVI repetition).
    virtual bool loppusummatTulostettu() const { return true; }
    // Number of product rows of the document (how often a @TOISTORIVIT block repeats).
    virtual int tuoterivienMaara() const { return 0; }
    // @DYNRIVI: the last page takes any number of rows (the interpreter has set
    // RivipaikatViimeisella of the state to 9999).
    virtual void rajattomatRivipaikat() {}
    // EANPAALLE / EANPOIS: product rows print their EAN barcode or not (EanRiveille of the state
    // is set already).
    virtual void eanRiveille(bool) {}
    // A ledger printout's text line ("@PERINTÄTEKSTI", "@TILIOTETEKSTI" at the start): the run
    // prints the text itself and answers how many layout lines after it the text fills; -1 for
    // any other line.
    virtual int tekstirivi(const QString &) { return -1; }
};

// The layout and how it is named in messages.
struct Lomakesovitus {
    QString polku;          // the layout file
    QString sovitusasetus;  // the layout setting of the document kind, named in the unknown-code
                            // message ("lasku.lom"); empty when no kind is chosen
    QString omalomake;      // an own-form layout: named in its own unknown-code message. Its lines
                            // have no repeat blocks or line-level expansions, its fixed text is
                            // always bold and in its column, and its row blocks on pages before the
                            // last are rows of any document but a delivery note
    bool lahete = false;    // the document is a delivery note
    bool vaihtoSallittu = false;  // @VAIHTO hands the rest of the file to the next document
    // A reminder or statement layout of the ledger: names its row-area marker (in place of
    // "@000TUOTERIVI"). Such a layout has a fixed 1 cm margin, no repeat blocks or line-level
    // expansions, no control codes but "@000", text lines of its own (Tulostusajo::tekstirivi),
    // and its unknown codes name the file; a failing variable is reported under `virheenPaikka`.
    QString reskontranRivialue;
    QString virheModuuli = QStringLiteral("frmLasku");
    QString virheRutiini = QStringLiteral("TulostaMuuttuja");
};

class Lomaketulkki {
public:
    // The interpreter keeps its fields in `tila`, the print run's state, when one is given; else
    // in a state of its own.
    Lomaketulkki(Lomakesovitus sovitus, Tulostusajo &ajo, Tulostustila *tila = nullptr);

    // Reads the layout file (VbError 53 when it does not exist).
    void lue();
    // For a layout given as lines (the file name still names it in messages).
    void asetaRivit(const QStringList &rivit) { m_rivit = rivit; }
    const QStringList &rivit() const { return m_rivit; }

    // Start of a copy: row numbering and the repeat block start again, the sections are closed;
    // the printer in centimetres, Times New Roman 10.
    void aloitaKopio();

    enum class Sivunloppu { Valmis, Vaihto };
    // Prints page `sivu` of `sivuja` from the first line of the file. Vaihto: the run stopped at
    // @VAIHTO; jatka() goes on with the following line for the next document.
    Sivunloppu tulostaSivu(int sivu, int sivuja);
    Sivunloppu jatka();

    // Expands one word that begins with "@" or "#" at the printer's current position
    // (frmLasku.TulostaMuuttuja; the own-form printer calls it too).
    void TulostaMuuttuja(const QString &teksti);

    // x of a 1-based column: the margin plus (column - 1) / 80 of the rest of the printable width.
    static double sarakkeenX(int sarake);
    // The same with the layout's own margin (1 cm on ledger printouts).
    double sanaX(int sarake) const;

    Tulostustila &tila() { return m_tila; }
    int rivinumero() const { return m_rivinumero; }

private:
    bool seuraavaRivi(QString &rivi);
    Sivunloppu tulostaRivit();
    void sijoitaRivi(const QString &rivi);
    bool kasitteleSana(const QString &sana, double x);  // true: the rest of the line is ignored
    void rivinLoppu();
    double dqKorkeus() const;
    bool omaLomake() const { return !m_sovitus.omalomake.isEmpty(); }
    bool reskontranTuloste() const { return !m_sovitus.reskontranRivialue.isEmpty(); }
    void ohitaRivit(int n);

    // Control codes and the output rule (layout_control_codes.cpp).
    void laajennaMuuttuja(const QString &teksti);
    void laajennaReskontranMuuttuja(const QString &teksti);
    void tulostaAjonArvo(const QString &teksti, const QString &nimi, const QString &fonttimaare, bool fontilla,
                         bool oikealle, double x);
    bool ohjauskoodi(const QString &nimi);
    void vaihdaTulostin(const QString &nimi, bool hylkaaTyo);
    void piirraLogo(const QString &nimi);
    void tulostaArvo(const Muuttujanarvo &arvo, const QString &nimi, const QString &fonttimaare, bool fontilla,
                     bool oikealle, double x);
    void tuntematonKoodi(const QString &sana);
    void tabIlmoitus();
    // "@?Label": the label waits for the next variable of its line and prints, as constant text
    // at its own column, only when that variable prints a text that is not blank.
    bool odotaOtsaketta(const QString &teksti, double x);
    void tulostaOdottavaOtsake(const Muuttujanarvo &arvo);

    Lomakesovitus m_sovitus;
    Tulostusajo &m_ajo;
    QStringList m_rivit;
    Tulostustila m_omaTila;
    Tulostustila &m_tila;
    int m_sivu = 1;
    int m_sivuja = 1;
    int m_seuraava = 0;          // index of the next line of the file
    int m_rivinumero = 0;        // line number of the page, for messages
    bool m_edellinenDynrivi = false;
    bool m_toistoKaynnissa = false;
    int m_dynToistot = 0;
    bool m_vaihto = false;
    struct OdottavaOtsake {
        QString teksti;  // with its font suffix
        double x = 0;
    };
    std::optional<OdottavaOtsake> m_otsake;  // "@?Label" waiting for the next variable of the line
};

}  // namespace LsTulosta
