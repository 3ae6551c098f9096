#pragma once
// "Laskutus&päiväkirja...": the period's invoices as vouchers in a voucher file for the bookkeeping
// program. The dialog frmLaskutusPvk asks the settings; the rows are made in memory
// (billing_journal_rows.h) and checked, the file is written whole (voucher_file.h) and the next
// voucher number saved with it; then the vouchers are shown (frmRuudullePvk) and printed on request.
#include "journals/billing_journal_rows.h"

#include <QDate>
#include <QString>

class QWidget;

namespace LsTulosta {

// The menu command: dialog, file, screen view and printout. Errors reach the error reporter
// (module "LsTulosta", routine "Laskutuspaivakirja"); nothing is left half written.
void Laskutuspaivakirja(QWidget *parent = nullptr);

// What the run reads of the open invoicing database, the customer register and "lspvkalv.oma" for
// the settings: the breakdown, the period's headers, and what the mode needs of the product rows.
// Raises on a failure.
Laskutuspaivakirjanaineisto lueLaskutuspaivakirjanAineisto(const Laskutuspaivakirjanasetukset &s);

// The billing voucher table of the file at `polku` in the screen view, then printed (with the
// hourglass) when the user chose "&Paperille, poistu"; R is the receivables account of the
// printout's closing line. A table without rows shows "Ei tulostettavia rivejä." and prints nothing.
void naytaJaTulostaLaskutustosite(const QString &polku, const QString &myyntisaamiset, const QDate &alku,
                                  const QDate &loppu);

}  // namespace LsTulosta

namespace KoRsTulosta {

// Prints the billing voucher table of the file at `polku` through the journal printer, with the
// closing line "Laskut yht." for the receivables account `tili`. Errors reach the error reporter
// (module "KoRsTulosta", routine "LaskPvkPaperille"); the file is only read.
void LaskPvkPaperille(const QString &tili, const QString &polku, const QString &alku, const QString &loppu);

}  // namespace KoRsTulosta
