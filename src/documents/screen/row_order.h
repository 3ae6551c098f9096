#pragma once
// The order of product rows and the operations on the row buffer (table Tuoterivit of
// "trividb.tmp", bound to LsGlobaalit::datTuoterivit).
#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace LsTiedosto {

// True when some row of the table (of that document, when an id is given) has a non-zero
// numeric Järjestys; the readers then order the rows by it. False after a reported failure.
bool OnkoJarjestys(const QString &tietokanta, const QString &taulu, const QString &laskuntunniste = QString());
// The same through an open connection (inside its transaction, if one is open).
bool OnkoJarjestys(platform::dao::Database &db, const QString &taulu, const QString &laskuntunniste = QString());

// Inserts an empty row in front of the current row of the row buffer: the rows from the current
// one down move one place down with their order numbers one higher, all in one transaction. An
// empty buffer is left as it is.
void LisaaEteenTuoterivi();

// Tests: called after each row moved by LisaaEteenTuoterivi (a failure thrown here aborts it).
void setLisaaEteenSiirtoHook(std::function<void()> hook);

}  // namespace LsTiedosto

namespace LsLaskunSyotto {

// Every Null number field (Double) of every row-buffer row becomes 0, in one transaction. Errors
// reach the caller. False when a batch's bound rows were left as they were read (none changed).
bool NollaaTyhjatLukukentat();

// The row buffer's file (tuoteriviApuTietokanta). While a batch loop keeps one (its start gives the
// name it found, its end ""), its documents take that name instead of checking the private work
// folder again at every turn.
QString riviPuskuri();
void pidaRiviPuskuri(const QString &polku);

// True when datTuoterivit is open on the row buffer; its connection then serves the buffer's other
// reads and writes, so that no second connection is opened for them.
bool rivitSidottuPuskuriin();
// The same for the buffer's path as tuoteriviApuTietokanta has just given it.
bool rivitSidottuPuskuriin(const QString &puskuri);

// Numbers the row-buffer rows 1, 2, 3 … in their table order (datTuoterivit bound to the bare table).
void JarjestysNumeroiTuoterivit();

// Binds datTuoterivit to "trividb.tmp" (ordered by Järjestys when OnkoJarjestys says so; in a
// batch run only when it is not bound yet) and, when the entry window is loaded, re-binds its row
// grid and lays out the 15 columns from "saratruu.oma" and "sarat.oma".
void AlustaTuoteriviGridi();
// In a batch run, the bound rows read again through their own connection, when the order
// AlustaTuoteriviGridi would choose for the buffer's rows is the one they are bound in; false, with
// nothing done, otherwise (the caller binds them anew).
bool luePuskuriSidottuna();
// The row grid's captions: OTSIKKO0 … OTSIKKO12 of "sarat.oma", "kp-tili", "järjestys".
void UudistaRuutusaraotsikot();

// Creates "lasklisa.tmp" in the company folder with the row table when it is missing; an existing
// file keeps its rows.
void LuoLaskutuslisaApuTietokanta();

}  // namespace LsLaskunSyotto
