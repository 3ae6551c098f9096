#pragma once
// The menus of the register's windows: the row view (frmRivitila) carries every register command,
// shown or hidden by the register kind (gKortistonLaji); the card view (frmSelaustila) the file,
// work-phase, company, window and help menus; the subset window (frmRajattu) its own, by the
// register kind.
class QMainWindow;
class frmRajattu;
class frmRivitila;
class frmSelaustila;

namespace KoTiedosto {

void lisaaRivitilanValikot(frmRivitila &ikkuna);
void lisaaSelaustilanValikot(frmSelaustila &ikkuna);
void lisaaRajatunValikot(frmRajattu &ikkuna);
// "Työ&vaihe", "&Yritys", "&Ikkuna" and "&Ohje". Without `kaikkiNakyvissa` the first two show only
// with a company and its invoicing database open, and the current register phase's entry is hidden.
void lisaaYhteisetValikot(QMainWindow &ikkuna, bool kaikkiNakyvissa);
// The row view and the card view show the rows again.
void virkistaNakymat();

// The help topic numbers of the register windows and their items, by the register kind, kept in
// this property of the window and of the item (the quick register's windows keep none).
inline constexpr const char *kOhjeaihe = "HelpContextID";

}  // namespace KoTiedosto
