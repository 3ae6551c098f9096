#pragma once
// The register search's result: the rows of the register table that meet the one-field search
// dialog's condition, shown read-only in frmKoHakutulos and read as they are scrolled; a chosen
// row moves the row view to that very row of the table (by its identity, not by its values); the
// rows printed as a list, side by side or one card a page.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "registers/search_conditions.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace KoRajaus {

// The register contexts of the search ("asiakas", "tuote", "pika").
bool onKortistohaku(const QString &hakukohde);
// The rows of the register table (of gAktiivinenRs) that meet the condition, in the result window;
// "Ei löytyneitä !" titled "Hakutulos" when none does. A refused condition is raised and the
// window keeps its rows.
void naytaKortistonHakutulos(const Ehto &ehto);
// The rows of a statement (its values bound) in the result window, read-only; "Ei löytyneitä !"
// titled "Hakutulos" when there are none.
void naytaHakutulos(platform::dao::Database db, const QString &sql, const QVariantList &arvot);
// The ledger contexts over the open-invoices view ("avoimet laskut", "kirjaa suoritus"): its rows
// that meet the condition, in the result window.
bool onReskontrahaku(const QString &hakukohde);
void naytaReskontranHakutulos(const Ehto &ehto);
// Runs after "&Valitse" has moved the source of a ledger context to the hit, so that the calling
// window shows the row; set by the window that opens the search.
inline std::function<void()> gReskontraSiirretty;
// The context of a ledger window that searches its own rows (the customer's open invoices, the view
// windows): "&Näytä tulosjoukko" makes the first row that meets the condition current and runs
// gReskontraSiirretty. Set with it by that window.
inline QString gOmienRivienKohde;

}  // namespace KoRajaus

namespace RsYleiset {

// "&Etsi" of a list: the search dialog loaded anew for the current source and context, shown
// modally; `siirretty` as in frmHaku::nayta.
void NaytaHaku(const std::function<void()> &siirretty = {});

// "&Valitse" of the result window: the source (gAktiivinenRs) moves to the result's current row,
// the layout of the context is written, the result window is unloaded and the row view shows the
// row. Raises (3021) when the result has no current row or the source no longer holds the row.
// In a payment-entry search the hit's ledger row id (zReskontratunniste of the view, or
// Reskontratunniste of the ledger after a "+" search) opens the payment dialog instead.
void SiirryHakutulokseen();

}  // namespace RsYleiset

namespace Hakutulos {

// The layout file of a context's result grid (a bare name in the company folder); "" for none.
QString asettelutiedosto(const QString &hakukohde);
// A grid caption for the company currency: " mk" and what follows it made " €" unless the
// currency is the markka.
QString rahaOtsikko(const QString &otsikko, const QString &rahayksikko);

// One row as a card on the current printer, one job: the caption in Courier New 12 pt bold, then
// each field name padded with dots to the longest name, a blank and the value.
void korttiPaperille(const platform::dao::Recordset &rivi, const QString &otsikko);
// The rows from the first, n side by side a landscape page beside the column of field names.
void rivitVierekkain(platform::dao::Recordset &rivit, int n);

}  // namespace Hakutulos
