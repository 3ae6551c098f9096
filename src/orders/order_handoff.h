#pragma once
// The order program's hand-off: a delivery note handed over for invoicing in "~qg2qa.tmp", a
// database of the delivery-note tables that the order program writes beside the customer register
// the two programs share (the folder of the company setting "ASIAKKAAT"). The file is read as it
// is and left in place.
#include <QString>

namespace WINZEstaPirvanen {

// The hand-off file's path: "~qg2qa.tmp" in the customer register's folder, matched ignoring case.
QString siirtotiedosto();

// The entry window's "Tilaustenkäsittelystä": the hand-off's delivery note onto the entry screen,
// then the customer's fields chosen for the header into its extra fields; without the file, a
// message tells how to make it and the screen is unchanged.
void WINZEsta();

// The first delivery note of the file onto the entry screen; errors are reported from
// "PohjaksiLaheteWINZEsta" of "WINZEstaPirvanen" and leave the screen as it was.
bool PohjaksiLaheteWINZEsta(const QString &polku);

}  // namespace WINZEstaPirvanen
