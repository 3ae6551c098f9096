/*
 * Prints strings in quotes and variants as type name and value, so that an invalid variant differs
 * from an empty string.
 */
#pragma once
// Readable GoogleTest failure messages for Qt values.
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    if (!v.isValid())
        *os << "Null";
    else
        *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}
