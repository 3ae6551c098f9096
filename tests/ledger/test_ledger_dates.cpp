// The dates the ledger dialogs propose: the month before today.
#include "ledger/ledger_dates.h"

#include <gtest/gtest.h>

namespace {

TEST(LedgerDates, TheMonthBeforeTodayAcrossLeapYearsAndNewYear)
{
    struct Tapaus {
        QDate tanaan, alku, loppu;
    };
    // A plain March date must end on 29 February in 2024 and on 28 in 2023, January has to step
    // the year back too, and 31 May must land in April, which has no day 31.
    const Tapaus tapaukset[] = {
        {QDate(2024, 3, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 3, 15), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2025, 1, 10), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2025, 5, 31), QDate(2025, 4, 1), QDate(2025, 4, 30)},
    };
    for (const auto &t : tapaukset) {
        RsPaivat::asetaTanaan(t.tanaan);
        EXPECT_EQ(RsPaivat::edellisenKuunEnsimmainen(), t.alku) << t.tanaan.toString().toStdString();
        EXPECT_EQ(RsPaivat::edellisenKuunViimeinen(), t.loppu) << t.tanaan.toString().toStdString();
    }
    // An empty date removes the fixed day. Without this the last case's 31.5.2025 would stay in
    // force for later tests in the same process.
    RsPaivat::asetaTanaan({});
    EXPECT_EQ(RsPaivat::tanaan(), QDate::currentDate());
}

} // namespace
