#pragma once
// The markka-euro factor and the conversions to the other currency that the work phases share.
#include <QString>
#include <QVariant>

namespace VareZevYht2 {

// Markkaa per euro: 5.94573 on first use, afterwards QmvAloitus::gEuroKerroin.
double fe_EuroKerroin();
// The amount of the text (lenient number) divided by / multiplied by the factor, as money text.
QString fe_MarkoistaEuroiksi(const QString &teksti);
QString fe_EuroistaMarkoiksi(const QString &teksti);
// The amount in the other currency than QmvAloitus::gRahayksikko, as money text.
QString fe_VastaRahana(const QString &teksti);
QString fe_VastaRahanaVar(const QVariant &arvo);
// "Muuntokerrointa ei voi muuttaa!": the factor is fixed.
void se_NaytaMuuntokerroin();

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// gRahayksikko becomes "mk" when it was anything else, and "EURO" when it was "mk".
void se_VaihdaRahayksikko();

}  // namespace VareZevYhteinen
