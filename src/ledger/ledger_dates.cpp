/*
 * Takes today from the date routines' present moment, so fixing that moment moves the previous
 * month's bounds too.
 */
#include "ledger_dates.h"

#include "foundation/dates.h"

#include <QDateTime>

namespace RsPaivat {

QDate tanaan()
{
    return VareZevYht2::nykyhetki().date();
}

void asetaTanaan(const QDate &paiva)
{
    VareZevYht2::asetaNykyhetki(paiva.isValid() ? QDateTime(paiva, QTime(12, 0)) : QDateTime());
}

QDate edellisenKuunEnsimmainen()
{
    const QDate t = tanaan();
    return QDate(t.year(), t.month(), 1).addMonths(-1);
}

QDate edellisenKuunViimeinen()
{
    const QDate t = tanaan();
    // 15.3.2024 becomes 1.3.2024, less one day 29.2.2024.
    return QDate(t.year(), t.month(), 1).addDays(-1);
}

} // namespace RsPaivat
