#pragma once
// Colours as the old run time numbers them: a long of the form &H00BBGGRR.
#include <QColor>

namespace printer {

inline QColor fromVbColor(long long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline long long toVbColor(const QColor &color)
{
    return (long long)color.red() | ((long long)color.green() << 8) | ((long long)color.blue() << 16);
}

}  // namespace printer
