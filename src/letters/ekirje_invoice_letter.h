#pragma once
// A stored invoice as one letter of the eKirje print stream: the sender's and recipient's blocks,
// the title and information block, the delivery address, the product rows in the chosen columns
// with carried-forward lines and continuation pages, the totals, the VAT line, the bank-transfer
// form part and the bank barcode record. Where the service prints depends on every count here:
// the page capacities, the font pairs by row width and the indents.
//
// Money is exact (whole cents); amounts show two decimals with a decimal comma, no grouping.
#include "foundation/money.h"
#include "letters/ekirje_stream.h"

#include <QList>
#include <QString>
#include <array>

namespace XmleKirje {

using VareZevYht2::Raha;

inline constexpr int kSarakkeita = 14;
// The widths of `txtTuoteSaranLeveys(1)` … `(14)`; 0 or less closes a column.
using Leveydet = std::array<int, kSarakkeita>;

// The total row width W: the sum of (width + 1) over the open columns, less 1; -1 with none open.
int rivinLeveys(const Leveydet &leveydet);
// The font pair by W: the row font and the heading font.
struct Fonttipari {
    char rivi;
    char otsikko;
};
Fonttipari fontit(int leveys);
// The font of the VAT line by the length of its text.
char alvRivinFontti(int pituus);

// What every letter of a run is written with: the window's fields and the company's settings.
struct Kirjeasetukset {
    eKirje::Merkisto merkisto = eKirje::Merkisto::Ascii850;
    QString lomakepohja = QStringLiteral("EPL80822");
    Leveydet leveydet{};
    std::array<QString, kSarakkeita> otsikot;  // the column headings ("OTSIKKO0" … of the column file)
    std::array<QString, 7> pst;                // `txtPst(0)` … `(6)`
    QString sahkoposti, www;
    bool eiViivakoodia = false;
    int viivakoodiversio = 4;  // 2, 4 or 5; anything else: the barcode record without digits

    // The company's basic settings.
    QString nimi, ylaosanTeksti1, ylaosanTeksti2, osoite, paikka, puh1, puh2, lyTunnus;
    QString hyvityslaskuteksti, laskuteksti;
    QString pankki1, pankki2;
    std::array<QString, 3> iban, bic;
};

// One product row as stored. The texts are the fields as written; the numbers' texts are their
// plain number texts.
struct Tuoterivi {
    QString tuotenumero, tuoteryhma, nimike, yksikko, kpTili;
    QString maara, alePros, alvPros;  // plain number texts
    bool tekstirivi = false;          // [Määrä] 0 and [netto mk] 0
    Raha aHinta, yhteensa, ale, netto, alv, brutto;
};

// One VAT rate of the invoice's breakdown, scaled to its final sum.
struct Alvrivi {
    QString alvPros;  // plain number text
    Raha peruste, vero;
};

// A stored invoice with what its letter needs.
struct Lasku {
    QString laskunnumero, viitenumero;
    QString paivamaara, maksuehto, erapaiva, huomautusaika, viivekorko, viitteenne, viitteemme, toimitus,
        asiakasnumero;
    QString laskutusnimi, laskutuslisanimi, laskutusosoite, laskutuspaikka;
    QString toimitusnimi, toimituslisanimi, toimitusosoite, toimituspaikka;
    QString alePros;  // header [Ale %], plain number text
    Raha aleMk, loppusumma;
    // The ledger row's cash discount: its date (empty: none) and amount.
    QString kassaAlePvm;
    Raha kassaMk;
    QList<Tuoterivi> rivit;
    QList<Alvrivi> alv;  // highest rate first
};

// The VAT text of the letter: "100,00 ALV 24% 24,00 + …".
QString alvTeksti(const QList<Alvrivi> &alv);

// The barcode digits of the letter by the chosen version (empty: the record alone).
QString viivakoodinNumerot(const Kirjeasetukset &asetukset, const Lasku &lasku);

// Writes the letter record and all the page lines of the letter.
void kirjoitaLaskukirje(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset, const Lasku &lasku);

}  // namespace XmleKirje
