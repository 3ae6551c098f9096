#pragma once
// Internal to platform/dao: the Finnish text order used for every text comparison of the Jet layer.
//
// Letters compare case-insensitively A ... Z, then Å, Ä, Ö (Æ as Ä, Ø as Ö, Ü as Y); other accented
// letters sort with their base letter and after it when the texts are otherwise equal. Blanks and
// punctuation come before digits, digits before letters. Two texts compare equal only when they
// differ in letter case alone.
#include <QStringView>

struct sqlite3;

namespace platform::dao::jet::detail {

int compareFinnishUtf16(QStringView a, QStringView b);
int compareFinnishUtf8(const char *a, int aBytes, const char *b, int bBytes);

// Registers the collation "FI" on the connection.
void registerFinnishCollation(sqlite3 *db);

}  // namespace platform::dao::jet::detail
