#pragma once
// The dunning run of the dunning window: the overdue open ledger rows chosen by the window's
// settings, one reminder letter per invoice into the eKirje print stream (first the milder letters,
// then the last letters before collection), the letters on paper or as PDF files, the report for
// the collection agency, and on the user's consent the rows marked as reminded.
//
// A row's dunning state lives in three text fields of Reskontra: [Monesko karhu] the reminders so
// far (a missing or empty value counts as 0), Karhupäivä the processing date of the latest marked
// run, and Protestoitu: missing an ordinary row; "0" milder letters only, its count never raised;
// "-" never reminded; "2" due for the collection agency; "3" handed over. Any other value counts
// as missing. With N the collection threshold, a row gets milder letters while count + 1 < N, then
// the last letter, after which the marking sets "2"; the next marked run reports it and sets "3".
//
// Nothing in the ledger changes until every letter, output and the report are made and the
// marking question is answered Yes; the marking is one transaction (all rows or none).
#include "letters/ekirje_reminder_run.h"
#include "letters/reminder_email.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace Karhue1Kirje {

using VareZevYht2::Raha;

// "Perittäviksi valitaan ": optNk, optN1, optNv, optNp.
enum class Valittavat { Kaikki, Lievemmat, Viimeiset, Perintaan };

// The window's selection settings as typed; a box is read only while its check box is checked.
struct Rajaus {
    int perintakertoja = 2;  // N, at least 1
    Valittavat valittavat = Valittavat::Kaikki;
    bool laskusta = false;
    QString laskustaNro, laskuunNro;
    bool erapaivasta = false;
    QString erapaivastaPvm, erapaivaanPvm;
    bool vainLaskupaiva = false;
    QString vainLaskupaivaPvm;
    bool eiLaskupaiva = false;
    QString eiLaskupaivaPvm;
    bool eiOsasuorituksia = false;
    QString osasuorituksenPaivia;
};

// The selection as one statement over Reskontra with its values bound.
struct Kysely {
    QString sql;
    QVariantList parametrit;
};
// The statement of the selection on the processing date P. A date box that holds no date raises
// the error 13 with a Finnish description naming the box.
Kysely valintakysely(const Rajaus &rajaus, const QDate &kasittelypaiva);

// One selected ledger row.
struct Karhurivi {
    QVariant tunniste;  // Reskontratunniste
    QString laskunnumero, laskunPvm, erapaiva, viitenumero, korkoprosentti;
    QString asiakasnumero, nimi, lisanimi, osoite, paikka, puhelin;
    QVariant moneskoKarhu, protestoitu;
    Raha avoinna;
    QVariant karhupaiva;  // as selected: the marking names a row whose state changed since
};
// The rows of the selection from the invoicing database, in the order the database gives them.
QList<Karhurivi> lueValinta(const QString &tietokanta, const Kysely &kysely);

// The reminders recorded so far: the lenient number of [Monesko karhu], 0 when missing or empty.
int kerrat(const QVariant &moneskoKarhu);
// Protestoitu as the run reads it: "0", "-", "2", "3", or empty for anything else.
QString tila(const QVariant &protestoitu);
// Which letter the row gets in a run with the threshold N: at most one.
enum class Kirjelaji { Ei, Lievempi, Viimeinen };
Kirjelaji kirjelaji(const Karhurivi &rivi, int perintakertoja);

// The new dunning state of a row on the processing date (as Karhupäivä is written).
struct Merkinta {
    QString karhupaiva;
    QVariant moneskoKarhu;
    QVariant protestoitu;
};
Merkinta merkinta(const QVariant &moneskoKarhu, const QVariant &protestoitu, int perintakertoja,
                  const QString &kasittelypaiva);

