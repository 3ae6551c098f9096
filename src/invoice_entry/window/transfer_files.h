#pragma once
// Transfer files: invoices, orders or delivery notes of a range moved from one invoicing database
// to another through a small database file of the same tables (".qas").
//
// Writing checks both numbers (whole numbers; for invoices, numbers that exist, the last one's id
// not below the first one's) before anything is touched, then builds the file aside and renames
// it over an older one only when it is complete. Reading never changes the transfer file: it is
// checked (a database, sound), attached read-only, and the documents go into the open invoicing
// database in one write transaction, all or nothing. Imported invoices get new internal ids right
// above the highest ones of the target, keeping their order and their links; orders and delivery
// notes keep their numbers. Only the known tables and the fields both files have are copied.
//
// All work on QmvAloitus::gLaskutustietokanta. A refusal the user must hear (a missing number, a
// declined import) is shown here and gives false; any other failure reaches the caller.
#include <QString>
#include <functional>

namespace siirtoTietokanta {

enum class Laji { Laskut = 0, Tilaukset = 1, Lahetteet = 2 };

bool LuoLaskujenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto);
bool LuoTilaustenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto);
bool LuoLahetteidenSiirtotiedosto(const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto);
bool LuoSiirtotiedosto(Laji laji, const QString &ensimmainen, const QString &viimeinen, const QString &tiedosto);

bool TuoLaskutSiirtotiedostosta(const QString &tiedosto);
bool TuoTilauksetSiirtotiedostosta(const QString &tiedosto);
bool TuoLahetteetSiirtotiedostosta(const QString &tiedosto);
bool TuoSiirtotiedostosta(Laji laji, const QString &tiedosto);

// Tests: called inside the import's write transaction before each table is copied.
inline std::function<void(const QString &taulu)> tuonninKoeKoukku;

}  // namespace siirtoTietokanta
