#pragma once
// What the drawings of the preprinted form's parts (frmPsLomakePiirto) share: the printer state
// saved on entry and restored on exit, the set-up in millimetres and Arial, placing texts, the
// data line step, fitting a text into a width, the form's top and the amount format.
//
// Positions are millimetres from the top-left corner of the printable area. A text printed "at
// (x, y)" has its top-left corner there; "with line end" moves to x = 0 one line lower, "in line"
// leaves the position behind the text.
#include "platform/printer/Document.h"

#include <QString>
#include <array>
#include <functional>

struct PsLomakkeenTiedot;

namespace PsPiirto {

// Saves the printer's position, scale, font (name, size, bold, italic) and draw width, then sets
// millimetres, prints one blank at the position in Times New Roman and sets Arial without bold,
// italic, underline or strike-through, with transparent text. The destructor puts the saved state
// back; palauta(dy) does it at once, with dy added to the saved y (in the saved scale).
class Piirtotila {
public:
    Piirtotila();
    ~Piirtotila();
    Piirtotila(const Piirtotila &) = delete;
    Piirtotila &operator=(const Piirtotila &) = delete;

    void palauta(double dy = 0);

private:
    double m_x, m_y;
    printer::ScaleMode m_skaala;
    QString m_fontti;
    double m_koko;
    bool m_lihava, m_kursiivi;
    int m_leveys;
    bool m_palautettu = false;
};

// The printable width truncated to whole millimetres, and the printable height.
double leveys();
double korkeus();

// The top of the transfer form: 184.4 + offset when the printable height is above 266.4 mm,
// otherwise the truncated height less `lyhyella` (the offset is then not used).
double lomakkeenYla(double siirtymaMm, double lyhyella);

void fontti(double koko, bool lihava);

// The text at (x, y) with line end, and in line.
void teksti(double x, double y, const QString &s);
void tekstiRivilla(double x, double y, const QString &s);
// The text at x on the current line, with line end (the "next lines" of a caption column).
void seuraavalle(double x, const QString &s);
// The data line step: 1.1 × the height of "dq" in the current font.
double datarivi();
// The text at (x, y), in line, without its last characters while it is wider than the width.
void mahtuen(double x, double y, const QString &s, double leveys);
// The account font size of the 2008 transfer form: from `koko` down one point at a time while the
// widest account line, measured at that size, is wider than 86 mm; it stops at 4 pt.
double sovitaTilifontti(double koko, const std::function<double(double koko)> &leveinRivi);
// Parts of both transfer forms: the payee's national accounts (PANKKI1 … PANKKI3) at x 20 from y,
// three lines when PANKKI2 or PANKKI3 is given, otherwise PANKKI1 on the second line; the captions
// n … m right-aligned so that they end at x 15, on the lines from y; and whether "loppusum.oma"
// leaves the amount box empty.
void pankkitilit(double y);
void kuvatekstitOikealle(double y, int n, int m, const std::function<QString(int)> &kuvateksti);
bool eiLoppusummaa();

// The left half of both transfer forms, drawn from the form's top down to the line at 66.
struct TilisiirronVasenPuoli {
    double yla = 0;         // the form's top
    double oikea = 0;       // x of the half's right edge (where the payer's lines end)
    double tilinViiva = 0;  // x where the line under the payee's accounts ends
    // The last caption of each of the five caption groups (the first group starts at 1), on the
    // lines from 2, 19, 35, 55 and 67.5 mm below the top.
    std::array<int, 5> kuvatekstienLoput{};
    bool tiedoin = false;       // with the document's data
    bool pankkitilit = false;   // with data: the payee's national accounts too
};
// The frame lines, the captions and, with data, the payee's accounts, name, street address and
// town (not on a credit note, which asks for no payment) and the payer's address; the document
// values read (empty without data).
PsLomakkeenTiedot tilisiirronVasenPuoli(const TilisiirronVasenPuoli &v,
                                        const std::function<QString(int)> &kuvateksti);
// The captions of the lower right part from x + 1 at 59.5 mm below the top `yla`: caption n, n + 1,
// a blank line, n + 2 and n + 3, in 7 pt.
void alaosanKuvatekstit(double x, double yla, int n, bool lihava, const std::function<QString(int)> &kuvateksti);
// The reference and amount boxes of the lower right part from x: their lines and, with data of a
// document that asks for payment, the reference in the barcode format asked for, the due date and,
// when "loppusum.oma" allows it, the amount box's text.
// `aina`: the amount box ignores "loppusum.oma".
void viiteJaSummaruudut(double x, double yla, const PsLomakkeenTiedot &d, bool tiedoin, const QString &summaruutu,
                        bool aina = false);
// The batch dialog's style "Tilisiirtoja ja suoraveloituksen ennakkoilmoituksia (kuten ennen vuotta
// 2013)": the loaded dialog's choice, else the saved one.
bool tyyliSv();
// The notice of the print runs' modes (direct-debit advance notice, direct payment, its
// cancellation) for a form of that final sum; empty outside them.
QString tilisiirronIlmoitus(double loppusumma);
// The amount box's text: the mode's word, or the final sum.
QString summaruudunTeksti(double loppusumma);
// The 2008 form's account font and account block (IBANs and BICs, or the IBAN-only columns) from
// the form's top T: where the block's first line is, the line factor and the font size it chose.
struct Tililohko2008 {
    double x = 0, y = 0, rivikerroin = 1, koko = 0;
};
Tililohko2008 tililohko2008(double T, bool vainIban);
// An amount as "### ### ### ##0.00" with the decimal comma.
QString summa(double x);

}  // namespace PsPiirto
