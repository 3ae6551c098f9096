#pragma once
// A separated text file merged into the open register (customers, products or the quick
// register): each record appended as a card, or, by match, the card whose match field equals the
// record's key column updated and the others appended. The whole merge is one write transaction
// (BEGIN IMMEDIATE) on the register database: a bad record stops it with a message naming its
// line (and field), and nothing of it stays.
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

namespace VareZevYhteinen {

// Set while a merge runs: a card added meanwhile gets no automatic customer number.
inline bool gCsvTuontiKaynnissa = false;

// The columns (from 1; 0 none) that feed one field: the second is joined after a blank.
struct CsvSarakkeet {
    int ensimmainen = 0;
    int toinen = 0;
};

struct CsvTuonti {
    QString tiedosto;
    QChar erotin = u';';
    bool paivita = false;         // "Päivitä kohdistaen"; else "Liitä jatkoksi"
    QString kohdistuskentta;      // the register field matched (update)
    int csvKohdistus = 1;         // the column of the key (update)
    QList<CsvSarakkeet> kentat;   // one per field of the table, in field order
};

struct CsvTuonninTulos {
    int lisatty = 0;
    int paivitetty = 0;
};

// A merge stopped: the line on which the record begins, the field (empty when the record as a
// whole failed) and the cause, in Finnish.
struct CsvTuontivirhe {
    int rivi = 0;
    QString kentta;
    QString syy;
    QString viesti() const;
};

// Merges the file into the table in one write transaction. Text fields take the first column, a
// blank and the second (when not empty), cut to the field's size and trimmed of blanks; memo fields
// the same uncut; number fields the lenient number of the first column; counter fields nothing.
// Appending stores every field; an update stores only the fields whose text from the file is not
// blank. Update keys compare as text with the register's cards (read once) and with the cards the
// merge added; an empty key matches none. A first record made of the table's field names in order
// is a heading and is skipped. Throws CsvTuontivirhe (nothing written); a file that cannot be read
// raises platform::VbError.
CsvTuonninTulos tuoCsv(platform::dao::Database &db, const QString &taulu, const CsvTuonti &tuonti);

// "Yhdistä erotintiedosto (csv) ...": the merge window for the register's rows; after "&Aloita"
// the merge, then the rows read again. The window is closed and gCsvTuontiKaynnissa cleared on
// every way out.
void se_RsCsvTiedostosta(platform::dao::Recordset &rs);

// Tests: called after each record merged with the line on which it began (a throwing hook stands
// for a failure half-way). Empty: none.
inline std::function<void(int rivi)> gCsvTietueTuotu;

}  // namespace VareZevYhteinen
