#pragma once
// The demo's hand-off file of the order program, for the entry window's "Tilaustenkäsittelystä".
#include <QString>

namespace luoyritys {

// Writes "~qg2qa.tmp" beside the customer register of the company folder `kansio` (its setting
// "ASIAKKAAT"): one delivery note (id 9001) of the register's customer 1003 with two rows of the
// register's products. A file already there is left as it is. True unless the write failed
// (reported).
bool luoEsittelysiirto(const QString &kansio);

}  // namespace luoyritys
