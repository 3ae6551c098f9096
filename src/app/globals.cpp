#include "app/globals.h"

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
}

}  // namespace QmvAloitus
