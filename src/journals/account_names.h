#pragma once
// The account names of the billing journal by accounts (Selite1 of its rows), by the chart-of-
// accounts setting `txtTilikartta` of "lasklist.oma" (P):
//   a file at P     the bookkeeping program's period database: Tilinnimi of its table Tilikartta
//                   whose tilinumero is the account (compared as text); a missing account: no name;
//   "ei"            no names;
//   "zab"           the built-in names of 3042, 3304 and 1500;
//   anything else   when the reverse-charge settings ("rakalvmu.oma") give every row an account K:
//                   K, R and C named by their use, the other accounts by the company's VAT rate whose
//                   default account they are ("Myynti alv 24%"); else no names.
// "ei" and "zab" in any letter case. The chart is opened read-only on a connection of its own.
#include "journals/voucher_file.h"

#include <QList>
#include <QString>

namespace LsTulosta {

// "txtTilikartta" of "lasklist.oma" in the company folder.
QString tilikartanPolku();

// Names the rows' accounts (a row's account: Debet, or Kredit when Debet is "****" or empty; rows
// without one are left). R and C are the journal's receivables and cash-sales accounts. Answers a
// message for the user when P names a file that is no readable period database with Tilikartta
// (the rows then get no names); empty otherwise. Other failures raise, the rows named so far kept.
QString haetilinnimet(QList<Paivakirja::Tositerivi> &rivit, const QString &myyntisaamiset, const QString &kateismyynti);

}  // namespace LsTulosta
