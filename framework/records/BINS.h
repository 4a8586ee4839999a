#pragma once
// Saves a record (any type with a Fields function) to a binary file and loads
// it back: its fields are encoded as CBOR. Files are read back by builds that
// declare the same fields. Logs each save and load; a failed encoding or
// decoding is logged and thrown again to the caller.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineData.h"
#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"

namespace BINS {

bool CreateFolder(const std::string& path);
bool FileExist(const std::string& filePath);

namespace detail {
// Records hold plain values: a reference field is written as null and read back empty.
struct NoRefs final : platform::RefEncoder, platform::RefResolver {
    nlohmann::json Encode(const platform::Object*) override { return nullptr; }
    void Resolve(const nlohmann::json&, const platform::RefTypeInfo&, platform::RefBase& out) override {
        out.Reset();
    }
};
std::vector<std::uint8_t> Encode(const std::function<void(platform::FieldVisitor&)>& visit);
void Decode(const std::vector<std::uint8_t>& bytes,
            const std::function<void(platform::FieldVisitor&)>& visit);
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

template <class T>
void SaveTo(T& obj, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Encode([&obj](platform::FieldVisitor& v) { obj.Fields(v); });
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Failed to serialize. Reason: ") + e.what());
        throw;
    }
    if (!WriteFile(path, bytes)) {
        platform::Log::Error("Failed to serialize. Reason: cannot write " + path);
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace detail

template <class T>
void Save(T& obj, const std::string& filePath) {
    platform::Log::Info("Save:" + filePath);
    detail::SaveTo(obj, filePath);
}

template <class T>
void Save(T& obj, const std::string& folder, const std::string& fileName) {
    const std::string path = folder + "/" + fileName;
    platform::Log::Info("Save:" + path);
    CreateFolder(folder);
    detail::SaveTo(obj, path);
}

template <class T>
std::optional<T> LoadFrom(const std::string& path) {
    auto bytes = platform::FileSystem::ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    T obj{};
    try {
        detail::Decode(*bytes, [&obj](platform::FieldVisitor& v) { obj.Fields(v); });
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Failed to deserialize. Reason: ") + e.what());
        throw;
    }
    return obj;
}

template <class T>
std::optional<T> Load(const std::string& filePath) {
    platform::Log::Info("Load:" + filePath);
    if (!FileExist(filePath)) {
        platform::Log::Info("Can't find file:" + filePath);
        return std::nullopt;
    }
    return LoadFrom<T>(filePath);
}

template <class T>
std::optional<T> Load(const std::string& folder, const std::string& fileName) {
    const std::string path = folder + "/" + fileName;
    platform::Log::Info("Load:" + path);
    if (!platform::FileSystem::DirectoryExists(folder) || !FileExist(path)) return std::nullopt;
    return LoadFrom<T>(path);
}

}  // namespace BINS
