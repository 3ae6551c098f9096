#pragma once
// Address labels from a register view ("tarrat &matriisille ..." of the row view and the subset
// window): the destination asked with frmTarratMinne, then a sheet printer or a dot-matrix port.
#include "platform/dao/Recordset.h"

namespace RsTiedosto {

// Prints the rows (a copy of the calling view's rows) in their order. Product register (work
// phase "tk"): name, product number, price and the Code 39 barcode of the product number; other
// registers: name, additional name, address and place.
void TulostaOsoitetarrat(platform::dao::Recordset rs);

}  // namespace RsTiedosto
