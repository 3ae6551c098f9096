#pragma once
// What the database layer has done in this process, for tests that check that work stays bounded
// (a counter that answers in the same number of steps however many numbers it has given, a
// recordset that reads only the rows it uses). Counted, not timed.
#include <QtGlobal>

namespace platform::dao {

struct WorkCounters {
    qint64 statementsPrepared = 0;  // SQLite statements compiled
    qint64 rowsRead = 0;            // result rows stepped to
    qint64 vmSteps = 0;             // SQLite's virtual machine steps of finished statements
    qint64 connectionsOpened = 0;   // database files opened (Database::open, create)
};

// Since the process started or the last reset; compare two readings, or reset first.
WorkCounters workCounters();
void resetWorkCounters();

}  // namespace platform::dao
