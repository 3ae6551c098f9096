#pragma once
// Payment reminders and account statements of one customer, printed through the ledger's own
// layouts (MAKSUMUISTUTUS, TILIOTE of the ledger settings) by the layout interpreter in its ledger
// mode.
//
// A reminder lists the customer's rows open, partly paid or advances (Tila 1, 2, 7) that fell due
// before the processing date, with overdue days, interest, the fee and a collection text chosen by
// how often the rows were reminded. Once the job has ended and the user accepted it (or the run
// over all customers did), one transaction raises each printed row's reminder count and sets its
// reminder date; a failed or discarded job marks nothing. A statement lists all open items and
// changes nothing.
//
// The customer number and the invoice number are values: they select rows as bound values only.
#include <QString>
#include <QVariant>
#include <functional>

namespace KoRsTulosta {

enum class Hyvaksynta {
    Kysytaan,  // "Hyväksytäänkö maksumuistutus?"
    Kaikille   // the run over all overdue customers: accepted without a question
};

enum class Muistutuksentulos {
    EiTulostettu,  // nothing to remind, or a message stopped it before the print start
    Peruttu,       // the print start was declined (the printer question cancelled, no printer)
    Aloitettu      // a print job was started (the printer has been chosen), whatever came of it
};

// The reminder of a customer, of one invoice only when `laskunnumero` is not empty.
Muistutuksentulos TulostaMuistutus(const QString &asiakasnumero, const QString &laskunnumero = QString(),
                      Hyvaksynta hyvaksynta = Hyvaksynta::Kysytaan);

// The account statement of a customer.
void TulostaTiliote(const QString &asiakasnumero);

// Tests: called with each row's id inside the acceptance transaction before the row is written.
void asetaHyvaksynnanKoukku(std::function<void(const QVariant &reskontratunniste)> koukku);

}  // namespace KoRsTulosta
