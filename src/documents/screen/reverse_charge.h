#pragma once
// The entry window's VAT commands on the document on screen: turning the invoice into a
// construction-service reverse-charge invoice ("Muunna käänt. ALV:ksi") and the "ALV" menu's
// e-invoice VAT codes of the whole invoice and of one row. The window calls these from its button
// and menu handlers; the document is reached through the entry-screen interface.
#include <QString>
#include <QStringList>

namespace LsLaskunSyotto {

class Laskuruutu;

// What the dialog "Muunnetaan lasku käänteisen ALV:n mukaiseksi" (rakalvmu.oma) has chosen.
struct KaantAlvAsetukset {
    enum class Teksti { Suomi, Ruotsi, Englanti, Ei };
    bool kpTiliksi = false;                       // optKpTiliksi; else optKpTiliEnnallaan
    QString kpTili = QStringLiteral("3042");      // txtKpTiliksi
    bool lisaaVikalleTuoteriville = false;        // chkLisaaVikalleTuoteriville
    Teksti teksti = Teksti::Suomi;                // optSuomi / optRuotsi / optEnglanti / optEi
};

// The choices stored by that dialog in "rakalvmu.oma" of the company folder, read anew at each call;
// a missing file or control keeps the defaults above (an empty account box too).
KaantAlvAsetukset lueKaantAlvAsetukset();

// The row text of a text option: "Ostaja verovelvollinen AVL 8c §", "Köparen momsskyldig MomsL
// 8c §", "VAT Reverse Charge"; empty for Ei.
QString kaantAlvTeksti(KaantAlvAsetukset::Teksti teksti);

// cmdRakKaantALV: asks "Muunnanko tämän laskun …"; on Yes Lisätieto5 becomes "finv.AE", every row
// takes 0 % (and the chosen account) and is recomputed, and the text row is added when chosen.
void cmdRakKaantALV_Click(Laskuruutu &ruutu, const KaantAlvAsetukset &asetukset);

// The items of both VAT-code menus (mnuALVlisaaLaskulleKoodi, mnuALVlisaaRivilleKoodi) in the
// order of the code table: the code padded to five characters, " - " and its Finnish text.
QStringList alvKoodiValikonKohdat();
// The code of a menu item: its first four characters, blanks trimmed.
QString alvKoodiKohdasta(const QString &kohta);

// The invoice's VAT code: Lisätieto5 becomes "finv." + the code of the item.
void mnuALVlisaaLaskulleKoodi_Click(Laskuruutu &ruutu, const QString &kohta);
// The current row's VAT code (a new row when there are none): Nimike becomes "finv." + code,
// a blank and the old Nimike.
void mnuALVlisaaRivilleKoodi_Click(Laskuruutu &ruutu, const QString &kohta);

}  // namespace LsLaskunSyotto
