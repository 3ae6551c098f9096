#pragma once
// The lists of stored invoices and receipts that the entry window's file commands open
// (invoice_entry/dialogs/stored_invoice_windows.h shows them).
#include "platform/dao/Recordset.h"

namespace LsLaskunSyotto {

// The headers the open window (frmVanhatLaskut) and the delete window (frmPoistaLasku) show: whole
// rows of Laskuotsikot. Each sort, limit and search of the window replaces them; they keep the last
// list after the window closes.
inline platform::dao::Recordset gAvattavatRs;
inline platform::dao::Recordset gPoistettavatRs;

// The headers of the open invoicing database, newest identifier first (a snapshot).
platform::dao::Recordset vanhatLaskuotsikot();
// The same of another header table (Tilausotsikot, Laheteotsikot); a closed recordset when the
// database has no such table.
platform::dao::Recordset tallennetutOtsikot(const QString &taulu);
// The picker's first list: the headers of `taulu` into `lista` under the hourglass. False, after the
// exclamation `eiMitaan`, when the table is missing or empty; errors reach the caller.
bool lueOtsikkolista(platform::dao::Recordset &lista, const QString &taulu, const QString &eiMitaan);

}  // namespace LsLaskunSyotto
