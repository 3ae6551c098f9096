#pragma once
// The payment run's lists on paper: the booked payments (and after them, when ktlpap.oma asks, the
// advance payments among them) drawn by the routines here, each a print job of its own; the
// payments that found no invoice through the list printer. No printer, or a cancelled choice,
// skips that printout only.
#include "bank_files/ktl_reports.h"

#include <optional>

namespace platform::dao {
class Recordset;
}

namespace RsKTL {

// What a booked list prints: the full list, or only the rows with an advance amount.
enum class KTLlistanLaji { Kaikki, Ennakot };

// Prints one booked list from the work table's rows; the count of its advance amounts greater than
// zero, or nothing when the print start declined (then nothing was printed).
std::optional<int> LuetteloPaperilleKTLkirjatut(platform::dao::Recordset &rs, KTLlistanLaji laji, bool camt,
                                                const QString &tiedosto, KTLsumma loytymattomat);

// Unless chkKirjatut is "0": the full list, then the advance list when it counted advance amounts
// and chkEnsutPap is "1".
void PaperilleKirjatut(bool camt, const QString &tiedosto);
// Unless chkLoytymattomat is "0", when some payment found no invoice.
void PaperilleLoytymattomat();

}  // namespace RsKTL
