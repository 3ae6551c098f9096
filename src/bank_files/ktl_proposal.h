#pragma once
// The booking proposal of the incoming-payment run: every payment of the work table KTL gets its
// open invoice's ledger data and the split of its amount (ktl_split.h), written into fields 13 to 26.
// The ledger is only read, in one read transaction.
//
// Two proposals: by reference (invoice-specific references, with tolerances, write-off, cash
// discount, interest, collection costs and advance payments) and, when the reference is the
// customer number, by customer number (one whole open invoice of exactly the paid amount, the
// payments left unpaired moved to [Löytymättömät]).
#include "bank_files/ktl_split.h"

#include <QString>

namespace RsKTL {

// The choices of one run, read once at its start and handed on to the steps after the proposal.
struct KTLvalinnat {
    bool maksupaivana = false;         // PÄIVÄNÄMAKSUPÄIVÄ "kyllä": a payment's day is its Maksupäivä, else Kirjauspäivä
    bool asnoOnViiteno = false;        // chkAsnoOnViiteno of ktlpap.oma: the customer-number proposal
    bool ylimenevaYlikoroksi = false;  // chkYlimenevaYlikoroksi of ktlpap.oma
};
KTLvalinnat lueKTLvalinnat();

// The reference proposal's settings from the ledger settings and the run's choices.
JakoAsetukset lueJakoAsetukset(const KTLvalinnat &valinnat);

// Each false after a failure, reported once; the payments after it keep empty fields.
bool PaivitaKTLapu(const KTLvalinnat &valinnat);
bool PaivitaKTLapuAsiakaskohtainenViitenumero(const KTLvalinnat &valinnat);
// The proposal the run's choice asks for.
bool KTLkirjausehdotus(const KTLvalinnat &valinnat);

}  // namespace RsKTL
