#pragma once
// The hand-off to the e-invoice operator's connection program: start it with the one call string as
// its argument (never through a shell), show the wait window, which blocks no other window, and wait
// for its status file: a first look at 5 seconds, then one a second up to the longest wait of the
// settings.
#include <QString>

namespace apix {

// Sends one written file. The status file's path when the program answered in time (or when a
// time-out is silenced), else "" after a message: a business id that does not read as 1234567-8, a
// path holding ";" or a line break, a missing program, or a time-out.
QString LahetaApixYhteydella(const QString &tiedosto);

}  // namespace apix
