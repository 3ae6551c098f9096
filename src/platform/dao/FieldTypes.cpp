/*
 * Translates between the column types written in a table's SQL and the DAO field types, with their
 * sizes and attribute flags. One direction parses declared text into a type, size and counter
 * mark; the other writes the text for a new column. Both fall back to 255-character text, and the
 * words written are ones the parser maps back to the same type, so the two must be changed
 * together. The functions keep no state between calls apart from one compiled pattern.
 */
#include "platform/dao/FieldTypes.h"

#include <QRegularExpression>

namespace platform::dao {

// Bytes of a value whose type alone settles its size; 0 for text, memo and long binary, whose
// length the type does not tell.
int fixedSize(DataType type)
{
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    case dbGUID: return 16;
    case dbBinary: return 255;
    default: return 0;
    }
}

JetFieldType jetFieldType(const QString &declared)
{
    // Takes the first word, skips anything up to a parenthesis and reads the first number in it:
    // "DOUBLE PRECISION" gives DOUBLE, "varchar (30)" gives VARCHAR and 30, "DECIMAL(10,2)" gives
    // DECIMAL and 10.
    static const QRegularExpression shape(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)[^(]*(?:\(\s*(\d+)\s*(?:,\s*\d+\s*)?\))?)"));
    const auto m = shape.match(declared);
    const QString word = m.hasMatch() ? m.captured(1).toUpper() : QString();
    // Stays 0 without a size, and also when the number overflows an int, since toInt then returns
    // 0; text and binary turn 0 into 255.
    const int declaredSize = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;

    auto fixed = [](DataType t) { return JetFieldType{t, fixedSize(t), false}; };

    if (word == u"TEXT" || word == u"VARCHAR" || word == u"CHAR" || word == u"CHARACTER" || word == u"STRING"
        || word == u"ALPHANUMERIC" || word == u"NVARCHAR" || word == u"NCHAR" || word == u"VARYING")
        return {dbText, declaredSize > 0 ? declaredSize : 255, false};
    if (word == u"MEMO" || word == u"LONGTEXT" || word == u"LONGCHAR" || word == u"NOTE" || word == u"NTEXT"
        || word == u"CLOB")
        return {dbMemo, 0, false};
    if (word == u"COUNTER" || word == u"AUTOINCREMENT" || word == u"IDENTITY")
        return {dbLong, 4, true};
    // Exact decimals become doubles too: DECIMAL(10,2) gives dbDouble of 8 bytes, its precision
    // and scale dropped.
    if (word == u"DOUBLE" || word == u"FLOAT" || word == u"FLOAT8" || word == u"IEEEDOUBLE" || word == u"NUMBER"
        || word == u"NUMERIC" || word == u"DECIMAL")
        return fixed(dbDouble);
    if (word == u"SINGLE" || word == u"REAL" || word == u"FLOAT4" || word == u"IEEESINGLE")
        return fixed(dbSingle);
    if (word == u"LONG" || word == u"INT" || word == u"INTEGER" || word == u"INTEGER4" || word == u"LONGINT"
        || word == u"BIGINT")
        return fixed(dbLong);
    if (word == u"SHORT" || word == u"SMALLINT" || word == u"INTEGER2")
        return fixed(dbInteger);
    if (word == u"BYTE" || word == u"TINYINT" || word == u"INTEGER1")
        return fixed(dbByte);
    if (word == u"BIT" || word == u"BOOLEAN" || word == u"YESNO" || word == u"LOGICAL" || word == u"LOGICAL1")
        return fixed(dbBoolean);
    if (word == u"DATETIME" || word == u"DATE" || word == u"TIME" || word == u"TIMESTAMP")
        return fixed(dbDate);
    if (word == u"CURRENCY" || word == u"MONEY")
        return fixed(dbCurrency);
    if (word == u"GUID" || word == u"UNIQUEIDENTIFIER")
        return fixed(dbGUID);
    if (word == u"BINARY" || word == u"VARBINARY")
        return {dbBinary, declaredSize > 0 ? declaredSize : 255, false};
    if (word == u"LONGBINARY" || word == u"OLEOBJECT" || word == u"GENERAL" || word == u"IMAGE" || word == u"BLOB")
        return {dbLongBinary, 0, false};
    // No declared type (columns of computed results) or an unknown one: treated as text.
    return {dbText, 255, false};
}

QString declaredType(DataType type, int size, bool counter)
{
    // The type is ignored for a counter. Read back, INTEGER gives a plain dbLong without the
    // counter mark, so that mark cannot be recovered from this text alone.
    if (counter)
        return QStringLiteral("INTEGER");  // written as INTEGER PRIMARY KEY AUTOINCREMENT
    switch (type) {
    case dbText: return QStringLiteral("TEXT(%1)").arg(size > 0 ? size : 255);
    case dbMemo: return QStringLiteral("LONGTEXT");  // a Memo synonym that keeps SQLite's text affinity
    case dbDouble: return QStringLiteral("DOUBLE");
    case dbSingle: return QStringLiteral("REAL");
    case dbLong: return QStringLiteral("LONG");
    // Not INTEGER, which jetFieldType reads as the four-byte dbLong.
    case dbInteger: return QStringLiteral("SHORT");
    case dbByte: return QStringLiteral("BYTE");
    case dbBoolean: return QStringLiteral("BIT");
    case dbDate: return QStringLiteral("DATETIME");
    case dbCurrency: return QStringLiteral("CURRENCY");
    case dbGUID: return QStringLiteral("GUID");
    case dbBinary: return QStringLiteral("BINARY(%1)").arg(size > 0 ? size : 255);
    case dbLongBinary: return QStringLiteral("LONGBINARY");
    }
    return QStringLiteral("TEXT(255)");
}

long fieldAttributes(DataType type, bool counter, bool updatable)
{
    // Exactly one of the fixed and variable flags is set; dbBinary counts as variable although
    // fixedSize gives it 255.
    long a = (type == dbText || type == dbMemo || type == dbBinary || type == dbLongBinary) ? dbVariableField
                                                                                            : dbFixedField;
    if (counter)
        a |= dbAutoIncrField;
    if (updatable)
        a |= dbUpdatableField;
    return a;
}

bool isTextType(DataType type)
{
    return type == dbText || type == dbMemo;
}

// Dates and booleans are not numeric here, though fixedSize gives them a size as it does numbers.
bool isNumericType(DataType type)
{
    switch (type) {
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble: return true;
    default: return false;
    }
}

}  // namespace platform::dao
