#pragma once
// Resources read by path from the assets folder: templates (object trees that
// are cloned, never live) and data assets. A path is relative to
// "resources/", has no extension, and may not be absolute or contain "..".
// Loaded resources are cached for the engine's life. Main thread only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/SceneObject.h"

namespace platform {

class ComponentRegistry;

class Resources {
public:
    Resources(std::filesystem::path assetsFolder, ComponentRegistry& registry);
    ~Resources();

    // True for a relative path without "..", a drive or a leading slash.
    static bool IsSafePath(std::string_view path);

    // The template root or asset at `path`; nullptr (and `error`, when given) if
    // missing or bad. Logs nothing.
    Object* LoadAny(const std::string& path, std::string* error = nullptr);

    // Typed load, logged on failure: a SceneObject or a component type loads a
    // template (and takes its root's component); an Asset type loads an asset.
    template <class T>
    T* Load(const std::string& path);
    // Every resource of type T under `folder` (recursively), in path order.
    template <class T>
    std::vector<T*> LoadAll(const std::string& folder);

    // The raw JSON text of a resource file, for modules with formats of their own.
    std::optional<std::string> ReadText(const std::string& path, std::string* error = nullptr) const;
    // Resource paths below a folder, sorted.
    std::vector<std::string> ListPaths(const std::string& folder) const;

    std::filesystem::path ScenePath(const std::string& sceneName) const;
    const std::filesystem::path& assetsFolder() const { return m_root; }

    // Drops every cached resource (their objects are destroyed).
    void UnloadAll();

private:
    Object* LoadUncached(const std::string& path, std::string* error);
    void LogFailure(const std::string& path, const std::string& error) const;

    std::filesystem::path m_root;
    ComponentRegistry& m_registry;
    std::unordered_map<std::string, Object*> m_cache;
    std::vector<std::unique_ptr<SceneObject>> m_templateObjects;
    std::vector<std::unique_ptr<Asset>> m_assets;
    std::unordered_set<std::string> m_loading;  // guards reference cycles between files
};

template <class T>
T* Resources::Load(const std::string& path) {
    std::string error;
    Object* o = LoadAny(path, &error);
    if (!o) {
        LogFailure(path, error);
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        auto* root = dynamic_cast<SceneObject*>(o);
        return root ? root->GetComponent<T>() : nullptr;
    } else {
        return dynamic_cast<T*>(o);
    }
}

template <class T>
std::vector<T*> Resources::LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (const std::string& path : ListPaths(folder)) {
        Object* o = LoadAny(path, nullptr);
        if (!o) continue;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* root = dynamic_cast<SceneObject*>(o))
                if (T* t = root->GetComponent<T>()) out.push_back(t);
        } else if (T* t = dynamic_cast<T*>(o)) {
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace platform
