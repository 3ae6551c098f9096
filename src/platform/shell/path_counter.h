#pragma once
// Test hook: while a counter lives (in this thread), the layer that owns its kind counts the work
// that went to the disk by path. One kind per tag: LookupCounter (casepaths.h), ReadCounter
// (platform/text/read_once.h).
#include <QHash>
#include <QString>

namespace platform::shell {

template <class Tag>
class PathCounter {
public:
    PathCounter() { live() = this; }
    ~PathCounter()
    {
        if (live() == this)
            live() = nullptr;
    }
    PathCounter(const PathCounter &) = delete;
    PathCounter &operator=(const PathCounter &) = delete;

    const QHash<QString, int> &counts() const { return m_counts; }
    void add(const QString &path) { ++m_counts[path]; }

    // The counter that lives in this thread, or nullptr.
    static PathCounter *&live()
    {
        thread_local PathCounter *counter = nullptr;
        return counter;
    }

private:
    QHash<QString, int> m_counts;
};

}  // namespace platform::shell
