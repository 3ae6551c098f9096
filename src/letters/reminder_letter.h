#pragma once
// A payment reminder (maksumuistutus) as page lines of the eKirje print stream: the sender's and
// recipient's blocks, the title block, the table of overdue invoices with overdue days, interest on
// late payment and the reminder fee, the letter's text lines and the sender's footer. The dunning
// run writes one letter per invoice, the eKirje reminder run one per customer with continuation
// pages; both through kirjoitaKirje.
//
// Money is exact: a row's interest is D × R × O / 36500 rounded to the cent and never negative; the
// sums are whole cents. Amounts show two decimals with a decimal comma and no grouping ("100,21").
#include "foundation/money.h"
#include "letters/ekirje_stream.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace KarhueKirje {

using VareZevYht2::Raha;

inline constexpr int kSarakkeita = 9;
// The nine column widths, `txtTuoteSaranLeveys(1)` … `(9)`.
using Leveydet = std::array<int, kSarakkeita>;

// A width box's width: the whole part of its number value.
int sarakkeenLeveys(const QString &teksti);
// The line width T: the sum of the widths above 0 (what `lblSaratYht` shows).
int kokonaisleveys(const Leveydet &leveydet);

// What every letter of a run is written with.
struct Kirjeasetukset {
    eKirje::Merkisto merkisto = eKirje::Merkisto::Ascii850;
    QString lomakepohja = QStringLiteral("EPL8DEFF");
    Leveydet leveydet{};
    QStringList tekstit;  // the nine text lines, written whole after the totals
    QString sahkoposti, www, lisatieto;

    // The company's basic settings.
    QString ylaosanTeksti1, ylaosanTeksti2, osoite, paikka, puh1, puh2, lyTunnus;
    std::array<QString, 3> pankit;
    // The footer's business id: true (dunning run) "Y-tunnus " + the id when it reads as one,
    // converted; false (eKirje reminder run) the setting as it is, not converted.
    bool ytunnusTekstina = false;
    // Continuation pages when the rows do not fit (eKirje reminder run).
    bool jatkosivut = false;

    // The ledger settings: the processing date P as written and as a date, the interest rate as
    // written and its value R, the reminder fee F.
    QString kasittelypaiva;
    QDate kasittelypaivana;
    QString korkoprosentti;
    double korko = 0;
    Raha perintakulut;
};

// The company and ledger settings of the letters: "YLÄOSANTEKSTI1" … "LY-TUNNUS" of the basic
// settings, the banks "IBAN1"-"IBAN3" (ibanit) or "PANKKI1"-"PANKKI3", and "KÄSITTELYPÄIVÄ",
// "KORKOPROSENTTI" and "PERINTÄKULUT" of the ledger settings. A processing date that is no date
// raises the error 13 with a Finnish description.
void lueYrityksenAsetukset(Kirjeasetukset &asetukset, bool ibanit);

// One invoice of a letter.
struct Laskurivi {
    QString laskunnumero, laskunPvm, erapaiva, viitenumero;
    QVariant moneskoKarhu;  // `[Monesko karhu]`: reminders so far
    Raha avoinna;
};

struct Kirje {
    QString nimi, lisanimi, osoite, paikka;  // the recipient
    QString postinumeronPaikka;              // the ledger row's place line, for the letter record
    QString asiakasnumero;
    QString otsikko = QStringLiteral("MAKSUMUISTUTUS");
    std::optional<QString> ytunnus;  // line "Y-TUNNUS …" under the customer number (dunning run)
    QList<Laskurivi> rivit;
};

// The sums of a letter's rows: ΣO, ΣI and Σ(O + I).
struct Summat {
    Raha avoinna, korko, yhteensa;
    Summat &operator+=(const Summat &s)
    {
        avoinna += s.avoinna;
        korko += s.korko;
        yhteensa += s.yhteensa;
        return *this;
    }
};

// The amounts of one row on the processing date: overdue days (0 when not yet due or no date),
// interest and open plus interest.
struct Riviarvot {
    int paivia = 0;
    Raha korko;
    Raha yhteensa;
};
Riviarvot riviarvot(const Laskurivi &rivi, const Kirjeasetukset &asetukset);

// Writes the letter record and the letter's page lines; returns the sums of its rows.
Summat kirjoitaKirje(eKirje::Tulostevirta &virta, const Kirjeasetukset &asetukset, const Kirje &kirje);

}  // namespace KarhueKirje
