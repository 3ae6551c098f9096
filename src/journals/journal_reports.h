#pragma once
// The journal paper reports: a voucher table (Tositenumero, Paivamaara, Tositelaji,
// Kustannuspaikka, Laskunnumero, Selite1, Selite2, Debet, Kredit, Summa, Tunniste) printed as a
// column report with a totals block that sums the debit and credit entries and counts rows,
// entries and vouchers; and the sign flip that makes every amount of such a table positive.
#include <QString>

namespace platform::dao {
class Database;
class Recordset;
}

namespace VareZevYhteinen {

// The billing and payments journals. After the totals, the account line: the label and
// merkki × (Summa of the table's rows debiting the account − Summa of those crediting it), read
// from the voucher database. `eiKaytossa` is not read.
void se_RsPaperilleSuorPvk(int merkki, const QString &tilinSelite, const QString &tili, const QString &tietokanta,
                           const QString &taulu, platform::dao::Recordset &rs, const QString &otsikko,
                           const QString &alaotsikko1, const QString &alaotsikko2, const QString &otsikot,
                           QString &leveydet, QString &muodot, const QString &eiKaytossa, int fonttikoko,
                           const QString &fontti);
// The VAT journal: the same report without the account line; the amount is the tenth field.
void se_RsPaperilleSuorPvkQd(platform::dao::Recordset &rs, const QString &otsikko, const QString &alaotsikko1,
                             const QString &alaotsikko2, const QString &otsikot, QString &leveydet, QString &muodot,
                             const QString &eiKaytossa, int fonttikoko, const QString &fontti);

// Every row of the voucher table whose Summa is negative gets its Debet and Kredit swapped and
// its Summa negated, all rows in one transaction of the recordset's database: all or none.
void se_RsKaannaDKJosSummaNeg(platform::dao::Database &db, platform::dao::Recordset &rs);

}  // namespace VareZevYhteinen
