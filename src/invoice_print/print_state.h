#pragma once
// The print state of one printed document: what the layout interpreter, the print run, the row
// printers, the heading and sum printers and the totals share while a document prints. The print
// run owns one and hands it to the interpreter and to the row printer.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

namespace LsTulosta {

// The 13 printable columns of a product row, numbered by the fields of the row table.
inline constexpr int kSarakkeita = 13;
enum Sarake {
    SarTuotenumero = 0,
    SarTuoteryhma = 1,
    SarNimike = 2,
    SarMaara = 3,
    SarYksikko = 4,
    SarAhinta = 5,
    SarYhteensa = 6,
    SarAlePros = 7,
    SarAleMk = 8,
    SarNetto = 9,
    SarAlvPros = 10,
    SarAlvMk = 11,
    SarBrutto = 12,
};

// The six carried sums of the printed rows.
struct SiirtosummienArvot {
    double maara = 0;
    double yhteensa = 0;
    double ale = 0;
    double netto = 0;
    double alv = 0;
    double brutto = 0;
    bool nollia() const { return maara == 0 && yhteensa == 0 && ale == 0 && netto == 0 && alv == 0 && brutto == 0; }
};

// The sub-totals of the marker rows: the sum since the last "#" row and the running sum.
struct ValisummienArvot {
    double bruttoJakso = 0, bruttoKaikki = 0;
    double nettoJakso = 0, nettoKaikki = 0;
    double maaraJakso = 0, maaraKaikki = 0;
    double yhteensaJakso = 0, yhteensaKaikki = 0;
};

struct Tulostustila {
    // --- the layout interpreter ---------------------------------------------------------------
    QString LihavointiPois;         // "2": constant text prints without bold; empty at every page start
    QString ValistysPois;           // "2": words flow one after another; empty at every page start
    bool OhitusPaalla = false;      // inside an @000 section on a page before the last
    bool RivitilaPaalla = false;    // inside an @000TUOTERIVI section on a page before the last
    bool LahetealueTyhjana = false; // the same section of a delivery note: lines print empty
    bool EiRivinvaihtoa = false;    // the current line takes no space
    qint32 RiviNumero = 0;          // row number given to "(*)"; runs on over the pages of a copy
    QStringList ToistoRivit;        // the lines of the @TOISTORIVIT block
    qint16 ToistoRivienMaara = 0;
    qint16 ToistoKohta = 0;         // block line being printed (1-based)
    bool ToistoPaalla = false;      // a block was met in this copy
    bool ViivaRivilla = false;      // the current line drew a rule
    bool Tuhaterotin = false;       // @TUHATEROTIN: amounts print with thousands apart ("72 790,00")

    // --- the print run ------------------------------------------------------------------------
    qint16 Kopiot = 0;
    qint16 KopioNro = 0;
    QString Lomakesovitus;           // the layout file in use
    QString EiTuSiirtosummaan;       // "1": row variables print nothing in a carried-sums slot
    bool VastarahaTulostuksessa = false;  // the other-currency run is printing
    QString TallennettuRahayksikko, TallennettuPyoristys;
    QString VastarahaLoppusumma;

    // --- column geometry (sarat.oma) ----------------------------------------------------------
    std::array<double, kSarakkeita> SarakeLeveys{};    // cm; 0 or less: not printed
    std::array<QString, kSarakkeita> SarakeOtsikko{};
    std::array<int, kSarakkeita + 1> SarakeJarjestys{};  // [1 … 13]: the column at that position; -1 none
    double SarakeVali = 0.25;
    double AlvSarakkeenLoppu = 0;    // where the VAT-percent column ends (totals in VAT form)
    double BruttoSarakkeenLoppu = 0; // where the gross column ends (totals block)

    // --- pages and row slots ------------------------------------------------------------------
    qint16 SivujenMaara = 1;
    qint16 RivipaikatViimeisella = 0;
    qint16 RivipaikatMuilla = 0;
    qint16 LoppusummanRivit = 0;
    qint16 TulostettavaSivu = 0;
    qint16 RivipaikkaSivulla = 0;
    qint16 RivipaikatTallaSivulla = 0;
    bool RivitLoppuneet = false;
    bool SivuTaynna = false;
    bool SiirtosummaAlas = false;
    bool LoppusummatTulostettu = false;
    bool LoppusummatSeuraavalle = false;
    qint16 LoppusummanRivejaJaljella = 0;
    bool EanRiveille = false;
    bool LaheteLomake = false;       // the layout holds @LÄHETERIVI

    SiirtosummienArvot Siirtosummat; // the carried sums of the printed rows
    ValisummienArvot Valisummat;     // the sub-totals of the marker rows
};

}  // namespace LsTulosta
