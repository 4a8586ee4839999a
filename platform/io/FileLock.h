#pragma once
// An exclusive lock on a lock file, held across processes for as long as the
// object holds it (flock(2) on the file, taken without waiting). The system
// drops the lock when the process ends in any way, a kill included, so a lock
// never outlives its holder. Two holders in one process conflict as two
// processes do. The lock file itself is left in place: removing it would let
// a second process lock a new file of the same name while the first still
// holds the old one. Thread: one object per thread at a time.

#include <filesystem>
#include <string>

namespace platform {

class FileLock {
public:
    FileLock() = default;
    // Releases the lock.
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the lock file when missing and takes the lock at once; a lock
    // already held by this object is released first. False when another holder
    // has it (`busy` set) or the file cannot be opened, with `error` naming the
    // path and the reason.
    bool TryLock(const std::filesystem::path& path, std::string* error = nullptr, bool* busy = nullptr);
    // Drops the lock; nothing when none is held.
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
