#pragma once
// What the two transfer-file dialogs share: the kind of their option buttons and the file dialog.
#include "invoice_entry/window/transfer_files.h"

#include <QString>

class QRadioButton;

namespace siirtodialogi {

siirtoTietokanta::Laji laji(const QRadioButton *optTilaukset, const QRadioButton *optLahetteet);
// The save (luotava) or open file dialog over "*.qas", starting in the company folder; "" on Cancel.
QString valitseTiedosto(bool luotava, const QString &otsikko);

}  // namespace siirtodialogi
