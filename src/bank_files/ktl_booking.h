#pragma once
// The booking of the reviewed work table KTL into the ledger: every payment, in the table's order,
// posted on the ledger row its proposal chose (followed to its continuation when an earlier payment
// of the run continued it), with its payment voucher number, and an advance-payment row for what it
// leaves over; all in one write transaction with the ids, the voucher numbers and the register of
// booked bank payments (ktl_booked_register.h), or nothing at all.
//
// Inside the transaction every target is checked again: its state and open amount must be those
// the proposal saw (after the run's own earlier payments). A difference, or a payment another
// workstation registered meanwhile, books nothing and names the invoice or the payment.
#include "bank_files/ktl_proposal.h"

#include <QList>
#include <QString>
#include <optional>

namespace RsKTL {

// What became of one payment of KTL, in the table's order.
struct KTLkirjattu {
    enum class Tulos {
        Laskulle,   // posted on its invoice (and an advance row when [Ensuksi mk] > 0)
        Ennakoksi,  // its invoice was paid by an earlier payment of the run: an advance row only
        Ohitettu,   // no open invoice and no advance part: neither posted nor registered
    };
    Tulos tulos = Tulos::Ohitettu;
    QString arkistointitunnus;
    QString tositenumero;       // for Laskulle
    QString reskontratunniste;  // the row that took the payment (Laskulle)
};

// The booking text of the run's payment file.
QString kirjausteksti(const QString &tiedosto);

// Each gives the payments in the table's order, or nothing after a failure, which is reported
// once; nothing was booked then. The second is the customer-number variant of the run.
std::optional<QList<KTLkirjattu>> KirjaaKTLreskontraan(const KTLvalinnat &valinnat);
std::optional<QList<KTLkirjattu>> KirjaaKTLreskontraanAsiakaskohtainenViite(const KTLvalinnat &valinnat);
// The one the run's choice asks for.
std::optional<QList<KTLkirjattu>> KirjaaKTL(const KTLvalinnat &valinnat);

}  // namespace RsKTL
