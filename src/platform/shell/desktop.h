#pragma once
// Documents, folders and addresses opened with the desktop's own handler (the default program
// of the file type, the file manager, the browser or the mail program).
// Test hook: ShellRecorder (platform/shell/recorder.h).
#include <QString>
#include <QUrl>

namespace platform::shell {

// A text with a scheme ("https://…", "mailto:…", "file:…") or beginning with "www." is an
// address; anything else is a local path, relative to the current folder. An empty URL when
// the text is empty.
QUrl urlForTarget(const QString &pathOrAddress);

// Opens a document or a folder (its last part found ignoring case) or an address.
// False when the text is empty, the local file or folder does not exist, or the desktop has
// no handler for it; a desktop with no program to open anything with is not asked at all.
bool openDocument(const QString &pathOrAddress);

// Shows a folder in the file manager; false when it is not a folder.
bool openFolder(const QString &folder);

}  // namespace platform::shell
