#pragma once
// Repeated cards of a register (KoRajaus::gAktiivinenRs, whose first field is the register's key:
// Nimi for customers, Tuotenumero for products). Rows are grouped by the exact text of the first
// field (Null as ""), read in one pass in the rows' order; the first row of a group of duplicates
// stays. A removal is one write transaction: a failure deletes nothing.
#include "platform/dao/Recordset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace QmvAloitus {

enum class Tuplasaanto {
    NimiJaNumero,  // customers and the quick register: nimi and numero; products: nimike and tuotenumero
    KaikkiKentat,  // every field
};

// The bookmarks of the later rows that repeat an earlier row by the rule.
QList<QByteArray> tuplienKirjanmerkit(platform::dao::Recordset &rs, Tuplasaanto saanto);

// The clipboard text of repeated keys: for each row, the key once for every later row of the same
// key, each followed by a line feed (a key three times gives three lines).
QString tuplaavaimet(platform::dao::Recordset &rs);

// "Poista tuplat (nimi ja numero)".
void PoistaTuplanimet();
// "Poista tuplaesiintymät".
void PoistaTuplaesiintymat();
// "Tulosta tuplanumerot": the repeated keys onto the clipboard, then "Leikepöydällä on! ".
void TuplanumerotLeikepoydalle();

// Tests: called after each deleted row with the count so far (a throwing hook stands for a failure).
inline std::function<void(int poistettu)> gTuplaPoistettu;

}  // namespace QmvAloitus
