/*
 * Moves values between what the program holds and what a database column stores. On the way in,
 * storageValue reduces a value to Null, a 64-bit integer, a double, a text or a blob, and
 * assignedValue builds on it, converting that form to the field's declared type or raising an
 * error that names the field. On the way out, fieldValue reshapes a stored value by the field's
 * type and hands back unchanged what does not fit. Both directions share one text form for dates.
 * The functions keep no state, but loading the file may set the process's TZ variable.
 */
#include "platform/dao/Values.h"

#include "platform/dao/DaoErrors.h"
#include "platform/dao/JetFunctions.h"

#include <cmath>
#include <limits>

namespace platform::dao::detail {

namespace {

using jet::detail::numberText;
using jet::detail::parseDateText;

bool parseNumber(const QString &text, double *out)
{
    return jet::detail::parseNumberText(text, out);
}

// Callers put no break or return after this call, so it must never come back: in assignedValue the
// next case would otherwise run.
[[noreturn]] void conversionError(const QString &field)
{
    raise(err::ConversionError, errorText(err::ConversionError).arg(field));
}

// Dates are local times. With TZ unset, glibc looks at /etc/localtime again at every conversion
// (a file check per date read); naming the same zone file in TZ once, before main, makes it read the
// zone once per process. A TZ that is set is left as it is.
const bool localZoneNamed = [] {
    // The leading colon makes glibc take the rest of TZ as the name of a zone file.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // The value only gives the constant something to hold; the lambda runs for its effect on the
    // environment.
    return true;
}();

}  // namespace

QString dateStorageText(const QDateTime &dt)
{
    return jet::detail::storageText(dt);
}

// Chooses by the type of the stored value, as one column may hold dates as text and as day
// numbers. A bare date gets midnight as its time, and a type not listed gives an invalid
// QDateTime.
QDateTime dateFromStorage(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::QString: return parseDateText(stored.toString());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double: return jet::detail::fromSerial(stored.toDouble());
    case QMetaType::QDateTime: return stored.toDateTime();
    case QMetaType::QDate: return QDateTime(stored.toDate(), QTime(0, 0));
    default: return {};
    }
}

// A valid result is a qlonglong, a double, a QString or a QByteArray, and assignedValue tests for
// those four only, so a new result type here needs a branch there. An empty string is still a
// valid value and stays a text; it does not become Null. Invalid dates and times do become Null.
QVariant storageValue(const QVariant &v)
{
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr)
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return qlonglong(v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long: return v.toLongLong();
    // SQLite integers are signed 64-bit. 9223372036854775807 still fits; one more is stored as a
    // double, which gives up exact digits for the right magnitude.
    case QMetaType::ULongLong:
    case QMetaType::ULong: return v.toULongLong() > quint64(std::numeric_limits<qint64>::max()) ? QVariant(v.toDouble())
                                                                                                : QVariant(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::QDate: return v.toDate().isValid() ? QVariant(dateStorageText(QDateTime(v.toDate(), QTime(0, 0))))
                                                       : QVariant();
    case QMetaType::QDateTime: return v.toDateTime().isValid() ? QVariant(dateStorageText(v.toDateTime())) : QVariant();
    case QMetaType::QTime:
        // A time alone is placed on day zero of the old date serial, so 8:30 is stored as
        // 1899-12-30 08:30:00.
        return v.toTime().isValid() ? QVariant(dateStorageText(QDateTime(QDate(1899, 12, 30), v.toTime()))) : QVariant();
    case QMetaType::QByteArray: return v.toByteArray();
    case QMetaType::QString: return v.toString();
    default: return v.toString();
    }
}

// Reading raises no error: a value that does not suit the field's type comes back as it is stored,
// so callers must be ready for another type than the field's.
QVariant fieldValue(const QVariant &stored, DataType type)
{
    if (!stored.isValid())
        return {};
    const int t = stored.typeId();
    const bool isInt = t == QMetaType::LongLong;
    const bool isReal = t == QMetaType::Double;
    switch (type) {
    case dbText:
    case dbMemo:
        if (isInt)
            return QString::number(stored.toLongLong());
        if (isReal)
            return numberText(stored.toDouble());
        if (t == QMetaType::QByteArray)
            return QString::fromUtf8(stored.toByteArray());
        return stored;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (isInt) {
            qlonglong n = stored.toLongLong();
            // The range tested is that of int for all three types, not the field's own. 70000 in a
            // dbInteger column reads as int 70000, and 3000000000 stays a 64-bit value.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return int(n);
            return n;
        }
        // A real without a fraction reads as an int, 5.0 as 5, while 5.5 stays a double. The size
        // is checked before the cast because converting a double outside int's range is undefined.
        if (isReal && stored.toDouble() == std::floor(stored.toDouble())
            && std::fabs(stored.toDouble()) <= std::numeric_limits<int>::max())
            return int(stored.toDouble());
        return stored;
    case dbSingle:
    case dbDouble:
    case dbCurrency:
        if (isInt || isReal)
            return stored.toDouble();
        return stored;
    case dbBoolean:
        // Any number but zero is True, so a stored 1 reads the same as -1.
        if (isInt || isReal)
            return stored.toDouble() != 0;
        return stored;
    case dbDate: {
        QDateTime dt = dateFromStorage(stored);
        return dt.isValid() ? QVariant(dt) : stored;
    }
    case dbBinary:
    case dbLongBinary:
    case dbGUID: return stored;
    }
    return stored;
}

