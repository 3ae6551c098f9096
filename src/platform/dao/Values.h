#pragma once
// Internal to platform/dao: how values are stored in SQLite and read back as a field's type.
//
// Storage: Null; whole numbers as integers; Double/Single/Currency as reals; Boolean as -1 / 0
// (Jet's True / False); dates as text "yyyy-MM-dd hh:mm:ss", which sorts and compares in date
// order; texts as UTF-8 text; binary as blobs.
#include "platform/dao/DaoTypes.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace platform::dao::detail {

// The value stored for a bound parameter or an assigned value (see above).
QVariant storageValue(const QVariant &value);

QString dateStorageText(const QDateTime &dt);
// A stored date (text as above, "yyyy-MM-dd", or a day number of the old date serial) as a
// date and time; an invalid QDateTime when the value is no date.
QDateTime dateFromStorage(const QVariant &stored);

// What a field of the type gives for a stored value (Null stays an invalid QVariant).
QVariant fieldValue(const QVariant &stored, DataType type);

// The stored form of a value assigned to a field; raises 3421 when it cannot be converted
// and 3163 when a text is longer than the field.
QVariant assignedValue(const QVariant &value, DataType type, int size, const QString &fieldName);

// The type of a computed column, from the first non-Null value it gave.
DataType typeOfStoredValue(const QVariant &stored);

}  // namespace platform::dao::detail
