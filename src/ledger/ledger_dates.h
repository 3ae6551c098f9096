#pragma once
// The day the ledger dialogs propose their dates from: the date routines' present moment, which
// tests may fix.
#include <QDate>

namespace RsPaivat {

QDate tanaan();
// A valid date fixes the present moment at its noon; an invalid one returns to the clock.
void asetaTanaan(const QDate &paiva);

// The first and last day of the month before today's (December of the year before in January).
QDate edellisenKuunEnsimmainen();
QDate edellisenKuunViimeinen();

} // namespace RsPaivat
