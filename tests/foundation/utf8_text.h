#pragma once
// Texts written in a test's source (UTF-8) as QStrings.
#include <QString>

inline QString t(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
