#pragma once
// Printing helpers for pages laid out by hand: a page heading without captions, one fixed text in a
// font role, and a barcode drawn as bars in printer pixels. None starts or ends a print job.
#include <QString>

namespace VareZevYht2 {

// Print date, title (14 pt bold at y = 1 cm), empty line, company name, subtitles, empty line and
// a rule; leaves the position 0.2 line heights below the rule.
void se_PaperilleOtsikko(const QString &otsikko, const QString &alaotsikko1, const QString &alaotsikko2);

// The bars of the module bits ("1" a bar, "0" a gap) with the top left corner at (x, y) of the
// caller's scale (0 means 5 and 25): each module floor(pixels in 10.5 cm / 332) pixels wide and
// floor(pixels in 1.1 cm) pixels high. Hands back x and y in printer pixels and the bar height in
// `korkeus`, and leaves the scale in pixels. Empty bits draw nothing.
void se_PiirraViivakoodiLaatikoin(const QString &bitit, double &x, double &y, double &korkeus,
                                  const QString &eiKaytossa = QString());

}  // namespace VareZevYht2

namespace QmvGlobaalit {

// Prints the text at the current position, staying on the line, bold unless the mode is "2"
// (then not bold, whatever the role's font); bold is off afterwards.
// "Teksti[rooli]" prints "Teksti" in the role's font (AsetaFontti); what follows "]" is dropped.
void TulostaVakioteksti(const QString &teksti, const QString &tapa);

}  // namespace QmvGlobaalit
