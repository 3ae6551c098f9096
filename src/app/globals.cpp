/*
 * Puts the program's shared state back to its starting values, leaving the time stamp, entry and
 * register globals to their own reset functions; a global added here needs its starting value in
 * this function too.
 */
#include "app/globals.h"

#include "app/time_stamps.h"
#include "invoice_entry/entry_globals.h"
#include "ledger/ledger_globals.h"
#include "registers/register_globals.h"

namespace QmvAloitus {

void resetGlobals()
{
    gQDProjekti = QStringLiteral("QA");
    gTyoHakemisto.clear();
    gYrityksenNimi.clear();
    gLaskutustietokanta.clear();
    gTyoVaihe.clear();
    gNykyinenIstunto.clear();
    gRahayksikko = QStringLiteral("EURO");
    // Finnish marks per euro, the fixed rate: 100 mk / 5.94573 is 16.82 euros.
    gEuroKerroin = 5.94573;
    gTaydetOikeudet = true;
    gTilastotNakyvat = true;
    gVaihtoKaynnissa = false;
    gVarmuusTarjottava = false;
    gTyoVaiheValikot = false;
    gPeruutettu = false;
    gValittuTietokanta.clear();
    gOhjeTiedosto.clear();
    gVersio.clear();
    gAsiakasyritystenHakemisto.clear();
    gMuistettuViitteemme.clear();
    gMuistettuToimitus.clear();
    VareZevYht2::resetAikaleima();
    LsGlobaalit::resetEntryGlobals();
    KoAstuote::resetRegisterGlobals();
    RsYleiset::gReskontranTietokanta.clear();
}

}  // namespace QmvAloitus
