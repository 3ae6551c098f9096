#pragma once
// The result window of a search: the rows that meet a condition, shown read-only in frmKoHakutulos
// and read as they are scrolled. What its "&Valitse" and "&Peruuta" do is the searching caller's
// (Hakutulos::Valinta): the register search moves the row view to the chosen row of the table (by
// its identity, not by its values). The rows print as a list, side by side or one card a page.
#include "documents/search/search_conditions.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

class frmKoHakutulos;

namespace Hakutulos {

// What the result window's commands do for the search that filled it.
struct Valinta {
    // "&Valitse" on the result's current row; a VbError it raises keeps the window ("Valitse ensin rivi").
    std::function<void(frmKoHakutulos &)> valitse;
    // "&Peruuta", before the window hides.
    std::function<void()> peruuta;
};

// The choice of a search over the rows of its source (KoRajaus::gAktiivinenRs): the source moves to
// the result's row, the context's grid layout is written, the window is unloaded and `siirretty`
// shows the row in the calling window. Raises (3021) when the source no longer holds the row.
Valinta lahteenSiirto(std::function<void()> siirretty);

}  // namespace Hakutulos

namespace KoRajaus {

// The register search ("asiakas", "tuote", "pika"): the rows of the register table (of gAktiivinenRs)
// that meet the condition, in the result window, whose "&Valitse" moves the row view to the row;
// "Ei löytyneitä !" titled "Hakutulos" when none does. A refused condition is raised and the window
// keeps its rows.
void naytaKortistonHakutulos(const Ehto &ehto);
// The rows of a statement (its values bound) in the result window, read-only, with the search's
// choice; "Ei löytyneitä !" titled "Hakutulos" when there are none.
void naytaHakutulos(platform::dao::Database db, const QString &sql, const QVariantList &arvot,
                    const Hakutulos::Valinta &valinta);
// The ledger's searches over the open-invoices view (gAktiivinenRs): its rows that meet the
// condition, in the result window, with the search's choice.
void naytaReskontranHakutulos(const Ehto &ehto, const Hakutulos::Valinta &valinta);

}  // namespace KoRajaus

namespace RsYleiset {

// "&Etsi" of a list: the search dialog loaded anew for the current source and context, shown
// modally; `siirretty` and `tulosjoukko` as in frmHaku::nayta.
void NaytaHaku(const std::function<void()> &siirretty,
               const std::function<void(const KoRajaus::Ehto &)> &tulosjoukko);

// "&Valitse" of the result window: raises (3021) when the result has no current row; otherwise the
// choice of the search that filled the window runs.
void SiirryHakutulokseen();

}  // namespace RsYleiset

namespace Hakutulos {

// The layout file of a context's result grid (a bare name in the company folder); "" for none.
QString asettelutiedosto(const QString &hakukohde);
// Writes the result grid's column widths to the context's layout file, when it has one.
void tallennaAsettelu(frmKoHakutulos &w, const QString &hakukohde);
// A grid caption for the company currency: " mk" and what follows it made " €" unless the
// currency is the markka.
QString rahaOtsikko(const QString &otsikko, const QString &rahayksikko);

// One row as a card on the current printer, one job: the caption in Courier New 12 pt bold, then
// each field name padded with dots to the longest name, a blank and the value.
void korttiPaperille(const platform::dao::Recordset &rivi, const QString &otsikko);
// The rows from the first, n side by side a landscape page beside the column of field names.
void rivitVierekkain(platform::dao::Recordset &rivit, int n);

}  // namespace Hakutulos
