#pragma once
// The open invoices as they stood on a past date: the view table [Avoimet-per-pvm] rebuilt from the
// ledger rows (the ledger database is only read). An invoice billed on or before the date and not
// paid in full by it becomes one row whose open amount is the billed sum less the payments and cash
// discounts dated on or before the date, in exact cents; an advance payment keeps its own row.
//
// Two methods give the same rows. The old one ("vanha, hidas") copies every ledger row and removes
// the invoices paid in full by the date. The new one ("uusi, nopea") keeps only the invoices open
// now or paid in full after the date, through the work table [AvPerPvm] of a second work file. A row
// with nothing open and no payment date survives only the old method; a payment date that is no
// date stops the old method (where it has nothing open) and both where a sum is counted.
#include "platform/dao/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace RsNayta {

// The fourteen columns of [Avoimet-per-pvm] and [AvPerPvm], in their order.
extern const QStringList kAvoimetPerPvmSarakkeet;

struct AvoimetPerPvmRajaus {
    QDate paiva;                             // the day whose situation is shown
    QDate laskutettuAlkaen, laskutettuAsti;  // invoice-date limits; invalid: none
    QString asiakas;                         // one customer's number; empty: every customer
    bool uusiTapa = true;                    // false: the old method
    bool poisNollat = false;                 // rows with exactly 0,00 open dropped
};

// Told where the build is, for its error report: "deb = " + stage + "; " + the last sum paid by the
// date, or "zlstunn = " + the invoice id while an unpaid invoice takes its billed sum.
using PerPvmKohta = std::function<void(const QString &kohta)>;

// Fills the empty [Avoimet-per-pvm] of `kanta` from the Reskontra rows of `reskontra`; the new
// method makes `tyotiedosto2` afresh for its work table.
void taytaAvoimetPerPvm(platform::dao::Database &kanta, const QString &reskontra, const QString &tyotiedosto2,
                        const AvoimetPerPvmRajaus &rajaus, const PerPvmKohta &kohta = {});

}  // namespace RsNayta
