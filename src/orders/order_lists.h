#pragma once
// The four list windows over the stored orders and delivery notes of the open invoicing database:
// open (frmTilaukset, frmLahetteet) and delete (frmTilausPois, frmLahetePois). Each routine shows
// "Ei tilauksia" / "Ei lähetteitä" instead of a window when the header table is missing or empty,
// and returns when the window has closed and the chosen action is done.
#include "documents/stored/stored_document_picker.h"

#include <QString>

namespace Tilaus {

void AvaaTilaus();
void PoistaTilaus();

// What tells the order lists from the delivery-note lists.
struct Listalaji {
    bool tilaus;
    QString otsikot, rivit;
    QString eiMitaan;           // "Ei tilauksia"
    QString avaaIkkuna, poisIkkuna;
    QString avaaKohde, poisKohde;  // the search dialog's context names
    QString avaaArvot, avaaPaikka, poisArvot, poisPaikka;  // form-state and window-position files
};
const Listalaji &tilauslista();
const Listalaji &lahetelista();
// The grid's columns: seven in the open windows, five in the delete windows.
QList<LaskuluetteloIkkuna::Sarake> listanSarakkeet(const Listalaji &laji, bool poisto);

// Deletes the stored document `tunniste` of the kind with its counters taken back, all or nothing
// (errors reach the caller). A document that is no longer there changes nothing.
void PoistaTallennettu(const Listalaji &laji, const QString &tunniste);

}  // namespace Tilaus

namespace Lahete {

void AvaaLahete();
void PoistaLahete();

}  // namespace Lahete
