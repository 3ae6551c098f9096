#pragma once
// Payment entry by hand: the split of a payment typed into the payment dialog and its booking,
// offsetting against an advance payment or a credit note included. The windows
// (frmSeuraavaKirjattava, frmKirjaaSuoritus) only show and read; everything here runs without them.
//
// Amounts are in whole cents: a typed amount is rounded to the cent once, as it is read, and the
// split and the booking work on those cents, so that a split that balances does so exactly.
#include "foundation/money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace RsSuoritus {

using VareZevYht2::Raha;

// The booked row as the payment dialog shows it; a booking books only while the row is still so.
struct Kirjattava {
    QString reskontratunniste;
    QString tila;  // "1" or "2"
    QString laskunnumero, asiakasnumero, asiakkaanNimi;
    Raha avoinna, laskutettu, kassaMk;
    QString kassaPvm;  // [Kassa-ale pvm]; empty when none
};
// The current row of the id, or nullopt when there is none.
std::optional<Kirjattava> lueKirjattava(const QString &reskontratunniste);
// Only a row of an invoice or credit note still open can take a payment.
bool voiKirjata(const Kirjattava &k);

// Where a payment goes: the five boxes of the split.
struct Jako {
    Raha avoimeksi, kassaAlea, perintakuluja, koroksi, ennakoksi;
};
// The proposal for `maksu` paid on `maksupaiva`: a shortfall within the cash discount by its date
// becomes discount, any other shortfall stays open; an excess goes to the collection costs. A
// negative row (a credit note) is split as the mirror of the positive one. A payment date that is
// no date, where the discount date must be compared, raises (VbError 13).
Jako jaa(const Kirjattava &k, Raha maksu, const QString &maksupaiva);
// What the split leaves unallocated (0 when it balances).
Raha kayttamatta(const Kirjattava &k, Raha maksu, const Jako &j);

// The counter row of an offset, as listed when it was chosen.
enum class Vastalaji { Ennakko, Hyvityslasku };
struct Vastarivi {
    Vastalaji laji = Vastalaji::Ennakko;
    QString reskontratunniste, tila, laskunnumero;
    Raha avoinna;
    bool luottotappio = false;  // "Luottotappio, tili": booked as a credit loss to `luottotappioTili`
    QString luottotappioTili;
};
// The counter row's amount available to the booked row (its open amount negated).
inline Raha kaytettavissa(const Vastarivi &v) { return -v.avoinna; }
// The payment box proposed for an offset: the booked row's open amount or the available amount,
// whichever is smaller in magnitude (both keep their sign).
Raha vastaEhdotus(const Kirjattava &k, const Vastarivi &v);
// "Ennakkosuoritusta on käytettävissä enintään …" when the payment is larger in magnitude than the
// counter row has; nullopt when it fits.
std::optional<QString> kaytettavissaViesti(const Vastarivi &v, Raha maksu);

// One payment as the dialog gives it.
struct Maksu {
    Kirjattava rivi;
    Raha maksu;
    QString paiva, maksutili;
    QString tositenumero, tositeEhdotus;
    bool siirraLaskuriTaakse = true;  // a typed number below the proposal becomes the counter
    Jako jako;
    QString kassaAleTili, korkotili;
    std::optional<Vastarivi> vasta;
};

// A booking refused with nothing written: the Finnish message to show; `muuttunut` when the booked
// row is no longer as shown (the dialog shows it afresh).
struct Kieltaytyminen {
    QString viesti;
    bool muuttunut = false;
};

// Checks that need no database: the split balances, the date is a date, the sign fits, the
// counter row has enough. nullopt when the payment may go to the booking.
std::optional<QString> tarkista(const Maksu &m);

// Books the payment in one write transaction: the booked row and the counter row must still be as
// listed; the voucher number is taken under the lock. Gives the voucher number stored. Refusals
// raise Kieltaytyminen, failures VbError; either leaves the ledger and "suortosn.oma" as they were.
QString kirjaa(const Maksu &m);

// The hand-entered advance payment of frmKirjaaEnsu.
struct KasinEnnakko {
    QString asiakasnumero, viitenumero, paiva, pankkitili, tositenumero;
    QStringList asiakas;  // name, additional name, address, town, phone
    Raha summa;                      // the sum available, above 0
    std::optional<Raha> laskutettu;  // the sum received, when typed
};
// Books it ("7", "ENSU", its sum negated, "käsin" in its text); gives its Reskontratunniste.
QString kirjaaEnnakko(const KasinEnnakko &e);

}  // namespace RsSuoritus
