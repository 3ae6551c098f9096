#pragma once
// The rescue of a damaged database: every user table of the old file, with its fields (names, types,
// sizes, attributes) and every row that can still be read, copied into a new file. The engine's own
// tables and the program's work tables ("MSys…", "zz…") stay behind, and so does whatever else of
// the old file's inner structures was damaged.
//
// The new file is built aside and renamed over the target only when complete: a failure leaves the
// target as it was. A table in which a row can no longer be read (a damaged page, a deleted record)
// keeps the rows read before it and the rescue goes on with the next table; a closing message then
// names those tables with the rows copied from each.
#include <QList>
#include <QString>

namespace VareZevYhteinen {

// A table whose copy stopped at an unreadable row.
struct VajaaTaulu {
    QString taulu;
    int kopioitu = 0;  // rows copied before the damage
    bool operator==(const VajaaTaulu &) const = default;
};

// True when a table's rows are copied: its name begins neither with "MSys" nor with "zz" (in any case).
bool pelastettavaTaulu(const QString &taulu);

// Copies the database `vanha` into a new database `uusi` (an existing file there is replaced). The
// caller makes sure the two are different files. True when the new file was made; false after a
// reported failure. `vajaat`, when given, receives the tables whose copy stopped early.
bool se_PelastaTietokanta(const QString &vanha, const QString &uusi, QList<VajaaTaulu> *vajaat = nullptr);

// The closing message of a rescue that left rows behind.
QString vajaanPelastuksenTeksti(const QString &uusi, const QList<VajaaTaulu> &vajaat);

}  // namespace VareZevYhteinen
