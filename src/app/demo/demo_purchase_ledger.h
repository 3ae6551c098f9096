#pragma once
// The demo company's purchase ledger for the financing forecast: "esimerkki.qcr" in its folder, a
// small file of another program's kind with the table Ostolaskut of open and paid purchase
// invoices, named in the forecast window's settings "rahoienn.oma".
#include <QString>

namespace luoyritys {

// `kansio` the demo company's folder, ending in "/". An existing file and settings stay as they
// are. True when both are in place.
bool luoEsittelyostoreskontra(const QString &kansio);

}  // namespace luoyritys
