#pragma once
// Rows of a query result to a file that the user names: a CSV transfer file (Windows-1252) and the
// newspaper house's address file (the DOS code page). Both are written whole when complete: a
// cancel or a failure leaves no file, or the old one. A character the code page lacks is written
// as "?", and a message names the first row and field that held one.
#include "platform/dao/Recordset.h"

#include <QString>

namespace VareZevYhteinen {

// The CSV text: a line of the field names, then a line per row from the first; every item in
// double quotes (a quote inside doubled) and followed by ";"; Null empty, numbers with the decimal
// comma; CR LF line ends.
QString csvTiedostonTeksti(platform::dao::Recordset &rs);

// "Tallenna csv (erotintiedosto)" and the like: the rows of the recordset (a clone of a view's
// rows) into a file asked for in the company folder. No rows: "Ei tallennettavia rivejä.".
void se_RsLevylleCsv(platform::dao::Recordset &rs);

// One line of the address file: the first four fields in capitals, each cut or padded to 25
// characters (100 in all, without the line end).
QString lehtitalonRivi(const platform::dao::Recordset &rs);

// "&Lehtitalo": the rows sorted by place and street address (fields "paikka", "osoite"), a line
// each, into a file asked for in the data root; "Tallennettu n kpl" when done.
void se_rsTallennaLakana(platform::dao::Recordset &rs);

}  // namespace VareZevYhteinen
