#pragma once
// The open register of the register work phases: its kind, words, database, table and rows.
#include "platform/dao/Recordset.h"

#include <QString>

namespace KoAstuote {

inline QString gKortistonLaji;           // "asiakas", "tuote" or "pika"
inline QString gKortistoSana;            // register word of dialog titles and filters
inline QString gKortistonOletustaulu;    // default table of the kind
inline QString gKortistonTiedostopaate;  // file extension (pattern) of the kind, without the point
inline QString gKortistonTaulu;          // the table the open register shows
inline QString gKortistonTietokanta;     // the open register database; "" when none
inline QString gRaporttiKansio;          // folder of the register reports
inline platform::dao::Recordset gKortistonTietueet;  // the register's rows (a dynaset)
inline QString gYhdistettavaTaulu;       // table chosen in frmYhdistaTaulu for a merge; "" when none
// Company name, register path and table handed to the column-naming dialog.
inline QString gNimettavanYrityksenNimi;
inline QString gNimettavaKortisto;
inline QString gNimettavaTaulu;

// Sets gKortistoSana, gKortistonOletustaulu and gKortistonTiedostopaate from gKortistonLaji; any
// other kind leaves them as they were.
void AsetaSanat();

void resetRegisterGlobals();

}  // namespace KoAstuote
