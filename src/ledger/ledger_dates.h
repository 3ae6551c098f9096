#pragma once
// The day the ledger dialogs propose their dates from. Tests set it; the program runs on the
// machine's date.
#include <QDate>

namespace RsPaivat {

QDate tanaan();
// A valid date fixes "today" for the dialogs; an invalid one returns to the machine's date.
void asetaTanaan(const QDate &paiva);

// The first and last day of the month before today's (December of the year before in January).
QDate edellisenKuunEnsimmainen();
QDate edellisenKuunViimeinen();

} // namespace RsPaivat
