#pragma once
// The basic settings opened from the entry window, also on their VAT tab (the "ALV" menu's
// "Määritä ALV kannat perustietoihin").
class QWidget;

namespace LsLaskunSyotto {

// The company's basic settings dialog, on the VAT-rate tab when alvKannat is true.
void avaaPerustiedot(QWidget *parent, bool alvKannat = false);

}  // namespace LsLaskunSyotto
