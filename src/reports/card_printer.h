#pragma once
// Cards of a register's rows printed through a layout the user types: "@" variables name the rows'
// fields ("*" for a blank, an optional format expression in braces: "@ostanut*mk{0.00}") and are
// replaced by the current row's values, over the layout's columns (monospaced) or in between its
// words (proportional). The card printer window (frmOmalomake) holds the layout; this module
// reads the values and prints.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform::dao {
class Recordset;
}

namespace Omalomake {

// How the cards share the sheets.
enum class Arkit {
    YksiPerArkki,  // a new page after every card
    MontaArkille,  // a new page when the next card would not fit
    Tayteen,       // cards follow each other, one may run onto the next page
    OmanaTyona,    // every card a print job of its own, confirmed card by card
};

// What the print buttons print.
enum Tapa {
    Kaikki = 0,   // "&Tulosta": every row
    Yhdelle = 1,  // "Tulosta &yhdelle": the row kept when the window opened
    Sovitus = 2,  // "Tulosta lomake&sovitus": the bare layout, variables unreplaced
    Testi = 3,    // "T&estaa (2 sivua)": the first two pages
};

struct Asetukset {
    QString lomake;             // the layout text, lines ended by CR LF or LF
    bool tasavalinen = true;    // monospaced "Courier New"; else proportional "Times New Roman"
    double fonttikoko = 10;     // points
    double vasenMarginaali = 0; // cm
    bool kaksiDesimaalia = true;  // double fields as money text with two decimals
    Arkit arkit = Arkit::YksiPerArkki;
    QString tulostin;           // a printer's device name; empty: the current printer through the print start
};

// The number of times `erotin` occurs in `teksti`, counted from the start without overlaps.
int fe_montakomerkkia(const QString &teksti, const QString &erotin);

// The value text of one variable (without its "@", "*" already turned into blanks) on the current
// row: the first field whose name equals the part before "{" ignoring case, formatted by the part
// in braces through the Jet Format. A name no field has gives "". A failure gives "##virhe##" and is
// reported unless `ilmoitettu` says one was reported already in this print; it is then set.
QString fm_muuttuja(const platform::dao::Recordset &rivi, const QString &muuttuja, bool kaksiDesimaalia,
                    bool &ilmoitettu);

// One layout line with its variables replaced by `arvo` (given the variable's name with "*" as
// blanks), scanned from right to left so that each replacement leaves the columns on its left.
QString korvaaMuuttujat(const QString &rivi, bool tasavalinen, const std::function<QString(const QString &)> &arvo);

// Prints the cards of `rivit` from its first row (Yhdelle: the row of `kirjanmerkki`). Asks before
// more than ten cards; a named printer that is not installed is told and nothing printed; the
// printer that was current before a named one comes back on every way out.
void tulosta(platform::dao::Recordset &rivit, const QByteArray &kirjanmerkki, Tapa tapa, const Asetukset &asetukset);

}  // namespace Omalomake
