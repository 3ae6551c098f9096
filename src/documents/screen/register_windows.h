#pragma once
// The customer and product registers beside the entry window, as the document's look-ups see them.
//
// The look-ups of the entry screen (the customer on the document, the product rows) move and read
// register cursors that live for the whole work phase, whether a register window shows them or not:
// datAsiakas and datMaksuehto over the customer register, datTuote over the product register. The
// customer window frmAsiakas and the product window frmTuote bind their grids to these cursors,
// implement Kortistoruutu and register themselves when they load, so that a routine that moved or
// bound a cursor asks the loaded window to show it.
#include "foundation/data_control.h"

#include <QString>

namespace LsLaskunSyotto {

// Asiakkaat and Maksuehdot of the ASIAKKAAT register (over one connection).
Datakontrolli &datAsiakas();
Datakontrolli &datMaksuehto();
// Tuotteet of the TUOTTEET register, or of a customer's own product register.
Datakontrolli &datTuote();

// A loaded register window as the document's routines ask it to follow its cursor.
class Kortistoruutu {
public:
    virtual ~Kortistoruutu() = default;
    // The cursor was bound again: the grid, its field list and the caption follow it.
    virtual void sidottu() = 0;
    // The grid and the caption follow the cursor after code moved it.
    virtual void naytaNykyinen() = 0;
    // Reads the register again after a change made elsewhere, keeping the current row's place and
    // the column layout.
    virtual void virkista() = 0;
};

// The loaded customer window and product window, or nullptr. Each registers itself when it loads
// and clears its own when it unloads.
Kortistoruutu *ladattuAsiakasikkuna();
void asetaAsiakasikkuna(Kortistoruutu *ikkuna);
// Counts the customer windows set: a window loaded anew (even at the same address) has bound nothing yet.
quint64 asiakasikkunanKerta();
Kortistoruutu *ladattuTuoteikkuna();
void asetaTuoteikkuna(Kortistoruutu *ikkuna);

// Binds datTuote to Tuotteet of the register at the path (the company's when empty), on its first
// row, and binds the loaded product window again.
void sidoTuotekortisto(const QString &polku = QString());

}  // namespace LsLaskunSyotto

namespace Kortistoikkunat {

// After a save has moved the register counters: the product and customer windows, when loaded,
// read their registers again (current row and column kept, column widths from their files).
void virkistaTallennuksenJalkeen();

}  // namespace Kortistoikkunat
