#pragma once
// The demo company's bank: its name, folder, account (IBAN) and ledger account in the ledger
// settings, and a reference-payment file in the bank's folder that pays the demo invoices.
#include <QList>
#include <QString>

namespace luoyritys {

// A demo invoice's ledger row as the bank files pay it: reference, payer name in capitals, open cents.
struct AvoinEsittelylasku {
    QString viite, nimi;
    qint64 sentit;
};
// The ledger rows in the order of their invoice numbers; at least `vahintaan` of them, or error 3021.
QList<AvoinEsittelylasku> esittelylaskutReskontrassa(const QString &laskutus, int vahintaan);

// In the company folder `kansio` (the current company) with the invoicing database `laskutus`: the
// file "pankki/viitemaksut.ktl" pays the first invoice in full, the second in part and the third
// twice, and holds a payment of an unknown reference, a failed direct debit of the fourth and a
// payment of the fourth cancelled by its correction. True when the settings and the file were written.
bool luoEsittelypankki(const QString &kansio, const QString &laskutus, const QString &tili);

// The file "moniyritys.ktl" in the data root `juuri` for the booking into many companies: a batch of
// the company's account `tili` paying the fifth invoice of `laskutus` in full, and a batch of an
// account no company has. True when it was written.
bool luoMoniyrityspankki(const QString &juuri, const QString &laskutus, const QString &tili);

}  // namespace luoyritys
