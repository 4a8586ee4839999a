#pragma once
// A throw-away assets folder for tests: write scenes and resources as JSON
// text, point EngineOptions::assetsFolder at it. Removed when destroyed.

#include <filesystem>
#include <string>

namespace testsupport {

class TempAssets {
public:
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // Writes assets/scenes/NAME.json.
    void Scene(const std::string& name, const std::string& json) const;
    // Writes assets/resources/PATH.json.
    void Resource(const std::string& path, const std::string& json) const;
    // Writes any file below the root.
    void File(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path m_root;
};

// A fresh empty folder under the system's temp folder, removed when destroyed.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace testsupport
