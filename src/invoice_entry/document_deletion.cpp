/*
 * Defines PoistaTallennettuAsiakirja with an empty body that uses neither argument.
 */
#include "invoice_entry/document_deletion.h"

namespace LsLaskunSyotto {

void PoistaTallennettuAsiakirja(const QString &, const QString &) {}

}  // namespace LsLaskunSyotto
