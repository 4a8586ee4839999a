/*
 * Converts records to CBOR bytes and back, and wraps the file system calls that the header's save
 * and load templates use. Both directions walk the record through the caller's visit function, so
 * a single field list serves saving and loading.
 */
#include "framework/records/BINS.h"

#include "platform/io/AtomicFile.h"

namespace BINS {

bool CreateFolder(const std::string& path) {
    // A folder that already exists counts as success and is not logged.
    if (platform::FileSystem::DirectoryExists(path)) return true;
    if (!platform::FileSystem::CreateDirectories(path)) return false;
    platform::Log::Info("Folder created:" + path);
    return true;
}

bool FileExist(const std::string& filePath) {
    return platform::FileSystem::FileExists(filePath);
}

namespace detail {

std::vector<std::uint8_t> Encode(const std::function<void(platform::FieldVisitor&)>& visit) {
    NoRefs refs;
    return nlohmann::json::to_cbor(platform::WriteFields(visit, refs));
}

void Decode(const std::vector<std::uint8_t>& bytes,
            const std::function<void(platform::FieldVisitor&)>& visit) {
    // The flags reject trailing bytes and turn parser exceptions off, so malformed input comes
    // back as a discarded value and is reported by the throw below.
    nlohmann::json fields = nlohmann::json::from_cbor(bytes, true, false);
    if (fields.is_discarded()) throw std::runtime_error("not a saved record");
    NoRefs refs;
    platform::ReadFields(fields, visit, refs);
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return platform::AtomicReplace(path, bytes, {});
}

}  // namespace detail
}  // namespace BINS
