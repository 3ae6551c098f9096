#include "support/laskutus_support.h"

#include "app/application_setup.h"
#include "app/frame_services.h"
#include "app/time_stamps.h"
#include "foundation/internal_mode.h"
#include "foundation/session_globals.h"
#include "documents/screen/entry_globals.h"
#include "company/ledger_globals.h"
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
    gSisainenTila = false;
    gYllapitoLaskutus = false;
    gYpRivitAsiakkaanHaussa = false;
    gSopimustietokanta.clear();
    VareZevYht2::resetAikaleima();
    LsGlobaalit::resetEntryGlobals();
    KoAstuote::resetRegisterGlobals();
    RsYleiset::gReskontranTietokanta.clear();
    // The watcher that brings the company list back acts a second later, in whatever case runs then.
    poistaIkkunavahti();
}

}  // namespace QmvAloitus

namespace {

// The program's start-up sets the frame's services; a test program has them from its start, as
// its cases may open windows of any subsystem without going through the start-up.
const bool kKehysAsennettu = [] {
    QmvAloitus::asennaKehys();
    return true;
}();

}  // namespace
