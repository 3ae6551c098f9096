#pragma once
// The VAT commands of the payments window and the open-at-a-date window: the VAT journal of the
// invoices behind their rows, per product row or summed per account, on paper or to the clipboard,
// and (open-at-a-date window) the VAT breakdown list of its invoices scaled to what is still open.
#include "ledger/ledger_window_menus.h"

class frmRsNakyma;

namespace RsNakymanAlv {

// Adds the journal menus (and "&ALV-erittely..." of the open-at-a-date window) under the window's
// "T&ulosta".
void lisaaKomennot(frmRsNakyma &ikkuna, const RsValikot::Komento &komento);
// Shows or hides the journal menus: the payments to one account have no invoice id to journal.
void naytaPaivakirjat(frmRsNakyma &ikkuna, bool nakyvissa);

// The commands themselves. An empty window says "Ei tulostettavaa." and does nothing else.
// tapa "tapahtumittain" or "yhteissummina", tulostus "paperi" or "leike".
void Paivakirja(frmRsNakyma &ikkuna, const QString &tapa, const QString &tulostus);
// The title-and-limit dialog over the window's caption, then the list of the window's invoices
// (only those dated on or before the limit when it is a date).
void mnuALVerittely_Click(frmRsNakyma &ikkuna);

}  // namespace RsNakymanAlv
