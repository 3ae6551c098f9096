#pragma once
// The rows of a table of another register database appended to the open register: the columns
// paired by name or by position. The other file is only read.
#include "registers/register_imports.h"

#include <QStringList>
#include <optional>

namespace platform::dao {
class Database;
class FieldDefs;
}  // namespace platform::dao

namespace KoTiedosto {

// The tables a merge offers, in their stored order: every table but "MSys…" ones.
QStringList yhdistettavatTaulut(platform::dao::Database &lahde);

// A table of the other file read whole: its column names and its rows.
struct Lahdetaulu {
    QStringList kentat;
    QList<QVariantList> rivit;
};
// The table's column names only (nothing of its rows read).
QStringList lahteenKentat(platform::dao::Database &lahde, const QString &taulu);
Lahdetaulu lueLahdetaulu(platform::dao::Database &lahde, const QString &taulu);

// Each column to the register field of the same name (ignoring case); nullopt when the register
// lacks a column. Null values and counter fields of the register are left to the register.
std::optional<QList<int>> kentatNimittain(const QStringList &lahteenKentat, const platform::dao::FieldDefs &kohde);
QList<Tuontitietue> tietueetNimittain(const Lahdetaulu &lahde, const QList<int> &kohteet,
                                      const platform::dao::FieldDefs &kohde);
// Column i to the register's field i, as far as the smaller table reaches; a value whose text is
// blank keeps the field's default, and so does a counter field of the register.
QList<Tuontitietue> tietueetSarakkeittain(const Lahdetaulu &lahde, const platform::dao::FieldDefs &kohde);

}  // namespace KoTiedosto
