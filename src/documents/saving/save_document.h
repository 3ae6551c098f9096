#pragma once
// Saving the invoice or cash receipt on the entry screen into the open invoicing database.
//
// One save is one SQLite transaction over the invoicing database with the registers attached
// (customer register ASIAKKAAT, product register TUOTTEET): new products, the replaced document's
// removal and counter reversal, the source order's deletion, header, rows, VAT breakdown, first
// ledger row and the customer counters land together or not at all. Every question (number in use,
// skipped numbers, deleting the source order or delivery note) is asked before the write lock is
// taken; under the lock the number is checked again against the live table and the ids are taken
// as one above the largest in use. A stored document found deleted under the lock (by another
// workstation) is stored again only as a new document with new ids, when the user answers Yes to
// "Laskua <n> ei enää ole tallennettuna (se on poistettu). Tallennetaanko se uutena laskuna?". A
// number outside 1 … 2^53 - 1 or a text longer than its column is refused before anything else. The number files "lsno.oma" / "kuino.oma" are written after the
// commit. A failure rolls everything back, is reported once, and leaves the screen as it was.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace platform::dao {
class Database;
struct ContentStamp;
}

namespace LsGlobaalit {

// -1 (true) when the last save stopped because the user declined one of its questions; the
// commands that called the save read and clear it.
inline bool gTallennusPeruttu = false;
// The nine kept ledger values of the stored document on screen (Monesko karhu, Karhupäivä,
// Trattapäivä, Protestoitu, Vapaa teksti, Korkolasku, Korkolaskutettu pvm, Korkolasku numero,
// Korkoprosentti); empty when it had no ledger row.
inline QVariantList gVanhatReskontratiedot;
// The document is being printed in the other currency, and that print's final sum in the company's.
inline bool gVastarahaTulostus = false;
inline QString gVastarahaLoppusumma;

}  // namespace LsGlobaalit

namespace LsLaskunSyotto {

// What a save moves besides the document's own tables, handed to it by its caller (the usual one
// from Tilasto::laskunSiirrot; the collective run adds its claim). Each part runs inside the save's
// transaction; a throw there is a failure of the whole save.
struct Tuotetilastointi {
    QString tunniste;  // the document id
    bool silmukassa = false;
    bool korvattava = false;  // a stored document is being replaced (its old rows, still in `db`, go first)
};
struct Siirrot {
    using Tilastointi = std::function<void(platform::dao::Database &db, const Tuotetilastointi &)>;
    // More database files the transaction must cover (the stock-change log), attached before it
    // begins; asked when the save takes its write lock.
    std::function<QStringList()> liitettavat;
    // The product counters and the stock-change log, after the customer counters (the registers and
    // the log are attached).
    Tilastointi laskuritYlos;
    // A stored document replaced: its counters taken back before its rows are deleted.
    Tilastointi korvattavanPurku;
    // The outgoing quantities of the source order or delivery note, before it is deleted (its rows
    // are still in `db`).
    Tilastointi lahteenMenossa;
    // Collective invoicing: the delivery notes the invoice was made of, claimed and deleted just
    // before the commit; `lukittaessa` the main file as the write lock found it, before the save
    // wrote anything. kLahdeMuuttunut then makes the save fail without a report (the run names the
    // notes itself).
    std::function<void(platform::dao::Database &db, const platform::dao::ContentStamp &lukittaessa)> keraily;
    // Tests: called with "lukitus" after the questions, before the write lock is taken, and with the
    // name of each writer of the transaction just before it runs ("uudet tuotteet", "korvattava",
    // "tilaus", "otsikko", "rivit", "alv", "reskontra", "asiakastilasto", "tuotetilasto",
    // "lähetteet", "vahvistus"; an order's or a delivery note's save names its own); a throw there
    // is a failure of that writer.
    std::function<void(const QString &kirjoittaja)> koe;

