#pragma once
// A camt.054 statement (bank-to-customer debit/credit notification) read into the credited, booked
// payments of its entries. The whole statement is read before anything is kept: a statement that is
// no well-formed camt.054 message, carries a document type declaration, nests deeper than 64 levels
// or runs past the size limit is refused whole, with a Finnish message naming the file and the line.
//
// Elements are matched by their local name under their parents, whatever the namespace prefix or
// the layout. Each transaction (TxDtls) is read on its own; an entry without any is one transaction
// of the entry's amount.
#include "foundation/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

namespace RsKTL {

inline constexpr qint64 kCamtSuurinKoko = 100LL * 1024 * 1024;
inline constexpr int kCamtSyvinTaso = 64;

// One credited, booked transaction. `lukematon` names why it cannot be booked (its amount is
// missing, not in euro, or no plain amount of whole cents); it is empty for a payment to book.
struct CamtMaksu {
    QString iban;           // the account of its notification (Acct/Id/IBAN), empty when given otherwise
    QDate kirjauspaiva, arvopaiva;
    QString maksaja;
    QString viite;          // the first structured creditor reference, trimmed, without leading zeros
    QString pankkitunnus;   // the bank's id of the transaction (see camt054_reader.cpp)
    VareZevYht2::Raha summa;
    QString summaTekstina;  // the amount and currency as in the statement, for the unreadable list
    QString lukematon;
};

struct CamtLuku {
    QList<CamtMaksu> maksut;  // in the order of the statement
    QString hylkays;          // empty when the statement was read
    bool hylatty() const { return !hylkays.isEmpty(); }
};

// The amount of a statement's amount text in whole cents: a plain decimal (digits, optionally a
// point and digits) of at most 11 integer digits whose decimals past the second are zeros; nothing
// for anything else (a sign, an exponent, a comma, a fraction of a cent).
std::optional<VareZevYht2::Raha> camtSumma(const QString &teksti);

// Reads the statement from the device; `nimi` names it in the messages.
CamtLuku lueCamt054(QIODevice &laite, const QString &nimi, qint64 suurinKoko = kCamtSuurinKoko);

}  // namespace RsKTL
