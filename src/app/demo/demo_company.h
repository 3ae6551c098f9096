#pragma once
// The demo company of a new data root: made by the program's own company-creation routines.
#include <QString>

namespace luoyritys {

// Creates the company "Esimerkki Oy" in the folder "esimerkki" of the data root (ending in "/" or
// not), with a Finnish bank account, the default VAT rates and the invoicing database
// "esimerkki.qas" (its demo invoices also written as one Finvoice batch into ".finvoice" of the
// data root) and a chart of accounts named in the invoice-list settings. Does nothing and answers
// false when the folder exists; the current company globals are left pointing to the new company.
bool luoEsittelyaineisto(const QString &dataRoot);

// Prepares the demo data root of ./run.sh so that trying the program writes nothing outside it: no
// start-up password, the automatic and the manual backup into ".varmuuskopiot" and the per-user
// folder into ".kayttaja" of the data root (each only when not yet set; folders that begin with a dot
// are no companies), the demo company, and the text-import files of the demo.
// False when the settings could not be written.
bool valmisteleEsittelyjuuri(const QString &dataRoot);

}  // namespace luoyritys
