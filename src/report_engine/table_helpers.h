#pragma once
// Table helpers: does a database have a table, and one value replaced by another in a column of a
// table (the register's replace dialog, database upgrades). Values are bound as parameters of the
// field's type; the table and field names are checked against the table's definition first.
#include "platform/dao/Database.h"

#include <QString>

namespace VareZevYht2 {

// Rows changed by the last value replacement, as text without blanks; the caller empties it before
// a replacement, and it stays empty when the replacement fails.
inline QString gMuutettujaKpl;

// True when the database has a table of that name, letter case ignored. A file that cannot be
// opened is reported and gives false.
bool fe_OnkoTaulu(const QString &tietokanta, const QString &taulu);

// The name of the table as the database spells it; VbError 3078 when it has none of that name.
QString tarkistettuTaulunNimi(platform::dao::Database &db, const QString &taulu);
// The name of the field as the table spells it; VbError 3265 when the table has none of that name.
QString tarkistettuKentanNimi(platform::dao::Database &db, const QString &taulu, const QString &kentta);

// Replace the old value by the new one in the field on every row holding it. An empty old text also
// matches Null (the date form: Null only). Integer: whole numbers, an empty text fails. Double: the
// texts read as numbers after blanks are dropped and "," made "."; an empty new text sets Null, an
// empty old one matches 0. String: texts as they are (empty stays the empty text).
void se_RsMuutaInteger(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                       const QString &uusi);
void se_RsMuutaDouble(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                      const QString &uusi);

}  // namespace VareZevYht2

namespace VareZevYhteinen {

// Date form: the texts read as dates; an empty new text sets Null, an empty old text matches Null only.
void se_RsMuutaDate(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                    const QString &uusi);
void se_RsMuutaString(const QString &tietokanta, const QString &taulu, const QString &kentta, const QString &vanha,
                      const QString &uusi);

}  // namespace VareZevYhteinen
