#pragma once
// The number of a new document by its kind, written with its caption into row 0 of the header
// (UserDataOts1). With the entry window loaded each setter also sets the number panel's height
// and enables the one save command of the kind.
//   invoice         first line of "lsno.oma" + 1; when that gives 1, the largest stored invoice + 1
//   receipt         first line of "kuino.oma" + 1, followed by "K"
//   order           the next free order number
//   delivery note   the next free delivery-note number
#include <QString>

namespace LsTiedosto {

void AsetaLaskunnumero();
void AsetaKuitinnumero();
void AsetaTilausnumero();
void AsetaLahetenumero();

// The first line of "kuino.oma" ("" when missing).
QString SuurinKuitinnumero();
// The setter of the kind ("lasku", "kuitti", "tilaus", "lähete").
void AsetaNumeroLajille(const QString &laji);

}  // namespace LsTiedosto
