#pragma once
// The register files of Pellaro, an older register program: a definition file (text, lines ended
// by CR LF) whose line 22 gives the number of fields n, lines 24 ... 23 + n their names (DOS code
// page) and lines 25 + n ... 24 + 2n their widths; and a data file of fixed-length records in the
// DOS code page: a 5-byte file header, then records of a 4-byte header and the n fields one after
// the other, each padded to its width.
#include "registers/register_imports.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::dao {
class FieldDefs;
}

namespace KoTiedosto {

struct PellaroMaarittely {
    QStringList nimet;
    QList<int> leveydet;
    // The bytes of one record: the widths and the 4-byte record header.
    qint64 tietueenPituus() const;
};

// The definition checked whole: n a whole number from 1 to 500, every line of names and widths
// present, each width a positive whole number. A bad one throws Kortistotuontivirhe.
PellaroMaarittely luePellaroMaarittely(const QString &polku);

// The data file's name: the definition file's name with the three characters before its extension
// replaced by "rek" ("aska$oma.rek" goes with "aska$rek.rek").
QString pellaronTietotiedostonNimi(const QString &maarittely);
// That file in the definition's folder, found ignoring letter case; Kortistotuontivirhe when there
// is none.
QString pellaronTietotiedosto(const QString &maarittely);

// The records of the data file, each the texts of its n fields (trailing blanks kept). A file whose
// size is not the header and whole records throws Kortistotuontivirhe (a damaged file).
QList<QStringList> luePellaroTietueet(const QString &polku, const PellaroMaarittely &m);

// The records as cards: register field i takes Pellaro field pari[i] (from 1; 0: none, the field
// keeps its default). A double field takes the lenient number of the text, a text field the text
// trimmed at the end (cut to the field's size), any other field the trimmed text as the database
// converts it (a blank keeps the default).
QList<Tuontitietue> pellaronTietueet(const QList<QStringList> &tietueet, const QList<int> &pari,
                                     const platform::dao::FieldDefs &kentat);

}  // namespace KoTiedosto
