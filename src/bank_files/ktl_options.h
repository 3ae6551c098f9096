#pragma once
// The options of the incoming-payment run: the form values file of frmKTLpap, "ktlpap.oma" in the
// company folder.
#include <QString>

namespace RsKTL {

QString ktlpapTiedosto();
// A check box as stored: true for "1" (or "True" / "Tosi", as the form loader reads them); a missing
// file, key or value gives `oletus`.
bool ktlpapValinta(const QString &kontrolli, bool oletus = false);

}  // namespace RsKTL
