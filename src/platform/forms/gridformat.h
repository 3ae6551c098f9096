#pragma once
// How a grid cell shows its value: the column's format text in the old Format notation, read as on a
// Finnish workstation (decimal comma).
//
// Understood here: the digit patterns the program's grids use ("0.00", "###########0.00###",
// "### ### ##0.00", "#,##0.00": 0 a digit or zero, # a digit or nothing, other characters kept,
// "," between digit places groups by thousands), "General Number", and no format (numbers as plain
// numbers, dates as d.m.yyyy, texts as they are). A value that is no number ignores a digit pattern.
#include "platform/forms/vbconstants.h"

#include <QString>
#include <QVariant>

namespace platform::forms {

QString formatCellValue(const QVariant &value, const QString &format);

// The value is of a number type (integers of every width, Double, Single).
bool isNumber(const QVariant &value);

// A number by a digit pattern; rounds half away from zero on the number's 15 significant digits.
QString formatNumberPattern(double number, const QString &pattern);

}  // namespace platform::forms
