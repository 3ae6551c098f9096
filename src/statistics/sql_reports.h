#pragma once
// The users' own SQL reports of a company: their definition files, their captions in the report
// list and the entry window's menu, the codes that stand for the company's files, and the field
// list of a database. The window that edits and runs them is frmSQLtilasto.
#include <QString>
#include <QStringList>

namespace platform::dao {
class Database;
}

namespace SQLTilasto {

// Reports 0 … 40: the list holds them all, the entry window's menu 1 … 40.
inline constexpr int kViimeinenKysely = 40;

// "sqlkysely<n>.oma" in the company folder.
QString kyselynTiedosto(int n);
// The report's name (txtOtsikko of its file); empty when the file or the key is missing.
QString kyselynNimi(int n);
// The report list's entry: " 5 - Laskutuslista", or " 5 - (määrittämättä)".
QString listanTeksti(int n, const QString &nimi);
// The entry window's menu item: "5 - Laskutuslista", or "Kysely 5 (määrittämättä)".
QString valikonTeksti(int n);

// The company's files a report may read through IN '…': the invoicing database, the customer and
// product registers and the quick register (the key txtPolku of "mykort.oma"), where set.
QStringList luettavatTiedostot();

// The codes %90 … %96 of a report text, filled in before its answers are bound.
struct KoodienTulos {
    QString sql;
    bool kirjanpitokoodi = false;  // %93 was used: the caller shows its message
};
// %90, %91 and %92 are filled in only inside a quoted text after IN (the file of IN '…'): the company
// folder and the two registers' paths, every apostrophe doubled. %94 and %95 name the pay-run tables,
// checked as table names of the database (3078: no such table here); %96 is 0; %93 is emptied.
KoodienTulos korvaaKoodit(const QString &sql, platform::dao::Database &db);

// Typographic quotes made apostrophes: ’ to ', ” to '', – to -.
QString korvaaPuolilainausmerkit(const QString &sql);

// The field list of a database for the editor ("Tietokanta = …", the tables, SELECT skeletons with
// and without the table names, the field types).
QString kenttaluettelo(const QString &tietokanta);
// "~sql" + the last three characters of the database path + ".tmp" in the private work folder.
QString kenttaluettelonTiedosto(const QString &tietokanta);

}  // namespace SQLTilasto
