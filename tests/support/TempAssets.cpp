/*
 * Makes uniquely named folders under the system's temp folder and deletes them, contents included,
 * when their owner is destroyed. Scene, Resource and File only work out a path below the root;
 * WriteText does the writing for all three.
 */
#include "tests/support/TempAssets.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testsupport {
namespace fs = std::filesystem;

static fs::path MakeUnique(const std::string& prefix) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // create_directories returns false for a folder that already exists as well as on an error, so
    // an existing folder is never adopted. Each retry takes a new counter value and random number.
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p =
            fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        std::error_code ec;
        if (fs::create_directories(p, ec)) return p;
    }
    throw std::runtime_error("cannot create a temp folder");
}

static void WriteText(const fs::path& file, const std::string& content) {
    // Lets names contain subfolders: Resource("ui/menu", ...) creates resources/ui before writing
    // menu.json.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

TempAssets::TempAssets() : m_root(MakeUnique("morvane-assets-")) {
    fs::create_directories(m_root / "scenes");
    fs::create_directories(m_root / "resources");
}

TempAssets::~TempAssets() {
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

void TempAssets::Scene(const std::string& name, const std::string& json) const {
    WriteText(m_root / "scenes" / (name + ".json"), json);
}

void TempAssets::Resource(const std::string& path, const std::string& json) const {
    WriteText(m_root / "resources" / (path + ".json"), json);
}

void TempAssets::File(const std::string& relative, const std::string& content) const {
    WriteText(m_root / relative, content);
}

TempFolder::TempFolder() : m_path(MakeUnique("morvane-tmp-")) {}

TempFolder::~TempFolder() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

}  // namespace testsupport
