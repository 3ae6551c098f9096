#pragma once
// One ledger booking: its own write transaction (BEGIN IMMEDIATE) over gReskontranTietokanta, in
// which it takes its ids and its payment voucher number and runs its row moves; then the commit,
// and after it the voucher file. A failure anywhere rolls the database back and leaves the file.
//
//   RsRivit::kirjaa([&](RsRivit::Kirjaus &k) {
//       s.tositenumero = k.suorTosno(ehdotus, annettu);
//       RsRivit::kirjaaSuoritus(k.db, tunniste, s);
//   });
#include <QString>
#include <functional>

namespace platform::dao {
class Database;
}

namespace RsRivit {

class Kirjaus {
public:
    explicit Kirjaus(platform::dao::Database &db) : db(db) {}
    platform::dao::Database &db;
    // The payment voucher number to store (see ledger_vouchers.h); the last one taken is written to
    // "suortosn.oma" after the commit.
    QString suorTosno(const QString &ehdotus, const QString &annettu);
    QString kaytettySuorTosno;
};

// Runs the booking on gReskontranTietokanta, or on `tietokanta` when one is given; errors reach the
// caller after the rollback. Without a session stamp (gNykyinenIstunto) the booking has one of its
// own for its duration.
void kirjaa(const std::function<void(Kirjaus &)> &runko, const QString &tietokanta = QString());

}  // namespace RsRivit
