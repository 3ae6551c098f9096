#pragma once
// The ledger main window's view: built at the start of the ledger and after every ledger change.
#include "platform/forms/screen.h"

#include <QString>
#include <functional>

class QWidget;

namespace RsNayta {

// Closes a ledger window (its frame in the main window when it has one); nothing for none.
void suljeIkkuna(QWidget *ikkuna);
// The hourglass pointer while it lives; the pointer before it on every way out.
using Tiimalasi = platform::forms::HourGlass;

// Empties the table of "rsavdb.tmp" (made when missing), copies the open invoices into it with
// their overdue days, and shows "Avoimet laskut" maximised in the order of "avjarj.oma", with the
// sums of the invoiced and the open amounts. The previous window is closed first. Failures are
// reported ("NaytaAvoimetLaskut:rivi " + the step) and show no window.
void NaytaAvoimetLaskut();

// After a change to the ledger: the main window is rebuilt in every case; then the window that
// asks ("Kaikki", "Erääntyneet", "Myöhässä maksetut"; any other name asks nothing more) is
// refreshed by what its window registered, and the open-at-a-date window is closed, since its
// figures may no longer hold.
void UudistaNakyvatTiedot(const QString &ikkuna);
// The refresh of a view window, by the name it passes to UudistaNakyvatTiedot; empty removes it.
void asetaNakymanUudistus(const QString &ikkuna, std::function<void()> uudistus);

}  // namespace RsNayta
