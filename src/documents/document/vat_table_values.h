#pragma once
// The fields of the VAT tables read as numbers.
#include <QVariant>

namespace ALV {

// A missing value and Null read as 0.
inline double luku(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

}  // namespace ALV
