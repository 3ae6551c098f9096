#pragma once
// The import run of a text-import file: "Tuo laskut / tilaukset / lähetteet tekstitiedostosta...".
//
// The whole file is read and checked before anything changes; a refused or damaged file gets one
// message and changes nothing. A good file is imported document by document like a user at the
// entry screen: its customers updated or added in the customer register, the document filled on
// the screen (look-up rows through the product register, every row computed), then saved by the
// kind's own save in loop mode, one transaction a document. Order and delivery-note runs never
// touch the default-kind files: the kind is the run's own. A document whose order or delivery-note
// number is already stored is skipped; the closing message counts what was saved and names what
// was not.
#include "orders/collective_invoicing.h"
#include "orders/text_import_file.h"

#include <QString>

namespace Tekstituonti {

// The open-file dialog in the data root; "" when cancelled. An invoice run of the maintenance-contract
// invoicing first tells that the import is quicker on this machine than over a remote connection.
QString valitseTiedosto(Laji laji);

// Imports the file at `polku`. `ruutu.uusiLasku` clears the screen for the next document of the
// run's kind, `ruutu.uusiOletus` for a new document of the default kind at the end. An error
// during the documents is reported here and ends the run (what was saved stays saved).
void tuo(Laji laji, const QString &polku, const Kerailylaskutus::Ruutu &ruutu);

// The kind as the entry screen names it: "lasku", "tilaus", "lähete".
QString lajinTeksti(Laji laji);

// The routine name a run's error report carries: "mnuTuoLaskutTekstitiedostosta" and the others.
QString rutiini(Laji laji);
// The command's text: "Tuo laskut tekstitiedostosta..." and the others.
QString komento(Laji laji);

}  // namespace Tekstituonti
