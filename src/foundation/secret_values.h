#pragma once
// Secrets kept in settings files (the passwords of the masked text boxes): never stored in clear.
//
// A protected value is the prefix "suojattu1:" and, in base64, a random nonce and the value's UTF-8
// text sealed with libsodium's secretbox under a per-user key. The key is 32 random bytes in the file
// "salausavain" of the user's configuration folder ($XDG_CONFIG_HOME/velmor-laskutus), mode 0600,
// made on first use. Another user, or the same user on another machine, cannot open the value.
//
//   QString stored = protectSecret(password);          // "suojattu1:..."
//   QString back = revealSecret(stored);               // the password; a clear old value as it is
//
// Failures raise platform::VbError: 70 when the key file is not a plain file of this user, 75 when
// it cannot be made or read or is damaged.
#include <QString>
#include <optional>

namespace VareZevYht2 {

inline constexpr const char *ProtectedSecretPrefix = "suojattu1:";

// The path of the per-user key file.
QString secretKeyPath();

bool isProtectedSecret(const QString &stored);
// An empty text stays empty (there is nothing to hide).
QString protectSecret(const QString &clear);
// The clear value of a protected text; std::nullopt when it cannot be opened with this user's key
// (another user's key, a damaged text). A text without the prefix is not protected: nullopt.
std::optional<QString> unprotectSecret(const QString &stored);
// What a reader of a single setting wants: the clear value of a protected text, a clear (old) value
// as it is, and the empty text for a protected value that cannot be opened.
QString revealSecret(const QString &stored);

}  // namespace VareZevYht2
