#pragma once
// The file commands of an open register: a new register file, another file opened in its place,
// the subset saved as a register file of its own, the child windows closed, and "&Lopeta".
#include <QString>

namespace KoTiedosto {

// "Luo uusi <word>kortisto": the file is built aside and put in place only when whole; a database
// the program has open is refused as the target.
void UusiKortisto();

// True when no register is open, else the answer to "Suljenko nykyisen kortiston?" (No the default).
bool SaaSulkea();

// "&Avaa kortisto..." and "&Uusi kortisto...": after SaaSulkea, the child windows closed and
// AvaaKortisto or UusiKortisto run.
void TiedostoAvaa();
void TiedostoUusi();

// "&Lopeta" of the register windows: the rows closed and the program ended.
void TiedostoLopeta();

// Unloads frmRivitila, frmSelaustila and frmRajattu, in this order.
void KoPoistaLapsiIkkunat();

// "&Toiseksi kortistoksi...": the rows of zzRajattu into a new file holding one table of the name
// the user gives.
void TallennaToiseksiKortistoksi();

// True when the path names the same file as a database the program has open (the open register,
// invoicing database, ledger database or stock-change log).
bool onAvoinTietokanta(const QString &polku);

}  // namespace KoTiedosto
