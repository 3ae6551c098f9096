#pragma once
// The ledger settings of a company: "rsperus.oma" in the company folder, one "KEY = value" line
// each (the processing date KÄSITTELYPÄIVÄ, interest, accounts, layout files, banks).
#include <QString>
#include <QStringList>

namespace RsTiedosto {

// The value of the key: the first line that begins with the key and " = " (exact case) and has a
// value; the empty text when none has. A missing file gets its defaults written first.
QString RsPerustieto(const QString &avain);
// Writes the 21 default lines (processing and payments dates yesterday, interest 10, the accounts
// and the layout files of the company folder) over the file.
void LuoOletusRsPerustiedot();

// The 49 keys in the order of the file's lines (the default file has the first 21): the general
// settings, the layout files, the bank-file booking's, then each bank's four, bank 0 first.
const QStringList &rsAvaimet();
// The whole file rewritten with the lines, under its lock; a line with a character the ANSI code
// page lacks is refused (VbError 5, the file as it was). Errors reach the caller.
void kirjoitaRsPerustiedot(const QStringList &rivit);
// The line of a key.
QString rsRivi(const QString &avain, const QString &arvo);

}  // namespace RsTiedosto
