#pragma once
// The payments journal: the payments the ledger booked in a period as vouchers in a voucher file
// (voucher_file.h) for the bookkeeping program, shown on the screen view and printed on request.
// The ledger's menu asks the settings (frmSuoritusPvk) and starts the run here.
#include "journals/payments_journal_rows.h"

#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace SuPvk {

// The period's payment events of Reskontra, by voucher number, each handed to `kunkin` as it is
// read: every row whose latest payment falls in the period (receipts and advance rows aside), and
// every advance entered by hand on a day of the period, once, however much of it was used since.
void lueSuoritukset(platform::dao::Database &laskut, const Asetukset &a,
                    const std::function<void(const Suoritus &)> &kunkin);
// The advances the bookings of the period's payments left over (not those entered by hand).
QList<Ennakko> lueEnnakot(platform::dao::Database &laskut, const Asetukset &a);

// The run after the dialog: the file at `polku` built whole (one total row per account and side
// when `tileittain`), then the screen view and, on request, the printout. Errors reach the error
// reporter (module "KoRsTulosta", routine "Suorituspaivakirja: " or
// "SuorituspaivakirjaTileittain: " and the step reached); the file at the path is then as it was.
void aja(const Asetukset &a, const QString &polku, bool tileittain);

}  // namespace SuPvk

namespace KoRsTulosta {

// Prints the payments voucher table of the file at `polku` through the journal printer, with the
// closing line "Saamiset vähenivät": the credits less the debits of the receivables account
// `tili`. Errors reach the error reporter (module "KoRsTulosta", routine "SuorPvkPaperille: " and
// the step reached); the file is only read.
void SuorPvkPaperille(const QString &tili, const QString &polku, const QString &alku, const QString &loppu);

}  // namespace KoRsTulosta
