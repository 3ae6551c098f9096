#pragma once
// Collective invoicing: the stored delivery notes turned into invoices in one run, "&Kaikki..."
// (every note, grouped by customer and delivery customer) or "&Valitut..." (customers and their
// notes picked in two windows), each invoice built on the entry screen and saved by the entry
// window's save in loop mode.
//
// One invoice is one transaction: the invoice with its rows, VAT breakdown, ledger row and counters,
// and the deletion of the notes it was made of. Under the write lock each note is claimed: it must
// still be stored exactly as the run read it (header and rows); a note taken by another run or
// changed meanwhile rolls that invoice back, is left stored and is not taken up again by the same
// run. Notes whose number two headers share, notes of invoices that failed and customers missing
// from the register are named in the closing message.
#include "documents/saving/save_document.h"
#include "foundation/session_globals.h"
#include "platform/dao/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace Kerailylaskutus {

// How the last modal window of the run was closed (set by the selection and surcharge windows).
inline bool &gPeruttu = QmvAloitus::gPeruutettu;
inline QString gOhita;  // "ohita" or "keskeytä": the button that closed the notes window

// The settings of the run: keraily.oma, tilahriv.oma and lasklisa.oma of the company folder.
struct Asetukset {
    bool omaLaskuKaikki = false;  // chkOmaLaskuKaikki
    bool omaLasku = false;        // chkOmalasku
    QString akKentta;             // cboAkKentta
    QString omaLaskuTeksti = QStringLiteral("y");  // txtOmaLasku
    bool viitteet = false;               // chkViitteet
    bool tyhjatViitteetUseasta = false;  // chkhJataVnneVmmeTyhjiksiUseanLahetteenLaskuissa
    bool otsikkorivi = false;            // chkTilausLaheteTuoterivi
    bool eiLoppusummaa = false;          // chkEiLahetteenLoppusummaa
    bool myosViitteenne = false;         // chkMyosViitteenne
    bool laskutuslisa = false;           // chkKaytetaan
};
Asetukset lueAsetukset();

// One stored delivery note as the run read it.
struct Lahete {
    QString tunniste, paivays, asno, toimAsno, viitteenne, viitteemme;
    QStringList laskOs, toimOs;  // the five billing and the five delivery fields
    double loppusumma = 0;
    QList<QVariantList> rivit;   // the fifteen row fields, in the note's row order
    QVariantList luettu;         // the header and its rows as stored, every field (the claim compares)
    platform::dao::ContentStamp leima;  // the file, taken before the note was read on its connection
};
// The note `tunniste` of Laheteotsikot and Laheterivit; false when no header or more than one holds
// that number.
bool lueLahete(platform::dao::Database &db, const QString &tunniste, Lahete &lahete);

// Under the save's write lock: true when the note is still stored exactly as `l` was read (one
// header, the same fields, the same rows). `lukittaessa`, the file as the lock found it, equal to
// the note's stamp says nothing was written to the file in between: the note is not read again.
bool ennallaan(platform::dao::Database &db, const Lahete &l, const platform::dao::ContentStamp &lukittaessa);
// The number of headers that hold the note number `tunniste`.
int otsikoita(platform::dao::Database &db, const QString &tunniste);

// The title row's Nimike: "Lähete 57 / 3.2.2025 / 1 234,50 € / viitteenne PO-9" (the total and the
// reference as the settings say).
QString otsikkorivinNimike(const Lahete &l, const Asetukset &a);
// The fifteen row fields of an invoice made of the notes, with the surcharge rows last: Järjestys
// numbered 1, 2, 3 … over all of them.
QList<QVariantList> laskunRivit(const QList<Lahete> &lahetteet, const Asetukset &a, const QList<QVariantList> &lisarivit);

// A customer of the "Valitut" run: its number and the five billing fields of its lowest-numbered note.
struct Asiakasrivi {
    QString asno;
    QStringList laskOs;
};

// What the run asks of the entry window.
struct Ruutu {
    std::function<bool()> uusiLasku;     // the loop's screen reset to a new invoice (false: it failed)
    std::function<void()> uusiOletus;    // the ordinary reset after the run (the default kind)
    // The rows emptied as the reset empties them: when an invoice fails before its rows are in place
    // (a reset may leave the rows to the run, which fills them straight after it).
    std::function<void()> tyhjennaRivit;
    // What each save of the run moves (the collective run adds its claim of the notes).
    LsLaskunSyotto::Siirrot siirrot;
};

// "&Kaikki..." and "&Valitut...": the whole run with its questions and windows.
void Kerailylaskuta(const Ruutu &ruutu);
void KerailylaskutaValitut(const Ruutu &ruutu);

// Tests: called after each invoice the run has tried (saved or not), with the run's count of
// invoices saved so far.
inline std::function<void(int tallennettuja)> laskunJalkeenKoukku;

}  // namespace Kerailylaskutus
