#pragma once
// One customer's open invoices: the view table [Avoimet laskut] of "rsaadb.tmp" in the window
// frmAsAvoimet, and the customer-number question it shares with the customer's all-rows view.
#include <QString>
#include <optional>

namespace RsNayta {

// frmKysyAsno with the caption, proposing the customer of the ledger main window's current row
// (with its name when `nimella`); the number typed, or nothing when cancelled or left empty.
std::optional<QString> kysyAsiakasnumero(const QString &otsikko, bool nimella);

// "As&iakkaan avoimet...": the customer asked ("Näytä asiakkaan avoimet"), then shown.
void NaytaAsAvoimet();
// The customer's open, partly paid and advance rows still open (never zero-sum), with their overdue
// days, in "Asiakkaan <number> avoimet laskut" maximised beside the ledger window; the previous
// such window is closed first. Failures are reported and show no window.
void NaytaAsAvoimet(const QString &asiakasnumero);

}  // namespace RsNayta
