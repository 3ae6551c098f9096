#pragma once
// The per-user private working folder for work files with fixed names ("trividb.tmp" and the
// like), so that two users, or two running copies of one user, never share them.
//
//   userPrivateFolder()   $XDG_RUNTIME_DIR/velmor-laskutus, or ~/.cache/velmor-laskutus
//                         ($XDG_CACHE_HOME) when XDG_RUNTIME_DIR is not set; one per user, mode 0700
//   privateWorkFolder()   userPrivateFolder()/<process id>: this running copy's work files
//
// Both are created on first use; neither path ends in "/". A folder left by a copy that no
// longer runs is removed when a new copy makes its own. Failures raise platform::VbError
// (70 when the folder is a link, not a folder, or belongs to someone else).
#include <QString>

namespace platform::shell {

QString userPrivateFolder();
QString privateWorkFolder();

// Creates `path` with mode 0700 when missing, or accepts an existing one only when it is a real
// folder (not a link) of this user that nobody else may write to; its mode becomes 0700.
void ensurePrivateFolder(const QString &path);

}  // namespace platform::shell
