#pragma once
// The demo company's camt.054 statement in the bank's folder.
#include <QByteArray>
#include <QDate>
#include <QString>

namespace luoyritys {

// The statement (version .02) of the account `tili` booked on `tanaan`: the fifth demo invoice paid
// in full, the rest of the second invoice beside a payment without a reference in one entry, a
// payment in Swedish crowns and a debited bank fee that the payment run leaves alone.
QByteArray esittelytapahtumaraportti(const QString &laskutus, const QString &tili, const QDate &tanaan);
// Writes it as "pankki/tapahtumaraportti.xml" of the company folder `kansio`; true when written.
bool luoEsittelytapahtumaraportti(const QString &kansio, const QString &laskutus, const QString &tili);

}  // namespace luoyritys
