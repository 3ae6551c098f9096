#pragma once
// The hand-off to the multibank program: ask the details in a dialog, start the program with the one
// call string as its argument (never through a shell), show the wait window and wait for its answer
// file, looking once a second from the fifth second up to the longest wait of the dialog.
//
// After a fetch the caller reads gMonipankkiKeskeytys first (true: end the whole operation), then
// the path ("": go on without a fetched file). A failure told by a message leaves the flag false.
#include <QString>

class frmMonipankinOdotusviesti;

namespace monipankkiyhteys {

// One material ("KTL", "camt.054", "HYLLASKUT", "RI") for the open company: the target path once the
// program has finished (also when it found nothing, with gMonipankkiKeskeytys set), else "".
QString NoudaMonipankilla(const QString &aineisto);
// The same for the companies chosen in the dialog.
QString NoudaMonipankillaMoneenYritykseen(const QString &aineisto);
// Sends one file; `laji` is "si" or "finv", optionally followed by "*" and the bank's BIC. The status
// file's path once the program has written it, else "".
QString LahetaMonipankilla(const QString &laji, const QString &tiedosto);

// Fills the wait window with the call string and the program's path.
void AsetaOdotusviestinTiedot(frmMonipankinOdotusviesti &ikkuna, const QString &kutsu);

}  // namespace monipankkiyhteys
