#pragma once
// The moves of Reskontra rows: the only ways a booking changes a row's state (Tila). Payment
// entry, the manual edits and the bank-file booking all book through them, on their own write
// transaction (errors reach the caller, who rolls back: a move is whole or not at all).
//
// States: "1" open, "2" part-paid (current row), "3" paid, "4" history (a payment's row as it stood
// before the next payment), "5" cash receipt, "7" advance payment available ("ENSU", Laskuntunniste
// "0", open amount negative), "8" advance used. Each row in "2", "3" or "4" carries the one payment
// booked when it reached that state; an invoice has one current row ("1", "2", "3" or "5").
#include "foundation/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace platform::dao {
class Database;
}

namespace RsRivit {

using VareZevYht2::Raha;

inline const QString TilaAvoin = QStringLiteral("1");
inline const QString TilaOsamaksettu = QStringLiteral("2");
inline const QString TilaMaksettu = QStringLiteral("3");
inline const QString TilaHistoria = QStringLiteral("4");
inline const QString TilaKuitti = QStringLiteral("5");
inline const QString TilaEnsu = QStringLiteral("7");
inline const QString TilaEnsuKaytetty = QStringLiteral("8");
inline const QString kEnsu = QStringLiteral("ENSU");

// Tests: called with the name of each write of a move, and of a booking's commit, before it runs.
inline std::function<void(const QString &kirjoitus)> kirjauksenKoeKoukku;

// One payment as the booking gives it.
struct Suoritus {
    QString paiva;              // [Viimeisin suorituspäivä], "d.m.yyyy"; not before the invoice date
    double summa = 0;           // [Viimeisin suoritus mk]: the whole sum received, as read
    QString pankkitili;
    Raha suoritusta;            // [Suoritusta mk]: the share that reduced the open amount
    double ylikorkoa = 0;
    QString korkotili;
    double kassaAlea = 0;
    QString kassaAleTili;
    QString tositenumero;       // [Suorituksen tositenumero]
    // A fixed form the booking writes ("Kirjattu ensulla 60", "KUITATTU LASKULLA 12", ...). Without
    // it a first payment leaves the row's text and a further payment's row has none.
    std::optional<QString> vapaaTeksti;
};

struct LuettuRivi;  // every column of a row as read

// A row as a booking checks it under its write lock, with the customer it copies to a new advance,
// and the columns the check read: a payment posted on an open ("1") row right after the check does
// not read it again, and writes every column it sets (kirjaaSuoritus with it, below).
struct Nykytila {
    bool loytyi = false;
    QString tila, laskunnumero, asiakasnumero;
    QStringList asiakas;  // name, additional name, address, town, phone
    Raha avoinna;
    std::shared_ptr<const LuettuRivi> rivi;
};
Nykytila lueNykytila(platform::dao::Database &db, const QString &reskontratunniste);

// A payment on an invoice's current row ("1" or "2"), by its Reskontratunniste. What stays open is
// the row's open amount less the share and the cash discount (in cents): the row goes to "2" while
// it is not 0, else to "3"; a payment beyond the open amount is refused. A "1" row takes it itself; a "2" row is kept as the history row ("4", its id and values) and a copy of it, with a
// new id, becomes the current row with the payment (ordinal + 1). Gives the current row's id.
QString kirjaaSuoritus(platform::dao::Database &db, const QString &reskontratunniste, const Suoritus &s);
// The same on the row as lueNykytila read it in this write transaction, nothing written to it since.
QString kirjaaSuoritus(platform::dao::Database &db, const Nykytila &luettu, const Suoritus &s);
// The same for the counter row of a credit-note offset, except that from a "2" row the history
// copy ("4") gets the new id and the row itself, its free text cleared, takes the payment. Gives
// the row's id.
QString kirjaaVastarivi(platform::dao::Database &db, const QString &reskontratunniste, const Suoritus &s);

// A new advance payment ("7"): the customer's money held for later invoices.
struct Ennakko {
    QString asiakasnumero;
    QStringList asiakas;  // name, additional name, address, town, phone
    QString paiva;        // [Laskun pvm] and [Viimeisin suorituspäivä]
    Raha summa;           // the sum available, above 0
    bool kasin = false;   // entered by hand: its free text is marked "käsin"
    // Entered by hand also: [Laskutettu mk], Viitenumero, Pankkitili, [Suorituksen tositenumero].
    QVariant laskutettu, viitenumero, pankkitili, tositenumero;
    // A free text of the writer's own in place of the sum's (the bank-file booking's form).
    std::optional<QString> vapaaTeksti;
};
// Gives the new row's id.
QString luoEnnakko(platform::dao::Database &db, const Ennakko &e);
// An advance ("7") used for `kaytetty` on `paiva`: it becomes "8" showing what was left; what was
// left stays available as a copy in "7" with a new id, which is given ("" when it was used up).
QString kaytaEnnakko(platform::dao::Database &db, const QString &reskontratunniste, Raha kaytetty,
                     const QString &paiva);

// Return to open: the invoice's history rows deleted, its "2" or "3" row back to "1" with the whole
// billed sum open and no payment (the text a booking wrote with a payment cleared). The offsets go
// with the payments: a credit note (or invoice) settled against it is as before that settlement, an
// advance used on it is available again, an advance its payment left over is deleted. Refused,
// with nothing written, when such a counter side has been used since.
void palautaAvoimeksi(platform::dao::Database &db, const QString &laskuntunniste);
// What a return to open would undo besides the invoice's own payments, one Finnish line each, and
// the refusal message when it would be refused (empty when not).
struct Palautettavat {
    QStringList vastakirjaukset;
    QString este;
};
Palautettavat palautuksenVastakirjaukset(platform::dao::Database &db, const QString &laskuntunniste);
// Deletions: an invoice with all its rows; one advance row.
void poistaLasku(platform::dao::Database &db, const QString &laskuntunniste);
void poistaEnnakko(platform::dao::Database &db, const QString &reskontratunniste);

// A row that breaks a rule of the writers; nothing repairs it silently.
struct Rikkomus {
    QString reskontratunniste;
    QString laskunnumero;
    QString syy;  // Finnish, for the user
};
QList<Rikkomus> tarkistaRivit(platform::dao::Database &db);

}  // namespace RsRivit
