#pragma once
// The ledger settings of a company: "rsperus.oma" in the company folder, one "KEY = value" line
// each (the processing date KÄSITTELYPÄIVÄ, interest, accounts, layout files, banks).
#include <QString>

namespace RsTiedosto {

// The value of the key: the first line that begins with the key and " = " (exact case) and has a
// value; the empty text when none has. A missing file gets its defaults written first.
QString RsPerustieto(const QString &avain);
// Writes the 21 default lines (processing and payments dates yesterday, interest 10, the accounts
// and the layout files of the company folder) over the file.
void LuoOletusRsPerustiedot();

}  // namespace RsTiedosto
