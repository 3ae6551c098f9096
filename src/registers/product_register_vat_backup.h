#pragma once
// The product register copied aside before its VAT rates are changed.
#include <QString>

namespace QmvAloitus {

// Safety copy of the register database in use to
// <data root>/vanhat-alvit/<company folder name>/<yyyy-mm-dd-hh-nn-ss>/<file name>; a folder of
// the same second is never reused (the next copy gets "-2", "-3", ...). Mode 2 reports success.
// Answers the target path, or the empty text after a failure (reported).
QString varmuuskopioituotekortistoalv255(int tapa);

}  // namespace QmvAloitus
