#pragma once
// The symbols of the national bank-transfer form, black and white: a rosette in a circle between
// two vertical bars, with "MK" and "1" below it for the mark (88 × 184 pixels), without them for
// the euro (88 × 111 pixels).
#include <QImage>

namespace Lomakesymbolit {

const QImage &picMk();
const QImage &picEuro();

}  // namespace Lomakesymbolit
