#pragma once
// A process-wide fault-injection seam for the file code, for tests: make the
// Nth write, sync or rename (counted from arming) fail with a chosen errno,
// make reads of one file fail, cut every write short, or watch each such call
// as it is made. The file code asks FileFaults before each such system call;
// while nothing is armed that is one relaxed atomic load.
// Thread-safe. Settings survive until Reset (tests reset in their teardown).

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

enum class FileOperation { Write = 0, Sync = 1, Rename = 2, Read = 3 };  // Read: FailReads only

class FileFaults {
public:
    // The `nth` (1-based) call of `operation` from now fails with `error`;
    // later calls succeed. Re-arming an operation restarts its count.
    static void FailNth(FileOperation operation, int nth, int error = EIO);
    // The observer runs on the calling thread before each checked call, with
    // no lock held, so it may look at (or block) what the file code serves.
    // An empty function removes it.
    static void SetObserver(std::function<void(FileOperation)> observer);
    // The next `count` whole-file reads of paths ending in `pathEnding` fail
    // with `error` (count 0: every such read until Reset).
    static void FailReads(std::string pathEnding, int count, int error = EIO);
    // Each write call writes at most `bytes` bytes (0: no limit), to exercise
    // the short-write handling.
    static void LimitWriteSize(std::size_t bytes);
    // Disarms everything.
    static void Reset();

    // For the file code: 0 to go on, or the errno the call must fail with.
    static int Check(FileOperation operation) {
        if (!s_armed.load(std::memory_order_relaxed)) return 0;
        return CheckSlow(operation);
    }
    // For the file code, before reading a whole file: 0 to go on, or the errno
    // the read must fail with.
    static int BeforeRead(const std::string& path) {
        if (!s_armed.load(std::memory_order_relaxed)) return 0;
        return BeforeReadSlow(path);
    }
    // For the file code, before each write call: 0 to go on (with `bytes`
    // possibly cut short), or the errno the call must fail with.
    static int BeforeWrite(std::size_t& bytes) {
        if (!s_armed.load(std::memory_order_relaxed)) return 0;
        return BeforeWriteSlow(bytes);
    }

private:
    static int CheckSlow(FileOperation operation);
    static int BeforeWriteSlow(std::size_t& bytes);
    static int BeforeReadSlow(const std::string& path);
    static void UpdateArmed();
    static void Observe(FileOperation operation);

    static std::atomic<bool> s_armed;
};

}  // namespace platform