QVariant assignedValue(const QVariant &value, DataType type, int size, const QString &field)
{
    // From here v is the storage form and value the original. Both are needed, as v no longer
    // tells a date from a text or a Boolean from a number.
    QVariant v = storageValue(value);
    if (!v.isValid())
        return {};
    const int t = v.typeId();
    switch (type) {
    case dbText:
    case dbMemo: {
        QString s;
        // Dates are tested on the original, since v already holds the storage text. 5 March 2024
        // goes into a text field as "5.3.2024", and with a time as "5.3.2024 14:07:09"; midnight
        // counts as having no time.
        if (value.typeId() == QMetaType::QDate)
            s = value.toDate().toString(QStringLiteral("d.M.yyyy"));
        else if (value.typeId() == QMetaType::QDateTime)
            s = value.toDateTime().time() == QTime(0, 0)
                    ? value.toDateTime().toString(QStringLiteral("d.M.yyyy"))
                    : value.toDateTime().toString(QStringLiteral("d.M.yyyy h:mm:ss"));
        else if (t == QMetaType::QString)
            s = v.toString();
        else if (t == QMetaType::LongLong)
            s = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                  : QString::number(v.toLongLong());
        else if (t == QMetaType::Double)
            s = numberText(v.toDouble());
        else if (t == QMetaType::QByteArray)
            s = QString::fromUtf8(v.toByteArray());
        else
            s = v.toString();
        // The length is counted in UTF-16 units, as QString counts. A size of 0 sets no limit, and
        // memo fields have none.
        if (type == dbText && size > 0 && s.size() > size)
            raise(err::FieldTooSmall, errorText(err::FieldTooSmall).arg(field));
        return s;
    }
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbSingle:
    case dbDouble:
    case dbCurrency: {
        double d = 0;
        if (t == QMetaType::LongLong || t == QMetaType::Double)
            d = v.toDouble();
        else if (t == QMetaType::QString) {
            if (!parseNumber(v.toString(), &d))
                conversionError(field);
        } else
            conversionError(field);
        if (type == dbSingle || type == dbDouble)
            return d;
        // Keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is stored as 1.2346.
        if (type == dbCurrency)
            return std::nearbyint(d * 10000.0) / 10000.0;
        // Whole-number fields round half to even, as the old run time did.
        const double r = std::nearbyint(d);
        // The limits apply to the rounded number: for dbByte 255.4 becomes 255 and passes, while
        // 255.5 becomes 256 and overflows.
        const double lo = type == dbByte ? 0 : type == dbInteger ? -32768 : -2147483648.0;
        const double hi = type == dbByte ? 255 : type == dbInteger ? 32767 : 2147483647.0;
        if (r < lo || r > hi)
            raise(err::NumericOverflow, errorText(err::NumericOverflow).arg(field));
        return qlonglong(r);
    }
    case dbBoolean: {
        if (t == QMetaType::LongLong || t == QMetaType::Double)
            return qlonglong(v.toDouble() != 0 ? -1 : 0);
        if (t == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s.compare(u"tosi", Qt::CaseInsensitive) == 0)
                return qlonglong(-1);
            if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s.compare(u"epätosi", Qt::CaseInsensitive) == 0)
                return qlonglong(0);
            // Text that is none of the four words may still be a number, so "5" gives -1 and "0"
            // gives 0. If that fails too, control falls to the conversion error below, where blobs
            // also end.
            double d = 0;
            if (parseNumber(s, &d))
                return qlonglong(d != 0 ? -1 : 0);
        }
        conversionError(field);
    }
    case dbDate: {
        // Parsing and writing the text again brings typed dates to the one form that sorts in date
        // order.
        if (t == QMetaType::QString) {
            // Already a stored date (from a date value) or a text the user typed.
            QDateTime dt = parseDateText(v.toString());
            if (!dt.isValid())
                conversionError(field);
            return dateStorageText(dt);
        }
        if (t == QMetaType::LongLong || t == QMetaType::Double)
            return dateStorageText(jet::detail::fromSerial(v.toDouble()));
        conversionError(field);
    }
    case dbBinary:
    case dbLongBinary:
    case dbGUID: return v;
    }
    return v;
}

// Only the storage class is known here: a computed date reports dbText, a computed Boolean dbLong,
// and Null dbText.
DataType typeOfStoredValue(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong: return dbLong;
    case QMetaType::Double: return dbDouble;
    case QMetaType::QByteArray: return dbLongBinary;
    default: return dbText;
    }
}

}  // namespace platform::dao::detail
