/*
 * Wraps raw system calls so that callers get an errno as the return value; Open instead returns a
 * descriptor and leaves the code in errno. Interrupted opens, reads, writes and syncs are retried.
 * WriteAll, Sync and Rename ask FileFaults first and return an injected code without making the
 * call. Reading, writing and syncing leave the descriptor open for the caller to close.
 */
#include "platform/io/PosixIo.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/io/FileFaults.h"

namespace platform::posixio {

std::string ErrorText(const char* what, const std::string& path, int error) {
    char buffer[256];
    // GNU strerror_r returns the text, possibly not in `buffer`.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    std::string out(what);
    out += " '";
    out += path;
    out += "': ";
    out += text;
    return out;
}

int Open(const std::string& path, int flags, unsigned mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int Close(int fd) {
    // Linux releases the descriptor even when close reports EINTR: never retry.
    if (::close(fd) != 0 && errno != EINTR) return errno;
    return 0;
}

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        std::size_t chunk = size;
        // Asked again on each pass, retries after EINTR included. `chunk` may come back smaller
        // than `size`, and the loop then writes the rest.
        if (const int injected = FileFaults::BeforeWrite(chunk)) return injected;
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;  // no progress on a regular file: treat as an error, not a loop
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

namespace {
template <typename Buffer>
int ReadAllInto(int fd, Buffer& out) {
    out.clear();
    struct stat st {};
    std::size_t capacity = 4096;
    // One byte more than the file's size leaves room for the read that returns 0: a 100-byte file
    // gets 101, is read for 100, and its end is found without growing. Size 0 keeps 4096, since
    // some special files report no size.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    std::size_t used = 0;
    out.resize(capacity);
    for (;;) {
        // Reading with no room left would return 0 and look like end of file.
        if (used == out.size()) out.resize(out.size() * 2);
        const ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            return error;
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    out.resize(used);
    return 0;
}
}  // namespace

int ReadAll(int fd, std::vector<std::uint8_t>& out) {
    return ReadAllInto(fd, out);
}
int ReadAll(int fd, std::string& out) {
    return ReadAllInto(fd, out);
}

int Sync(int fd) {
    if (const int injected = FileFaults::Check(FileOperation::Sync)) return injected;
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

int Rename(const std::string& from, const std::string& to, bool noReplace) {
    if (const int injected = FileFaults::Check(FileOperation::Rename)) return injected;
    if (noReplace) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        // EINVAL can also mean a folder moved into itself; the plain rename below then reports it
        // again.
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // The file system cannot refuse atomically: check, then rename.
        struct stat st {};
        // lstat, so that a dangling link at `to` counts as existing.
        if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform::posixio
