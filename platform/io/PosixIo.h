#pragma once
// Small POSIX helpers shared by the file code: whole writes and reads that
// survive short transfers and EINTR, sync and rename through the fault seam,
// and error texts. Internal to platform/io; no exceptions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::posixio {

// "<what> '<path>': <strerror(error)>"
std::string ErrorText(const char* what, const std::string& path, int error);

// Opens with O_CLOEXEC, retrying on EINTR. Returns the descriptor or -1 (errno set).
int Open(const std::string& path, int flags, unsigned mode = 0666);
// Closes; returns 0 or an errno. A failed close of a written file may mean lost data.
int Close(int fd);
// Writes every byte. Returns 0 or an errno.
int WriteAll(int fd, const std::uint8_t* data, std::size_t size);
// Reads to end of file. Returns 0 or an errno.
int ReadAll(int fd, std::vector<std::uint8_t>& out);
int ReadAll(int fd, std::string& out);
// fsync through the fault seam. Returns 0 or an errno.
int Sync(int fd);
// rename(2) through the fault seam; with noReplace, fails with EEXIST when
// `to` exists. Returns 0 or an errno.
int Rename(const std::string& from, const std::string& to, bool noReplace = false);

}  // namespace platform::posixio
