/*
 * Owns an exclusive flock through one descriptor, m_fd, where -1 means nothing is held. TryLock
 * stores the descriptor only once the lock is taken, so every failure leaves the object unlocked.
 * Moves hand the descriptor over, and Unlock or the destructor closes it.
 */
#include "platform/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <utility>

#include "platform/io/PosixIo.h"

namespace platform {

FileLock::~FileLock() {
    Unlock();
}

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // Without this test a self-move would drop the lock.
    if (this != &other) {
        Unlock();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

bool FileLock::TryLock(const std::filesystem::path& path, std::string* error, bool* busy) {
    // Must come first: flock treats a second open of the same file as another holder, so relocking
    // the same path would otherwise report busy.
    Unlock();
    if (busy) *busy = false;
    const std::string name = path.string();
    const int fd = posixio::Open(name, O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
        if (error) *error = posixio::ErrorText("Could not open the lock file", name, errno);
        return false;
    }
    int code = 0;
    do {
        code = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (code == EINTR);
    if (code != 0) {
        posixio::Close(fd);
        if (busy) *busy = code == EWOULDBLOCK;
        if (error)
            *error = code == EWOULDBLOCK ? "'" + name + "' is locked by another holder"
                                         : posixio::ErrorText("Could not lock", name, code);
        return false;
    }
    m_fd = fd;
    return true;
}

void FileLock::Unlock() {
    if (m_fd < 0) return;
    // Closing the only descriptor of this open file drops its lock.
    posixio::Close(m_fd);
    m_fd = -1;
}

}  // namespace platform
