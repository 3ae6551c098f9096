/*
 * Runs test code in forked processes and keeps the parent from waiting forever on them.
 * runChildren gives every child a slot in shared memory, polls for their ends until the limit,
 * kills the rest and turns statuses and last noted steps into a report. HeldElsewhere keeps one
 * child alive with databases open, using one pipe for the child's answer and another whose closing
 * tells it to end.
 */
#include "support/child_processes.h"

#include "platform/dao/Database.h"

#include <atomic>
#include <cstring>
#include <csignal>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Lives in memory shared between processes, so the text is held in the slot itself; a pointer to a
// child's own memory would mean nothing to the parent.
struct ChildSlot {
    std::atomic<int> step;
    char what[64];
};

// The text is written before the step is stored with release order, which pairs with the acquire
// load in lastStep. The last byte is never written and stays zero.
void ChildProgress::note(int step, const char *what)
{
    std::strncpy(m_slot->what, what, sizeof m_slot->what - 1);
    m_slot->step.store(step, std::memory_order_release);
}

std::string runChildren(int count, std::chrono::milliseconds limit,
                        const std::function<int(int index, ChildProgress &progress)> &body)
{
    const size_t bytes = sizeof(ChildSlot) * size_t(count);
    void *shared = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        return "no shared memory for the children";
    // The braces zero the slots, so a child that never noted anything is reported with step 0 and
    // an empty text.
    auto *childSlots = new (shared) ChildSlot[count]{};

    // A value above 0 is a running child, 0 one that has ended, and -1 one that was never started.
    std::vector<pid_t> children(size_t(count), -1);
    std::vector<int> statuses(size_t(count), -1);
    std::string report;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child < 0) {
            report += "child " + std::to_string(i) + ": fork failed\n";
            // Children already started are still waited for; the rest keep -1 and are skipped.
            break;
        }
        if (child == 0) {
            int status = 99;
            try {
                ChildProgress progress(&childSlots[i]);
                status = body(i, progress);
            } catch (...) {
            }
            // Ends the child without running destructors or exit handlers, which belong to the
            // parent's copy of the test.
            _exit(status);
        }
        children[size_t(i)] = child;
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool running = false;
        for (int i = 0; i < count; ++i) {
            pid_t &child = children[size_t(i)];
            if (child <= 0)
                continue;
            int status = 0;
            const pid_t ended = waitpid(child, &status, WNOHANG);
            if (ended == child || ended < 0) {
                statuses[size_t(i)] = ended == child ? status : -1;
                child = 0;
            } else {
                running = true;
            }
        }
        // The clock is checked after a full round, so even a limit of 0 polls each child once.
        if (!running || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const auto lastStep = [&](int i) {
        return "; its last step: " + std::to_string(childSlots[i].step.load(std::memory_order_acquire)) + " (" +
               std::string(childSlots[i].what, strnlen(childSlots[i].what, sizeof childSlots[i].what)) + ")\n";
    };
    for (int i = 0; i < count; ++i) {
        const pid_t child = children[size_t(i)];
        if (child > 0) {
            kill(child, SIGKILL);
            // Collects the killed child so that no zombie remains.
            waitpid(child, nullptr, 0);
            report += "child " + std::to_string(i) + " hung: not ended within " +
                      std::to_string(limit.count()) + " ms and killed" + lastStep(i);
        } else if (child == 0) {
            const int status = statuses[size_t(i)];
            if (status == -1)
                report += "child " + std::to_string(i) + " could not be waited for" + lastStep(i);
            else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                report += "child " + std::to_string(i) + " failed: " +
                          (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                             : "signal " + std::to_string(WTERMSIG(status))) +
                          lastStep(i);
        }
    }
    munmap(shared, bytes);
    return report;
}

HeldElsewhere::HeldElsewhere(const QStringList &paths)
{
    int ready[2];
    int hold[2];
    if (pipe(ready) != 0)
        return;
    if (pipe(hold) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    m_child = fork();
    if (m_child == 0) {
        // The child must drop its own copy of the write end, or its read below would never see the
        // pipe close.
        close(ready[0]);
        close(hold[1]);
        char answer = '1';
        // Declared outside the try block so that the databases stay open while the child waits.
        std::vector<platform::dao::Database> open;
        try {
            for (const QString &path : paths)
                open.push_back(platform::dao::Database::open(path));
        } catch (...) {
            answer = '0';
        }
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        char ignored;
        while (read(hold[0], &ignored, 1) > 0) {
        }
        _exit(0);  // the files close with the process
    }
    // With this end closed, a child that dies before answering makes the read return 0, and
    // m_opened stays false.
    close(ready[1]);
    close(hold[0]);
    m_hold = hold[1];
    char answer = '0';
    if (m_child > 0 && read(ready[0], &answer, 1) == 1)
        m_opened = answer == '1';
    close(ready[0]);
}

HeldElsewhere::~HeldElsewhere()
{
    // Closing comes before waiting: it ends the child's read, and waiting first would block
    // forever.
    if (m_hold >= 0)
        close(m_hold);
    if (m_child > 0)
        waitpid(m_child, nullptr, 0);
}

}  // namespace testsupport
