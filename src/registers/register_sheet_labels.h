#pragma once
// The register's labels on sheets of a page printer ("&Tarrat..." of the register windows).
#include "platform/dao/Recordset.h"

#include <QString>

namespace KoRsTulosta {

// The window whose rows the register labels print: "frmRivitila" (the register's rows) or
// "frmRajattu" (the subset's rows).
inline QString gTarrojenLahde;

// Register labels of the rows named by gTarrojenLahde, lines = fields 0 to 3, after the print start.
void AkTarrat(int rinnakkain, int allekkain);

// The rows whose labels AkTarrat prints (a copy); tests may read it.
platform::dao::Recordset tarrojenRivit();

}  // namespace KoRsTulosta
