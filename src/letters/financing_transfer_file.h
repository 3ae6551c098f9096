#pragma once
// The receivables-financing transfer file: the stored invoices of a number range handed to the
// finance company as fixed-width records of 400 characters in the ANSI code page, each ended CR LF:
// a batch header ("0"), a buyer record ("1") and an invoice record ("3") per invoice, and a totals
// record ("9"). Every record begins with the scheme code ("LA01" OKO, "KRFL" Nordea).
//
// The file is built whole and written into a temporary file beside the target, readable by its owner
// only (the header holds the password), and renamed over the old file only after its totals record:
// a run that stops (a shared invoice id, Cancel at the missing-ledger question, an error) leaves an
// older file as it was and runs no post-action.
//
//   Laskusaatavarahoitus::Ajo ajo = ...;       // the window's fields
//   if (Laskusaatavarahoitus::TallennaLinjaLaskut(ajo)) ...   // the file was written
#include "foundation/money.h"
#include "letters/ekirje_stream.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace Laskusaatavarahoitus {

// The fields of the frame "Erätietue" that the records take.
struct Eratiedot {
    QString sovellustunnus;  // blank: "LA01"
    QString myyjanYtunnus, sopimusnumero, rahoitusyhtio, siirtaja, siirtoluettelonnumero, salasana;
    QString rahyhtkohtv, okotieto1, sopimustunnus, ostajanMaakoodi;
};

// Where the buyer's business id is kept in the customer register (`optOstajanYtiedossa`).
enum class YtunnusPaikka {
    KoodirivinViides = 0,  // the fifth "+"-separated field of Koodirivi
    KoodiriviAinoana = 1,  // the first field of Koodirivi
    Toimitusosoite = 2,
    Laskutusosoite = 3,
    Ytunnus = 4,   // [Y-tunnus]
    KokoKoodirivi  // no option chosen
};

// The customer register's fields that the business id is taken from.
struct Asiakas {
    QString koodirivi, toimitusosoite, laskutusosoite, ytunnus;
};
// The buyer's business id by the option, without "-"; empty without a customer.
QString ostajanYtunnus(const Asiakas *asiakas, YtunnusPaikka paikka);

// One invoice of the file: its header's fields and its current ledger row's cash discount.
struct Lasku {
    QString laskunnumero, paivamaara, asiakasnumero, laskutusnimi, laskutusosoite, laskutuspaikka, laskutuspuhelin,
        erapaiva;
    VareZevYht2::Raha loppusumma;
    QString kassaAlePvm;     // `[Kassa-ale pvm]`; empty without a ledger row
    VareZevYht2::Raha kassaMk;
    QString ostajanYtunnus;  // without "-"
    bool hyvitys() const { return loppusumma < VareZevYht2::Raha(); }
};

struct Summat {
    int laskuja = 0, hyvityksia = 0;
    VareZevYht2::Raha laskut, hyvitykset;
    void lisaa(const Lasku &lasku);
};

// The records, 400 characters each without the line end. `hetki` is the run's date and time.
QString eratietue(const Eratiedot &era, const QDateTime &hetki);
QString ostajatietue(const Eratiedot &era, const Lasku &lasku);
QString laskutietue(const Eratiedot &era, const Lasku &lasku);
QString summatietue(const Eratiedot &era, const QDateTime &hetki, const Summat &summat);
// A record in the ANSI code page with its CR LF: a character the code page lacks becomes "?", a
// control character a blank, so that the record keeps its 400 bytes.
QByteArray tietueTavuiksi(const QString &tietue);

// One run of the window.
struct Ajo {
    QString laskusta, laskuun;  // `txtLaskusta`, `txtLaskuun` as typed
    QString tiedosto;           // `txtTiedosto` as typed
    Eratiedot era;
    YtunnusPaikka ytunnusPaikka = YtunnusPaikka::KokoKoodirivi;
    eKirje::Toimenpide toimenpide = eKirje::Toimenpide::Ei;
    QString komento;
    // "&Testaa": "suorita komento" asks first and starts nothing on No.
    bool koeajo = false;
};

// frmrahoitusyhtio.TallennaLinjaLaskut after the settings are saved: true when the file was written.
bool TallennaLinjaLaskut(const Ajo &ajo);

// Test hook: called with the invoice number before an invoice's records are added; it may throw.
inline std::function<void(const QString &laskunnumero)> laskunKoeKoukku;

// The messages of the run.
QString kaantynytVali();
QString reskontratonKysymys(const QString &laskunnumero);
inline constexpr const char *kKoeajonKysymys = "Koeajo: käynnistetäänkö komento?";

}  // namespace Laskusaatavarahoitus
