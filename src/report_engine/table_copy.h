#pragma once
// Table routines of the lists and registers: a query result copied into a new table, a table
// rewritten in a chosen order from a copy of it, and an empty row put before the current one.
// Each is one transaction: a failure leaves the tables as they were.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QString>

namespace VareZevYht2 {

// Copies the rows into a new table of the database (a table of that name is dropped first).
// Column types by field type: SHORT, LONG, DOUBLE, DATETIME, TEXT (255), MEMO; a field of any
// other type gets no column.
void se_KopioiRsTauluksi(const platform::dao::Recordset &rs, const QString &tietokanta, const QString &taulu);
// The same into a database already open (a work file keeps its own settings).
void se_KopioiRsTauluksi(const platform::dao::Recordset &rs, platform::dao::Database &tietokanta, const QString &taulu);
// The same; true when the copy was made, false after the error was reported.
bool fe_OnnistuikoKopioiRsTauluksi(const platform::dao::Recordset &rs, const QString &tietokanta,
                                  const QString &taulu);
// The same inside the caller's transaction of an open database.
bool fe_OnnistuikoKopioiRsTauluksi(const platform::dao::Recordset &rs, platform::dao::Database &tietokanta,
                                  const QString &taulu);

// The ORDER BY clause of an order word over the key field (the second field not in it); applies the defaults of the words to
// the caller's variables (the second field "Nimi" for the town orders; the row order of
// `Tuoterivit` by `Järjestys` numeric). VbError 5 for a word it does not know.
QString jarjestysLause(const QString &kohde, const QString &avain, QString &toinenKentta, QString &jarjestys);

// Empties the target and fills it from the source in the chosen order ("ASC", "DESC",
// "NUMEERINEN", "NUMEERINENLASKEVA", "PÄIVÄMÄÄRÄ", "PÄIVÄMÄÄRÄLASKEVA", "PAIKKANOUSEVA",
// "PAIKKALASKEVA"), then drops the source. A numeric order over a key with values that are no
// numbers says so and sorts by the key as text instead. On failure the target keeps its rows and
// the source stays.
void se_PalautaTauluAakkostettuna(const QString &tietokanta, const QString &kohde, const QString &lahde,
                                  const QString &avain, QString &toinenKentta, QString &jarjestys);
// The same inside the caller's transaction of an open database; false after the error was reported
// (the caller's rollback then undoes the emptying).
bool fe_PalautaTauluAakkostettuna(platform::dao::Database &db, const QString &kohde, const QString &lahde,
                                  const QString &avain, QString &toinenKentta, QString &jarjestys);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

void se_AakkostaTaulu(const QString &tietokanta, const QString &kohde, const QString &lahde, const QString &avain,
                      QString &jarjestys);

// Puts an empty row before the current row of a register table: every row from the current one on
// moves one place down (counter fields keep their values) and the current row is emptied.
void se_RsLisaaEteen(platform::dao::Recordset &rs);

}  // namespace VareZevYhteinen

namespace QmvAloitus {

// The repair step run for each database when a company or a database is opened: nothing to do.
void KorjaaTietokanta(const QString &tietokanta);

}  // namespace QmvAloitus
