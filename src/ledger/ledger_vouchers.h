#pragma once
// Payment voucher numbers ([Suorituksen tositenumero] of Reskontra): whole numbers stored as text.
// The last one used is the first line of "suortosn.oma" in the company folder.
//
// A booking that keeps the proposal of VapaaSuorTosno settles it under its write lock as the first
// number above the file's that no Reskontra row carries, so two workstations booking at once, or a
// crash between a commit and the file's write, never give one proposal to two payments. A number
// the user typed is kept (one voucher may carry several payments). The file is rewritten after the
// commit, under its lock; a booking that failed leaves it.
#include <QSet>
#include <QString>

namespace platform::dao {
class Database;
}

namespace RsYleiset {

// The file's number + 1 ("12a" counts 12; a missing or unreadable file 0); "" after a reported
// failure. Nothing is written.
QString VapaaSuorTosno();

// The voucher number to store, taken on the booking's write transaction: the settled proposal when
// `annettu` is the proposal, else `annettu` itself, which must be a whole number (else VbError 13
// with kVirheellinenSuorTosno, before anything is written).
QString kirjattavaSuorTosno(platform::dao::Database &db, const QString &ehdotus, const QString &annettu);
extern const QString kVirheellinenSuorTosno;

// The settled proposals of one booking that posts many payments, one after another: the first is
// the one kirjattavaSuorTosno settles, each next one the following number that no row carries. The
// numbers in use are read once, on the booking's write transaction.
class SuorTosnoSarja {
public:
    explicit SuorTosnoSarja(platform::dao::Database &db);
    QString seuraava();

private:
    qint64 m_edellinen;
    QSet<qint64> m_kaytetyt;
};
// True for a whole number ≥ 0 written in digits (blanks around it allowed).
bool onSuorTosno(const QString &teksti);

// After the commit: "suortosn.oma" rewritten whole with the number used, under its lock.
void kirjoitaSuorTosno(const QString &numero);

}  // namespace RsYleiset
