#pragma once
// Constants of the database layer, with the numeric values of the old data-access objects,
// so that values read from old settings or passed by ported code keep their meaning.

namespace platform::dao {

// Kinds of recordset.
enum RecordsetType {
    dbOpenTable = 1,     // one table, updatable, with Index + Seek
    dbOpenDynaset = 2,   // a table or a query, updatable when it reads one table
    dbOpenSnapshot = 4,  // a read-only copy of the rows
};

// Field types.
enum DataType {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,  // 16 bits
    dbLong = 4,     // 32 bits; also a counter (with dbAutoIncrField)
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,  // text of at most Size characters
    dbLongBinary = 11,
    dbMemo = 12,
    dbGUID = 15,
};

// Field attributes (bit flags). A counter field reads back as 49 = fixed + counter + updatable.
enum FieldAttribute {
    dbFixedField = 1,
    dbVariableField = 2,
    dbAutoIncrField = 16,
    dbUpdatableField = 32,
};

// Recordset edit state.
enum EditMode {
    dbEditNone = 0,
    dbEditInProgress = 1,  // Edit
    dbEditAdd = 2,         // AddNew
};

enum class OpenMode {
    Shared,     // other workstations may use the file at the same time
    Exclusive,  // claimed (DatabaseFiles.h): refused while another workstation has the file open, even
                // idle; it stays locked against others until Close
    ReadOnly,
};

// The locale text that the program passes when it creates a database (Swedish-Finnish order,
// code page 1252). Accepted for compatibility; text always compares with the Finnish collation.
inline constexpr const char *dbLangNordic = ";LANGID=0x041D;CP=1252;COUNTRY=0";

}  // namespace platform::dao
