#pragma once
// The demo company's e-invoice settings: the biller settings ("finvlask.oma") and the Finvoice
// writer's settings ("finvoice.oma": version 2.01, the one the window recommends, nothing sent,
// files into ".finvoice" of the demo data root, a hidden folder so that the company list does not
// take it for a company).
#include <QString>

namespace luoyritys {

// `kansio` the company folder, `juuri` the data root (both ending in "/"), `ytunnus` and `bic` the
// company's business id and its first account's BIC. False when a file could not be written.
bool luoEsittelyFinvoice(const QString &kansio, const QString &juuri, const QString &ytunnus, const QString &bic);

// The demo invoices of the invoicing database `laskutus` written by the Finvoice writer, on the
// company's writer settings, as one batch file into ".finvoice" of the data root (the file the
// writer's "&Nettiselaimeen" would write for the whole range), for the Finvoice viewer to list.
// Nobody is asked anything. False when no file was written.
bool luoEsittelyFinvoiceEra(const QString &laskutus);

}  // namespace luoyritys
