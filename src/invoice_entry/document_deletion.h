#pragma once
// Deleting one stored invoice or receipt.
#include <QString>

namespace LsLaskunSyotto {

// Deletes the document `laskuntunniste` (visible number `laskunnumero`) from the open invoicing
// database with its counters taken down, and sets the number file back when it was the newest.
// Throws VbError when it fails; then nothing was deleted.
void PoistaTallennettuAsiakirja(const QString &laskuntunniste, const QString &laskunnumero);

}  // namespace LsLaskunSyotto