// The marking of the rows in one write transaction: each row by its id, the rules above applied to
// the values it holds now; a row gone from the ledger is skipped and its invoice number returned.
// The invoice numbers of the rows whose Karhupäivä or [Monesko karhu] changed since the selection
// go into `muuttuneet`. A failure raises and writes nothing.
QStringList merkitseRivit(const QString &tietokanta, const QList<Karhurivi> &rivit, int perintakertoja,
                          const QString &kasittelypaiva, QStringList *muuttuneet = nullptr);

// The PDF file name of a row's letter: "maksmuis-<invoice>-<customer>-<name>" reduced to letters,
// digits, "-" and "_", at most 100 characters.
QString pdfNimi(const Karhurivi &rivi);

// SahkopostiTesti: the e-mail test, one letter and its message to the sender, never marked.
enum class Ajotapa { Hae, Testaa, Karhua, SahkopostiTesti };
// "Tulostetaan perintäkirjeet": optEKirjeeksi, optPaperille, optPdf.
enum class Tuloste { Tiedostoon, Paperille, Pdf };

// Everything a run reads from the window.
struct Ajo {
    Rajaus rajaus;
    KarhueKirje::eKirjeAjo kirjeet;  // letter settings, the eKirje service, file and its action
    QStringList lievemmatTekstit, viimeisetTekstit;
    Tuloste tuloste = Tuloste::Tiedostoon;
    QString tulostin;   // cboPrinter
    QString pdfKansio;  // txtPdfKarhukansio
    QString raportti;   // txtPerintatoimistolleTD
    QString tietokanta;
    // chkSahkoPostita: the e-mail tab's settings; used with PDF output only.
    std::optional<Karhumeili::Asetukset> sahkoposti;
};

// The run totals: letters by kind and the rows due for the collection agency.
struct Ajosummat {
    int lievempia = 0, viimeisia = 0, perittavia = 0;
    Raha lievemmat, viimeiset, perittavat;
};

// The collection agency's report of a run, as lines (the file is them in the Windows code page,
// each ended by CR LF).
struct Asiakastiedot {
    QString ytunnus, nimi, lisanimi, osoite, paikka, puhelin;
    QString sahkoposti;  // the register's, trimmed; empty from the row
    bool ytunnuksella = false;  // the register has more than 24 fields
};
QStringList raportinRivit(const QString &kasittelypaiva, const Ajosummat &summat,
                          const QList<std::pair<Karhurivi, Asiakastiedot>> &perittavat);

struct Tulos {
    QList<Karhurivi> rivit;
    Ajosummat summat;
    QStringList pdfNimet;
    bool merkitty = false;
};

// The values of a letter's message variables: the row, its recipient (register or row), the
// letters' settings (P, interest), the company's IBAN and today for the virtual barcodes.
Karhumeili::Muuttujat viestinMuuttujat(const Karhurivi &rivi, const Asiakastiedot &asiakas,
                                       const KarhueKirje::Kirjeasetukset &asetukset, const QString &iban,
                                       const QDate &tanaan);

// The run. Hae selects only; Testaa writes the letters, the outputs and the report; Karhua claims
// the ledger first (dunning_claim.h: one such run at a time, the claim freed as the run ends), then
// also asks the marking question. With PDF output and e-mails asked, each letter gets its message and
// the messages are sent after the PDFs are rendered, before the marking question. std::nullopt when it stopped (an error, reported once; a bad setting,
// told; the printer question cancelled). `valinnalle` is given the selection and its rows before
// anything is written (the window shows them in its grid).
using Valinnalle = std::function<void(const Kysely &, const QList<Karhurivi> &)>;
std::optional<Tulos> suorita(const Ajo &ajo, Ajotapa tapa, const Valinnalle &valinnalle = {});

// The folder of the PDF letters: txtPdfKarhukansio as eKirje::kirjekansio reads it ("pdfauto/" of the
// company folder when it is empty).
QString pdfKansio(const QString &txtPdfKarhukansio);

// Test hook: called with the number (from 1) of each row as the marking writes it; it may throw.
inline std::function<void(int rivi)> merkinnanKoeKoukku;

}  // namespace Karhue1Kirje
