#pragma once
// A query result as a tab file for a spreadsheet or the editor: optional title lines, an optional
// heading line, then one line per row, every cell (the last one too) followed by a Tab, values
// written as they are. Windows-1252, CR LF.
#include "platform/dao/Recordset.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace VareZevYht2 {

struct TabTiedostonOtsikot {
    std::optional<QString> otsikko1;  // a given title 1 (even empty) is followed by an empty line
    std::optional<QString> otsikko2;
    std::optional<QString> otsikko3;
    std::optional<QStringList> sarakeotsikot;
};

// The file's text (CR LF line ends).
QString tabTiedostonTeksti(platform::dao::Recordset &rs, const TabTiedostonOtsikot &otsikot);

// Writes the file (replacing one that exists) and opens it: with no program, or "NOTEPAD" in any
// case, in the user's editor; with any other program text (e.g. "EXCEL") with the desktop's
// handler for the file's type.
void se_RsRuudulleMuistioonTab(platform::dao::Recordset &rs, const QString &polku,
                               const TabTiedostonOtsikot &otsikot = {},
                               const std::optional<QString> &ohjelma = std::nullopt);

}  // namespace VareZevYht2
