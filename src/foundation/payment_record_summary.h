#pragma once
// A readable line of one record of a reference-payment or direct-debit file (90-character records
// whose first character is the record type).
#include <QString>
#include <QStringList>

namespace VareZevYhteinen {

// "0" (batch): its date, creation time and the two identifiers; "3" and "5" (payments): the
// reference, archive id, date, codes and the amount in columns; "9" (totals): the non-zero counts
// and sums, after a line of 80 "-" added to the caller's report; any other record unchanged.
QString fe_SuoraveloitusYhteenveto(const QString &tietue, QStringList &raportti);

}  // namespace VareZevYhteinen
