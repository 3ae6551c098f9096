#pragma once
// Internal to platform/dao (include only from its .cpp files): the presence of this process on a
// database file, which other processes (other workstations on a shared folder) can see.
//
// Every connection of the layer holds a shared lock on one byte of its file, far from SQLite's own
// lock bytes, for as long as it is open, idle or not: SQLite's locks are taken only while a
// statement or transaction runs, so they cannot tell that a file is open. A claim turns the lock
// into an exclusive one and is refused while any other process holds the file; while it lasts,
// other processes cannot open the file (they wait a moment, then are refused). The connections of
// this process never stand in each other's way.
//
// The locks are open-file-description locks kept on one descriptor per file and process: the
// descriptor is closed only when no connection of the process has the file open any more (closing
// a descriptor of a file drops every lock SQLite holds on it in this process). A child made by
// fork() starts without the parent's presences.
#include <QString>
#include <memory>

namespace platform::dao::detail {

struct PresenceEntry;

class Presence {
public:
    Presence() = default;
    ~Presence();
    Presence(Presence &&other) noexcept;
    Presence &operator=(Presence &&other) noexcept;
    Presence(const Presence &) = delete;
    Presence &operator=(const Presence &) = delete;

    // The presence of this process on the file at `path` (nothing for a missing file). When another
    // process has claimed the file, waits up to `waitMs`, then raises 3045 with `inUseText` ("%1"
    // the path; the layer's standard text when empty).
    static Presence take(const QString &path, int waitMs = 2000, const QString &inUseText = QString());
    // The presence, claimed: 3045 with `inUseText` when another process holds the file after waiting
    // up to `waitMs`. Nothing is claimed for a missing file.
    static Presence claim(const QString &path, int waitMs = 1000, const QString &inUseText = QString());

    bool held() const { return m_entry != nullptr; }
    bool claimed() const { return m_claimed; }
    void release();

private:
    std::shared_ptr<PresenceEntry> m_entry;
    bool m_claimed = false;
};

// True when another process holds the file (has it open through this layer, or has claimed it).
bool heldElsewhere(const QString &path);

// The refusal's text: `text` with "%1" replaced by the path, or the layer's standard text.
QString inUseMessage(const QString &text, const QString &path);

// The byte of the file that carries the presence locks.
inline constexpr long long kPresenceByte = 0x40000800LL;

}  // namespace platform::dao::detail
