#pragma once
// Processes made by fork() for tests of two workstations at once, with a time limit: a child that
// hangs fails the test with what it last did, long before the test runner's own timeout.
#include <QStringList>
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

namespace testsupport {

struct ChildSlot;

// What a child reports to the parent while it works (kept in memory shared with the parent).
class ChildProgress {
public:
    explicit ChildProgress(ChildSlot *slot) : m_slot(slot) {}
    // Step `step` is under way; `what` says what it does (cut at 63 bytes).
    void note(int step, const char *what);

private:
    ChildSlot *m_slot;
};

// Forks `count` children; child i runs body(i, progress) and exits with what it returns (an
// exception that escapes the body exits with 99; the child never unwinds into the test's fixture).
// Waits for all of them at most `limit`; the children still running then are killed.
// Returns "" when every child exited with 0, else a line for each child that did not:
// whether it failed or hung, and the step it had reported last.
std::string runChildren(int count, std::chrono::milliseconds limit,
                        const std::function<int(int index, ChildProgress &progress)> &body);

// Another workstation that has files open through the database layer, idle, while the object
// lives: a child process that opens them (in order) and waits, without a clock, until the object
// ends. The constructor returns once the child has them open or has failed to.
class HeldElsewhere {
public:
    explicit HeldElsewhere(const QStringList &paths);
    ~HeldElsewhere();
    HeldElsewhere(const HeldElsewhere &) = delete;
    HeldElsewhere &operator=(const HeldElsewhere &) = delete;
    // True when the child has every file open.
    bool opened() const { return m_opened; }

private:
    pid_t m_child = -1;
    int m_hold = -1;  // the write end of the pipe the child waits on
    bool m_opened = false;
};

}  // namespace testsupport
