#pragma once
// File names as the program's files were made for: the same name in any letter case.
// Only the last part of a path is matched ignoring case; folders are used as given.
#include <QString>

namespace platform::shell {

// The path of the entry (file or folder) of `folder` whose name equals `name` ignoring case,
// the exact spelling first; the empty text when there is none.
QString findFileIgnoringCase(const QString &folder, const QString &name);

// `path` itself when it exists, else the path whose last part matches ignoring case, else empty.
QString existingPathIgnoringCase(const QString &path);

}  // namespace platform::shell
