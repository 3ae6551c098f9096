#pragma once
// The demo company of a new data root: made by the program's own company-creation routines.
#include <QString>

namespace luoyritys {

// Creates the company "Esimerkki Oy" in the folder "esimerkki" of the data root (ending in "/" or
// not), with a Finnish bank account, the default VAT rates and the invoicing database
// "esimerkki.qas". Does nothing and answers false when the folder exists; the current company
// globals are left pointing to the new company.
bool luoEsittelyaineisto(const QString &dataRoot);

}  // namespace luoyritys
