#pragma once
// The run of one statistic once its question dialog is accepted: the hourglass until it ends, the
// screen window of an earlier statistic closed and its work database let go, a new private work
// database for the run. The body computes and outputs, answering whether its result stays on
// screen (then its work database stays with it). A failure goes to the error reporter from the
// statistic's own place; nothing is output then and the run's work database goes.
#include "foundation/error_reporter.h"

#include <functional>

namespace Tilasto {

class Tyotietokanta;

void aja(const VareZevYht2::Paikka &paikka, const std::function<bool(Tyotietokanta &tyo)> &laskenta);

}  // namespace Tilasto
