#include "ledger_dates.h"

namespace RsPaivat {
namespace {
QDate &asetettu()
{
    static QDate paiva;
    return paiva;
}
} // namespace

QDate tanaan()
{
    return asetettu().isValid() ? asetettu() : QDate::currentDate();
}

void asetaTanaan(const QDate &paiva)
{
    asetettu() = paiva;
}

QDate edellisenKuunEnsimmainen()
{
    const QDate t = tanaan();
    return QDate(t.year(), t.month(), 1).addMonths(-1);
}

QDate edellisenKuunViimeinen()
{
    const QDate t = tanaan();
    return QDate(t.year(), t.month(), 1).addDays(-1);
}

} // namespace RsPaivat