    void kokeile(const char *kirjoittaja) const
    {
        if (koe)
            koe(QString::fromUtf8(kirjoittaja));
    }
};
inline constexpr int kLahdeMuuttunut = 3197;  // the data was changed by another user meanwhile

// Saves the invoice or receipt on screen with what `siirrot` moves. `silmukassa`: a batch run (no
// free-number search, no marker, no skipped-number question; the screen does not become a stored
// document). `kerailylaskutus`: collective invoicing (no number checks). True when the document was
// stored; false when it was refused, declined (gTallennusPeruttu) or failed (reported): then nothing
// was written and the screen document and its flags are as they were.
bool TallennaLasku(const Siirrot &siirrot, bool silmukassa = false, bool kerailylaskutus = false);

// An invoice, order or delivery note (not a receipt) whose billing name is blank is saved or
// printed only when the user wants it so: "Laskulla ei ole asiakkaan nimeä. Tallennetaanko silti?"
// ("Tilauksella …", "Lähetteellä …"; No preselected). True when the save or print may go on; no
// question during a batch run.
bool ostajatonLaskuHyvaksytaan();

// The tables the writers below fill: the invoice tables, or an order's or a delivery note's, whose
// rows and header keep Laskunnumero empty and whose rows are numbered 1 … n in the order on screen.
struct Asiakirjataulut {
    QString otsikot = QStringLiteral("Laskuotsikot");
    QString rivit = QStringLiteral("Tuoterivit");
    bool lasku = true;  // Laskunnumero written; a row's own Järjestys kept when it has one
};

// The writers of one save, on the save's open transaction (errors reach the caller).
void TallennaOtsikkotiedot(platform::dao::Database &db, const QString &tunniste, const Asiakirjataulut &taulut = {});
void TallennaTuoterivit(platform::dao::Database &db, const QString &tunniste, const QList<QVariantList> &rivit,
                        const Asiakirjataulut &taulut = {});

// The order or delivery note the document on screen was made from (`lahetteesta`: a delivery note
// counts too), and whether the save deletes it: the setting of "tilapoky.oma", else the question
// "Poistetaanko tilaus '<n>' levyltä?". Asked before the write lock; empty without a source.
struct Lahdeasiakirja {
    QString tunniste;
    QStringList taulut;  // header and row table
    bool poistetaan = false;
};
Lahdeasiakirja lahdeasiakirja(bool lahetteesta = true);
// Deletes the rows of the tables (those that exist) that belong to the document `tunniste`.
void poistaTunnisteella(platform::dao::Database &db, const QStringList &taulut, const QString &tunniste);
// The same for several documents at once, one statement a table. `taulutOlemassa`: the caller has
// read every table in the same transaction, so none is looked up first.
void poistaTunnisteilla(platform::dao::Database &db, const QStringList &taulut, const QVariantList &tunnisteet,
                        bool taulutOlemassa = false);
// The 15 columns of the rows on screen, in the row grid's order.
QList<QVariantList> ruudunRivit();
void TallennaReskontra(platform::dao::Database &db, const QString &tunniste, const QString &reskontratunniste);

// The number file of a kind: "kuino.oma" for receipts, else "lsno.oma" (company folder).
QString numerotiedosto(bool kuitti);
// The number files of every kind (invoice, receipt, order, delivery note) dropped from a read-once
// scope: other workstations write them meanwhile, so a loop reads them anew for every document.
void unohdaNumerotiedostot();

}  // namespace LsLaskunSyotto

namespace LsTiedosto {

// Adds the products of the rows (LsLaskunSyotto::ruudunRivit()) that the product register lacks
// (chkTallenna of "talltuot.oma" not "0"), inside the save's transaction with the register attached.
void TallennaUudetTuotteet(platform::dao::Database &db, bool silmukassa, const QList<QVariantList> &rivit);
// The product register's path when it exists ("" when the company has none).
QString tuotekortisto();

}  // namespace LsTiedosto
