#pragma once
// The settings of the current printer written into a text file for the support desk, one line
// "Printer." property " = " value each, and the file opened in the user's editor. No command of the
// program calls it.
#include <QString>
#include <QStringList>

namespace QmvGlobaalit {

// The lines, in the old order of the printer's properties; a property the printer layer does not
// have, or cannot read now (no printer), is left out.
QStringList tulostimenAsetusrivit();
void se_TulostimenAsetuksetTiedostoon(const QString &polku);

}  // namespace QmvGlobaalit
