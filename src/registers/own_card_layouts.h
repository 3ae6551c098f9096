#pragma once
// "Omalomake 1" … "Omalomake 20" of the register windows: the card printer on a copy of the
// window's rows standing on its current row, with the register's layout i.
#include <QString>

namespace KoRsTulosta {

// `lahde` is the window whose menu ran the command: "frmRivitila" (the register's rows) or
// "frmRajattu" (the subset's rows, only when it has any). The file word is "tk" + i in the product
// register, "ak" + i in the customer and quick registers.
void Omalomake(const QString &lahde, int i);

}  // namespace KoRsTulosta
