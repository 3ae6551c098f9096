#pragma once
// Error numbers of the database layer beyond the shared list in platform/core/VbError.h,
// and the Finnish texts of every error the layer raises.
#include "platform/core/VbError.h"

#include <QString>

namespace platform::dao {

namespace err {
using namespace platform::err;
inline constexpr int Reserved = 3000;                // any other database error
inline constexpr int OperationWithoutIndex = 3019;   // Seek without Index
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int ReadOnly = 3027;
inline constexpr int CommitWithoutBegin = 3034;
inline constexpr int DiskOrNetworkError = 3043;
inline constexpr int FileInUse = 3045;
inline constexpr int Corrupted = 3049;
inline constexpr int CannotExecuteSelect = 3065;
inline constexpr int NotAValidBookmark = 3159;
inline constexpr int UndefinedFunction = 3085;
inline constexpr int NotEnoughDiskSpace = 3026;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int FieldNotUpdatable = 3164;
inline constexpr int RecordDeleted = 3167;
inline constexpr int DatabaseAlreadyExists = 3204;
inline constexpr int InvalidOperation = 3219;
inline constexpr int NotSupportedForType = 3251;
inline constexpr int InvalidName = 3125;           // a name that cannot be used in SQL
inline constexpr int DataChanged = 3197;           // another user changed the row since Edit
inline constexpr int ObjectInvalid = 3420;
inline constexpr int ConversionError = 3421;
inline constexpr int NumericOverflow = 3349;
inline constexpr int Interrupted = 3059;           // a running query stopped by the user
}  // namespace err

[[noreturn]] void raise(int number, const QString &description);
[[noreturn]] void raise(int number);  // with the standard text of the number

// The refusal of a report query that would do more than read one SELECT's rows (3219).
QString reportMayOnlyReadText();

// The standard Finnish text of an error number of this layer ("%1" filled by the caller).
QString errorText(int number);

// SQLite's own message in Finnish ("table main.Reskontra has no column named X" → "Taulukossa
// 'Reskontra' ei ole kenttää 'X'."); the message itself when it is none of the known ones.
QString sqliteTextInFinnish(const QString &message);

}  // namespace platform::dao
