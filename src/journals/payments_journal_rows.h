#pragma once
// The vouchers of the payments journal, made in memory from the ledger rows the run selected: one
// voucher of one to five rows for every payment, in the order of the rows, each balanced in cents.
//
// A payment is booked by what its ledger row holds: P the sum received, S the share that reduced
// the invoice, I the interest, D the cash discount, diff = P - (S + I):
//   cash discount (D != 0)        R credit P + D (the invoice number), B debit P, discount account D;
//   nothing else (diff, I zero)   one row B / R of P;
//   interest (I != 0, diff zero)  B debit P, R credit S, Korkotili credit I;
//   a difference                  as interest, then the advance the booking left over, and whatever
//                                 that does not explain on the collection-costs account.
// B is the bank-side account (the received-advances account for an invoice paid with an advance),
// R the receivables account, E the received-advances account. A hand-entered advance is one row
// B / E of the sum its text holds.
#include "journals/voucher_file.h"

#include <QDate>
#include <functional>
#include <QList>
#include <QString>

namespace SuPvk {

struct Asetukset {
    QDate alku, loppu;
    QString myyntisaamiset;   // R
    QString saadutEnnakot;    // E
    QString tositelaji;
    QString maksutili;        // a hand-entered advance without a bank account
    QString perintakulutili;  // differences not explained by an advance
};

// One payment event: a ledger row as selected, money fields to the cent (empty counts as 0).
struct Suoritus {
    QString tositenumero;     // [Suorituksen tositenumero]
    QString paiva;            // [Viimeisin suorituspäivä]; [Laskun pvm] for a hand-entered advance
    QString laskunnumero, asiakasnumero, nimi, tila, vapaaTeksti;
    QString pankkitili, korkotili, kassaAleTili;
    QString istunto;          // [Suorituksen istunto]
    VareZevYht2::Raha maksu, suoritusta, korko, kassaAle;  // P, S, I, D
    bool kasinEnnakko = false;  // an "ENSU" row entered by hand
};

// An advance row (`ENSU`) a booking made, not one entered by hand: its customer, the voucher and day
// of the payment that left it, its session stamp (empty when the booking had none), and the
// advance its free text holds (negative).
struct Ennakko {
    QString istunto, asiakasnumero;
    QString tositenumero;  // [Suorituksen tositenumero]
    QString paiva;         // [Laskun pvm]: the payment's day
    VareZevYht2::Raha summa;
};

}  // namespace SuPvk

Q_DECLARE_TYPEINFO(SuPvk::Suoritus, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(SuPvk::Ennakko, Q_RELOCATABLE_TYPE);

namespace SuPvk {

// The vouchers of the payments handed to `anna` in their order (a month of payments makes too many
// to keep), every negative amount already turned to the other side. Each advance of `ennakot` is
// taken by one payment at most: one of its customer with its voucher number and day, the session
// stamps compared only when both have one.
// `suoritukset` hands the payments over in order, calling its argument once for each.
using Suoritustenlahde = std::function<void(const std::function<void(const Suoritus &)> &)>;
void muodosta(const Suoritustenlahde &suoritukset, const QList<Ennakko> &ennakot, const Asetukset &a,
              const std::function<void(const Paivakirja::Tositerivi &)> &anna);

// The voucher number as the voucher table keeps it: the value of its leading digits, 0 for none.
qint64 tositenumeronArvo(const QString &teksti);

// A row with a negative amount turned to the other side with the amount positive.
Paivakirja::Tositerivi kaannettyJosNegatiivinen(Paivakirja::Tositerivi r);

}  // namespace SuPvk
