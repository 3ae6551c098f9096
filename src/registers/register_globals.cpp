/*
 * Sets the words, default table and file extension that belong to a register kind, and empties the
 * shared state of the register. The variables are inline globals of the header, shared by the
 * files that include it, so gKortistonLaji must be set before AsetaSanat is called.
 */
#include "registers/register_globals.h"

namespace KoAstuote {

void AsetaSanat()
{
    if (gKortistonLaji == QLatin1String("asiakas")) {
        gKortistoSana = QStringLiteral("asiakas");
        gKortistonOletustaulu = QStringLiteral("Asiakkaat");
        gKortistonTiedostopaate = QStringLiteral("wak");
    } else if (gKortistonLaji == QLatin1String("tuote")) {
        gKortistoSana = QStringLiteral("tuote");
        gKortistonOletustaulu = QStringLiteral("Tuotteet");
        gKortistonTiedostopaate = QStringLiteral("wtk");
    } else if (gKortistonLaji == QLatin1String("pika")) {
        gKortistoSana.clear();
        gKortistonOletustaulu = QStringLiteral("Laskuotsikot");
        // Callers put "*." in front, so the filter becomes "*.wak;*.wtk;*.qas".
        gKortistonTiedostopaate = QStringLiteral("wak;*.wtk;*.qas");
    }
}

void resetRegisterGlobals()
{
    gKortistonTietueet = platform::dao::Recordset();
    gKortistonLaji.clear();
    gKortistoSana.clear();
    gKortistonOletustaulu.clear();
    gKortistonTiedostopaate.clear();
    gKortistonTaulu.clear();
    gKortistonTietokanta.clear();
    gRaporttiKansio.clear();
    gYhdistettavaTaulu.clear();
    gNimettavanYrityksenNimi.clear();
    gNimettavaKortisto.clear();
    gNimettavaTaulu.clear();
}

}  // namespace KoAstuote
