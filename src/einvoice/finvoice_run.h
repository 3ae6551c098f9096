#pragma once
// The Finvoice writer run: the stored invoices of a number range turned into Finvoice messages,
// each routed by its customer, into one file, one file per invoice or one named file; then the
// summary, and for each file the empty-element removal, the validation point, the action after
// writing and the sending.
//
// Nothing reaches the disk before the summary: the files are built in memory and each is written
// through a temporary file and a rename, so a run that stops earlier (a duplicate id, No to the
// delivery question, Cancel at the missing ledger row, an error) leaves every file as it was.
#include "einvoice/finvoice_head_parties.h"
#include "foundation/money.h"

#include <QList>
#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace FinvoiceYhteiset {

class FinvoiceKirjoitin;

// What the body of one message is written from: the header fields, the invoice's id and the open
// invoicing database.
struct Laskunrunko {
    QString laskuntunniste;
    const Osapuolitiedot &osapuolet;
    platform::dao::Database &tietokanta;
};
// How the body ended: written; the invoice left out of the file and the count (the user was told);
// the run stopped (the user was told).
enum class Runko { Kirjoitettu, Ohitettu, Keskeytetty };
// The invoice details, rows and payment instructions, between the parties and "</Finvoice>".
using Runkokirjoitin = std::function<Runko(FinvoiceKirjoitin &, const Laskunrunko &)>;

enum class Toimenpide { Ei, Muistio, Suorita };
enum class Lahetys { EiLaheteta, Apix, Monipankki };

struct Ajoasetukset {
    QString eka, vika;  // txtEkaLsno, txtVikaLsno (read leniently)
    bool erapaivarajaus = false;
    QString ekaErapaiva, vikaErapaiva;
    QString tiedosto;  // txtTiedosto
    OhjauksenValinnat ohjaus;
    Osapuolitiedot osapuolet;  // the window's and the company's part of every message
    Toimenpide toimenpide = Toimenpide::Ei;
    QString komento;
    Lahetys lahetys = Lahetys::EiLaheteta;
    QString tietokanta;           // the open invoicing database
    QString asiakasrekisteri;     // the customer register ("" when the company has none)
    Runkokirjoitin runko;         // may be empty: the message closes after its parties
    // A run with nobody to ask (the demo data): the summary is accepted, an invoice no longer
    // fully open or without its ledger row is written, a missing delivery address is passed
    // over, and the files are not validated. A sender that would have to be asked ends the run.
    bool kysymatta = false;
};

struct Ajontulos {
    bool valmis = false;   // the run reached its summary and was not cancelled there
    int kpl = 0;           // messages written
    VareZevYht2::Raha summa;  // their Loppusumma, in exact money
    QStringList tiedostot;    // the files written, in order
};

// The operator-mode sender identifier, kept by the window while it is open. Where the run found
// it, it may also give the window a new unit number and sender address (empty: unchanged); this
// run's messages already carry them.
struct OperaattorinLahettaja {
    QString tunnus;
    QString yksikkonumero;  // SellerOrganisationUnitNumber
    QString fspid;          // txtfspid
};

// The point where each written file is handed to the XML validator: the validator launcher,
// unless a test puts another in its place.
using Validoija = std::function<void(const QString &tiedosto)>;
Validoija &validoija();

// The run in mode 0 ("&OK"), 1 ("&Testaa") or 3 ("&Nettiselaimeen"). Messages and questions as the user meets
// them; failures reported once. The sending (mode 0) is lahetaTiedostot, after the window closed.
Ajontulos TallennaFinvoicet(const Ajoasetukset &asetukset, int tila, OperaattorinLahettaja &lahettaja);
void lahetaTiedostot(const Ajontulos &tulos, const Ajoasetukset &asetukset);

}  // namespace FinvoiceYhteiset
