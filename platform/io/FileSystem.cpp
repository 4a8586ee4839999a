/*
 * Turns file system calls into plain results with an optional error text. Ok clears that text on
 * success and Fail fills it on failure, so a string reused between calls holds no stale message.
 * Reads and writes funnel into ReadWhole and WriteWhole, which own their descriptor from open to
 * close, and moves go through posixio::Rename. Creating, deleting and listing folders use the
 * std::filesystem overloads with an error_code, since the others throw.
 */
#include "platform/io/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/io/FileFaults.h"
#include "platform/io/PosixIo.h"

namespace platform::FileSystem {
namespace {

// Returns false so that a bool function can report and leave in one statement; the other callers
// ignore the result.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool Fail(std::string* error, const char* what, const Path& path, int code) {
    return Fail(error, posixio::ErrorText(what, path.string(), code));
}

void Ok(std::string* error) {
    if (error) error->clear();
}

// 0 with `st` filled, or the errno of stat.
int StatOf(const Path& path, struct stat& st) {
    // stat follows symbolic links, so a dangling link gives ENOENT.
    return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
}

template <typename Buffer>
std::optional<Buffer> ReadWhole(const Path& path, std::string* error) {
    // Asked before the open, so an injected failure has no descriptor to close.
    if (const int injected = FileFaults::BeforeRead(path.string())) {
        Fail(error, "Could not read", path, injected);
        return std::nullopt;
    }
    const int fd = posixio::Open(path.string(), O_RDONLY);
    if (fd < 0) {
        Fail(error, "Could not open", path, errno);
        return std::nullopt;
    }
    Buffer out;
    const int readError = posixio::ReadAll(fd, out);
    // Closed before the result is looked at, so a failed read leaks nothing. A close error cannot
    // affect bytes already read and is ignored.
    posixio::Close(fd);
    if (readError != 0) {
        Fail(error, "Could not read", path, readError);
        return std::nullopt;
    }
    Ok(error);
    return out;
}

bool WriteWhole(const Path& path, const std::uint8_t* data, std::size_t size, std::string* error) {
    // O_TRUNC empties an existing file at once, so a later write failure has already lost the old
    // contents. With size 0 the file is still created, and `data` may be null because WriteAll
    // then never touches it.
    const int fd = posixio::Open(path.string(), O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return Fail(error, "Could not create", path, errno);
    const int writeError = posixio::WriteAll(fd, data, size);
    const int closeError = posixio::Close(fd);
    if (writeError != 0) return Fail(error, "Could not write", path, writeError);
    if (closeError != 0) return Fail(error, "Could not close", path, closeError);
    Ok(error);
    return true;
}

}  // namespace

bool FileExists(const Path& path) {
    struct stat st {};
    return StatOf(path, st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const Path& path) {
    struct stat st {};
    return StatOf(path, st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const Path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The outcome decides, not `ec`: a folder made by another process in the meantime still
    // counts. ENOTDIR is reported when no error came back yet no folder is there.
    if (DirectoryExists(path)) {
        Ok(error);
        return true;
    }
    return Fail(error, "Could not create the folder", path, ec ? ec.value() : ENOTDIR);
}

bool DeleteDirectory(const Path& path, std::string* error) {
    struct stat st {};
    // lstat does not follow links, so a link to a folder is refused with ENOTDIR and its target
    // stays untouched.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            Ok(error);
            return true;
        }
        return Fail(error, "Could not delete the folder", path, errno);
    }
    if (!S_ISDIR(st.st_mode)) return Fail(error, "Could not delete the folder", path, ENOTDIR);
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) return Fail(error, "Could not delete the folder", path, ec.value());
    Ok(error);
    return true;
}

bool DeleteFile(const Path& path, std::string* error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        Ok(error);
        return true;
    }
    return Fail(error, "Could not delete", path, errno);
}

bool MoveFile(const Path& from, const Path& to, bool overwrite, std::string* error) {
    struct stat st {};
    if (const int code = StatOf(from, st)) return Fail(error, "Could not move", from, code);
    // The rename below would move a folder as well, so the kind is tested here.
    if (S_ISDIR(st.st_mode)) return Fail(error, "Could not move", from, EISDIR);
    if (const int code = posixio::Rename(from.string(), to.string(), !overwrite))
        return Fail(
            error, posixio::ErrorText("Could not move", from.string(), code) + " (to '" + to.string() + "')");
    Ok(error);
    return true;
}

bool MoveDirectory(const Path& from, const Path& to, std::string* error) {
    struct stat st {};
    if (const int code = StatOf(from, st)) return Fail(error, "Could not move the folder", from, code);
    if (!S_ISDIR(st.st_mode)) return Fail(error, "Could not move the folder", from, ENOTDIR);
    // noReplace is needed because plain rename(2) silently replaces an empty folder at `to`.
    if (const int code = posixio::Rename(from.string(), to.string(), true))
        return Fail(error, posixio::ErrorText("Could not move the folder", from.string(), code) + " (to '" +
                               to.string() + "')");
    Ok(error);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadAllBytes(const Path& path, std::string* error) {
    return ReadWhole<std::vector<std::uint8_t>>(path, error);
}

std::optional<std::string> ReadAllText(const Path& path, std::string* error) {
    return ReadWhole<std::string>(path, error);
}

bool WriteAllBytes(const Path& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteWhole(path, bytes.data(), bytes.size(), error);
}

bool WriteAllText(const Path& path, std::string_view text, std::string* error) {
    return WriteWhole(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error);
}

std::vector<std::string> ListFiles(const Path& folder, std::string* error) {
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        Fail(error, "Could not list the folder", folder, ec.value());
        return files;
    }
    // A failed increment turns `it` into the end iterator, so the loop stops and `ec` is tested
    // after it.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        // An entry whose type cannot be read is skipped, and its error stays out of `ec`.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    if (ec) {
        Fail(error, "Could not list the folder", folder, ec.value());
        files.clear();
        return files;
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    Ok(error);
    return files;
}

}  // namespace platform::FileSystem
