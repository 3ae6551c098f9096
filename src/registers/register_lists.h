#pragma once
// The register windows' lists on paper: the address list, the customer and product sales
// statistics and the price list through the list printer; the stock situation, shortage list,
// stock-taking sheet and stock value through the paper report engine. Each takes the rows of the
// window named ("frmRivitila": the row view's rows; anything else: the subset's rows) as a copy,
// so the window's current row stays. Copy tables are made in a work database of this running copy,
// never in the shared register file.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace KoRsTulosta {

// The list printer's register lists (left edge 1,0 cm, gap 0,2, line factor 1,2).
void AkOsoiteluetteloPaperille(const QString &lahde);
void AkMyyntitilastoPaperille(const QString &lahde);
void TkMyyntitilastoPaperille(const QString &lahde);
// The rows are copied into zzHinnasto of the work database first; the copy stays until the next
// price list.
void HinnastoPaperille(const QString &lahde);

// Stock lists of the product register.
void VarastotilannePaperille(const QString &lahde);
void PuutelistaPaperille(const QString &lahde);
void InventaarioPaperille(const QString &lahde);
void VarastonArvoPaperille(const QString &lahde);
void VarastonArvoRuudulle(const QString &lahde);

// The rows of the named window: a clone of the row view's rows or the subset's rows.
platform::dao::Recordset listanRivit(const QString &lahde);
// The lists' work database in the private work folder (made when missing).
QString listojenTietokanta();
platform::dao::Database listojenKanta();

}  // namespace KoRsTulosta

namespace KoRsTulosta {

// The user's own list layout n (0..9) of the customer or quick register (OmatulosteAk) or the
// product register (OmatulosteTk): "Omatulosteen määrittely" on the layout's file, then stored,
// the menu item renamed in the row view and the subset window, and printed; a test print prints
// one page and shows the dialog again.
void OmatulosteAk(const QString &lahde, int n);
void OmatulosteTk(const QString &lahde, int n);
// The layout file of menu item n of the open register kind ("aktulos", "pktulos", "tktulos").
QString omatulosteenTiedosto(int n);

}  // namespace KoRsTulosta
