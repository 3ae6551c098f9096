#pragma once
// The camt.054 statement read into the work table KTL of the payment run: its payments go first
// into the run's table Saapuneet (in the work database), then into KTL; a statement refused whole
// leaves both empty. The transactions that cannot be booked (amount missing, not in euro or no
// plain amount of whole cents) are listed in "ktlepaon.tmp", which opens in the user's editor.
#include "bank_files/camt054_reader.h"
#include "bank_files/ktl_records.h"

#include <QString>

namespace RsKTL {

// The KTL row of a statement's payment: the account is the IBAN without its country code and
// check digits, the bank's id becomes the archive id.
KTLsuoritus ktlRiviksi(const CamtMaksu &m);
// The line of the unreadable list: date, debtor, amount, reason.
QString lukemattomanRivi(const CamtMaksu &m);

// False when the statement was refused or could not be read (KTL then stays empty).
bool PoimiISOsaapuvat(const QString &polku);

}  // namespace RsKTL
