#pragma once
// Price labels (and address labels) on label sheets in a page printer, in millimetres: up to five
// lines per label, each a field of the rows or a fixed text with its own font and format, and an
// optional Code 39 or EAN-13 barcode under the lines. Each row of the list gets a number of labels
// in turn, or the current row fills whole sheets. The window hintalaput collects the settings.
#include "platform/dao/Recordset.h"

#include <QString>
#include <array>

namespace Hintalaput {

// Format entries of a label line.
enum Muoto {
    EiMuotoa = -1,
    Vasen = 0,           // the text unchanged, from the label's left edge
    Oikea = 1,           // the text unchanged, ending at the right edge of the print area
    Raha = 2,            // money text with two decimals
    RahaJaYksikko = 3,   // money text, a blank and the company's currency setting
    RahaJaEuroa = 4,     // money text + " euroa"
    RahaJaEuromerkki = 5 // money text + " €"
};

struct Tarrarivi {
    QString teksti;   // the text printed when no field is chosen; empty with no field: no line
    int kentta = -1;  // the position of the field printed, -1 for the text
    double koko = 10;
    QString fontti = QStringLiteral("Arial");
    bool lihava = false;
    bool kursiivi = false;
    int muoto = EiMuotoa;

    bool kaytossa() const { return kentta >= 0 || !teksti.isEmpty(); }
};

enum class Viivakoodi { Code39, Ean13 };

struct Tarra {
    std::array<Tarrarivi, 5> rivit;
    // Sheet, in millimetres.
    double vasenReunus = 0, ylaReuna = 0, alueenLeveys = 70, leveys = 70, korkeus = 42.3;
    int alekkain = 6, rinnan = 3;
    // Each row `tarraa` labels from the first row on, or the current row on `arkkia` full sheets.
    bool kutakin = true;
    int tarraa = 1, arkkia = 1;
    Viivakoodi viivakoodi = Viivakoodi::Code39;
    int viivakoodinKentta = -1;  // -1: no barcode
    QString viivakoodinKorkeus = QStringLiteral("1.8");  // EAN-13 height in centimetres
};

// The text of a line by its format entry.
QString fe_Muotoiltu(const QString &teksti, int muoto);

// Prints the labels of the rows as one print job after the print start; `testi` stops after the
// first full sheet. No rows or a sheet without a whole label: a message and nothing printed.
// Errors end the job and are reported.
void TulostaTarrat(platform::dao::Recordset &rs, const Tarra &tarra, bool testi);

}  // namespace Hintalaput
