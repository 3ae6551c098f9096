#pragma once
// Commands of the entry window's "&Määritä" menu that are no dialog of their own, and the basic
// settings opened on their VAT tab (the "ALV" menu's "Määritä ALV kannat perustietoihin").
class QWidget;

namespace LsLaskunSyotto {

// The company's basic settings dialog, on the VAT-rate tab when alvKannat is true.
void avaaPerustiedot(QWidget *parent, bool alvKannat = false);

// "Vasen marginaali laskuun...": asks the left margin of paper invoices in cm, proposing the first
// line of "vasmarg.oma" ("1.5" without the file); a non-empty answer becomes the file's only line.
void mnuVasenMarginaali_Click();

}  // namespace LsLaskunSyotto
