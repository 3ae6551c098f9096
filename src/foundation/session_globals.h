#pragma once
// Globals of the session: the company, database and work phase in use, set by the frame and read on
// every floor. Paths that name folders end in "/".
#include <QString>

namespace QmvAloitus {

inline QString gQDProjekti = QStringLiteral("QA");   // program code of the shared modules' branches
inline QString gTyoHakemisto;                        // company folder
inline QString gYrityksenNimi;                       // company name
inline QString gLaskutustietokanta;                  // open invoicing database
inline QString gTyoVaihe;                            // "ls", "rs", "ak", "tk", "pk", "pe"
inline QString gNykyinenIstunto;                     // session stamp: date, blank, time (istuntoleima())
inline QString gRahayksikko = QStringLiteral("EURO");  // "mk" or "EURO"
inline double gEuroKerroin = 5.94573;                // markkaa per euro
inline bool gTaydetOikeudet = true;
inline bool gTilastotNakyvat = true;
inline bool gVaihtoKaynnissa = false;
inline bool gVarmuusTarjottava = false;
inline bool gTyoVaiheValikot = false;
inline bool gPeruutettu = false;                     // cancel answer of the small dialogs
inline QString gValittuTietokanta;
inline QString gOhjeTiedosto;
inline QString gVersio;
inline QString gAsiakasyritystenHakemisto;

// The invoicer's reference text and the delivery text of the last document, which a new document
// takes over when the company settings ask for it; emptied when a company is entered or created.
inline QString gMuistettuViitteemme;
inline QString gMuistettuToimitus;

// The stamp of a session that begins now, "d.M.yyyy H:mm:ss" (VareZevYht2::nykyhetki()).
QString istuntoleima();

}  // namespace QmvAloitus
