#pragma once
// A crash inside a commit of two database files, made for tests: a child process writes a row into
// each file in one transaction and is killed (SIGKILL) at the commit's point of no return, when
// every file is written and every journal hot. Left behind: "<first>-journal", "<second>-journal"
// and the super-journal "<first>-mj…" that both name. Opening either file read-write rolls the
// commit back.
#include <QString>

namespace testsupport {

// `first` gets a table Laskuotsikot (Laskunnumero TEXT(20)) with the row "1"; `second` a table
// Asiakkaat (Numero TEXT(20), Nimi TEXT(50)) with the row "1"; the killed commit adds a row to
// each. "" when the crash was left as described, else what went otherwise.
QString leaveCrashedCommit(const QString &first, const QString &second);

}  // namespace testsupport
