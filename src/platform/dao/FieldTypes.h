#pragma once
// The Jet field types as they are kept in SQLite: each column's declared type is the Jet type
// name ("TEXT(255)", "DOUBLE", "LONG", "DATETIME", ...; the table is in JetSql.h), so that types
// and text sizes read back from the schema. A counter is INTEGER PRIMARY KEY AUTOINCREMENT.
#include "platform/dao/DaoTypes.h"

#include <QString>

namespace platform::dao {

struct JetFieldType {
    DataType type = dbText;
    int size = 255;        // Text: the declared length; other types: their size in bytes; Memo 0
    bool counter = false;  // an automatic counter (Long)
};

// The Jet type of a declared column type ("TEXT (50)", "double", "LONGTEXT", "" ...). The counter
// (INTEGER PRIMARY KEY AUTOINCREMENT) is told from the table's schema, not from the type alone.
JetFieldType jetFieldType(const QString &declaredType);

// The declared type written for a field made through the layer's table-definition API.
QString declaredType(DataType type, int size, bool counter);

// The fixed size in bytes of a type (Text and Memo excepted).
int fixedSize(DataType type);

// The attribute bits a field of the type reports (dbFixedField / dbVariableField, dbAutoIncrField,
// dbUpdatableField).
long fieldAttributes(DataType type, bool counter, bool updatable);

bool isTextType(DataType type);
bool isNumericType(DataType type);

}  // namespace platform::dao
