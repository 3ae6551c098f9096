// The entry window's file commands: saving, opening, clearing and leaving.
#include "invoice_entry/frmLasku.h"

void frmLasku::TarkistaTallennus() {}
