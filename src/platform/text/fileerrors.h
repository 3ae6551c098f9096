#pragma once
// The run-time error number and text of a failed file operation, from the system's errno:
// 53 file not found, 76 path not found, 75 path/file access error (no access, read-only,
// a folder where a file was expected), 70 permission denied (in use or locked), 61 disk full,
// 57 device I/O error.
#include "platform/core/VbError.h"

namespace platform::text {

VbError fileError(int errnoValue, const QString &path);
[[noreturn]] void throwFileError(int errnoValue, const QString &path);

}  // namespace platform::text
