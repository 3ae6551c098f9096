#pragma once
// Globals of the invoice-entry arithmetic: the invoice discount of the document on screen, the
// payment-term list, and the flags that serial invoicing and re-printing set while they run.
#include <QList>
#include <QString>

namespace LsGlobaalit {

// One entry of the company's payment-term list (table Maksuehdot of the customer register).
struct Maksuehto {
    QString koodi;
    QString teksti;
};

inline double gLaskunAleProsentti = 0;   // invoice discount per cent of the last totals, unrounded
inline QList<Maksuehto> gMaksuehdot;     // the payment-term list in table order (entry 1 first)
inline QString gSamaMaksuehto;           // the one term serial invoicing puts on every invoice; "" else
inline bool gUudelleentulostus = false;  // stored documents are being printed again

void resetArithmeticGlobals();

}  // namespace LsGlobaalit
