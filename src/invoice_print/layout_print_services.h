#pragma once
// The printing services the layout interpreter uses: the company's font table and constant layout
// text (the report engine's AsetaPerusfontti, AsetaFontti and TulostaVakioteksti) and the choice of
// a printer by name.
#include <QString>

namespace LsTulosta {

// The base font on the current printer: Times New Roman 10, not bold, not italic; then font 1 of
// the company's font table "fontit.oma" when its name is set (its size when not 0, bold, italic).
void asetaLomakkeenPerusfontti();

// The base font, then the font of the spec: "" stops at the base font; "otsikko" is row 0 of the
// table (14 pt bold before the row is applied), "normaali" row 1, a spec with a number n row n + 1,
// any other spec row 1.
void asetaLomakkeenFontti(const QString &spec);

// Prints a constant layout text at the current position without a line end. A text holding "]"
// has the spec between "[" and "]" applied as its font (which stays in force) and only the part
// before "[" printed. Bold unless lihavointiPois is "2"; bold is off afterwards.
void tulostaLomakkeenVakioteksti(const QString &teksti, const QString &lihavointiPois);

// Makes the printer of that device name current (compared without case; VbError 482 when the
// printer list has none); an empty name returns to the printer that was current before the first
// choice. Then Times New Roman 10, centimetres and opaque text.
void valitseLomakkeenTulostin(const QString &laite);
// The device name an empty name returns to: the remembered first printer, else the current one.
QString ensimmaisenTulostimenNimi();
// Forgets the remembered first printer (tests).
void unohdaEnsimmainenTulostin();

}  // namespace LsTulosta
