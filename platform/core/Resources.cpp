/*
 * Loads JSON files from the resources folder as templates or data assets and keeps one instance
 * per path. LoadAny looks in the cache, marks the path as being loaded and passes it to
 * LoadUncached. Reading an asset's fields can call LoadAny again through the resolver, so loads
 * nest, and the set of marked paths stops a cycle. Two vectors own the loaded objects, while the
 * cache holds raw pointers that are valid until UnloadAll.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineData.h"
#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;
using json = nlohmann::json;

Resources::Resources(fs::path assetsFolder, ComponentRegistry& registry)
    : m_root(std::move(assetsFolder)), m_registry(registry) {}

Resources::~Resources() {
    UnloadAll();
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A colon in second place marks a drive, as in "C:".
    if (path.size() >= 2 && path[1] == ':') return false;
    std::size_t start = 0;
    // Compares whole parts between separators of either kind, so "a/../b" is refused but "a..b"
    // passes. After the last part, start is one past the size and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::ReadText(const std::string& path, std::string* error) const {
    if (!IsSafePath(path)) {
        if (error) *error = "refused resource path \"" + path + "\"";
        return std::nullopt;
    }
    fs::path file = m_root / "resources" / (path + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "resource not found: \"" + path + "\"";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Resources::ListPaths(const std::string& folder) const {
    std::vector<std::string> out;
    // An empty folder means the whole resources tree, so it must skip the path check, which
    // refuses an empty string.
    if (!folder.empty() && !IsSafePath(folder)) return out;
    fs::path base = m_root / "resources";
    fs::path dir = folder.empty() ? base : base / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // An error while advancing ends the walk, and the paths found so far are returned.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        // "resources/ui/menu.json" becomes "ui/menu", the form LoadAny takes, with forward slashes
        // on every platform.
        std::string p = rel.replace_extension().generic_string();
        out.push_back(p);
    }
    // The directory walk has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

fs::path Resources::ScenePath(const std::string& sceneName) const {
    return m_root / "scenes" / (sceneName + ".json");
}

Object* Resources::LoadAny(const std::string& path, std::string* error) {
    if (auto it = m_cache.find(path); it != m_cache.end()) return it->second;
    // If A refers to B and B back to A, the second request for A ends here instead of recursing
    // without end.
    if (m_loading.count(path)) {
        if (error) *error = "resource \"" + path + "\" refers to itself";
        return nullptr;
    }
    m_loading.insert(path);
    Object* o = nullptr;
    try {
        o = LoadUncached(path, error);
    } catch (const EngineDataError& e) {
        if (error) *error = e.what();
        o = nullptr;
    }
    // Also done after a data error, so that a later call can try the path again.
    m_loading.erase(path);
    // Failures are not cached: the next call reads the file anew.
    if (o) m_cache[path] = o;
    return o;
}

namespace {

// References inside an asset file: only resources by path.
class AssetRefResolver final : public RefResolver {
public:
    explicit AssetRefResolver(Resources& r) : m_resources(r) {}
    // Loads the named resource, through the cache, and points the reference at it. Any problem is
    // thrown as an EngineDataError, which makes the asset being read fail as well.
    void Resolve(const json& value, const RefTypeInfo& type, RefBase& out) override {
        auto a = value.find("asset");
        if (a == value.end() || !a->is_string())
            throw EngineDataError("an asset can refer only to resources by path ({\"asset\": path})");
        std::string error;
        Object* o = m_resources.LoadAny(a->get<std::string>(), &error);
        if (!o) throw EngineDataError(error);
        Object* target = o;
        // A component is looked for when the field's type asks for one or the value names one.
        // Only the root's own components are searched, and the first with the wanted name, if
        // given, and an accepted type wins.
        if (type.kind == RefKind::Component || value.contains("component")) {
            // Null for a data asset, which has no components, so the search then ends in the error
            // below.
            auto* root = dynamic_cast<SceneObject*>(o);
            target = nullptr;
            std::string wanted = value.contains("component") ? value["component"].get<std::string>() : "";
            if (root)
                for (auto& c : root->components())
                    if ((wanted.empty() || c->TypeName() == wanted) && type.accepts(c.get())) {
                        target = c.get();
                        break;
                    }
            if (!target) throw EngineDataError("resource has no such component");
        }
        if (!type.accepts(target)) throw EngineDataError("reference of the wrong type");
        out.SetObject(target);
    }

private:
    Resources& m_resources;
};

}  // namespace

Object* Resources::LoadUncached(const std::string& path, std::string* error) {
    auto text = ReadText(path, error);
    if (!text) return nullptr;
    const std::string label = "resources/" + path + ".json";
    json doc = ParseEngineData(*text, label);
    if (doc.is_object() && doc.contains("objects")) {
        BuiltObjects built = BuildObjects(doc, label, m_registry, *this, true);
        // Checked before the objects are moved out, so a refused template leaves nothing behind in
        // this class.
        if (built.roots.size() != 1)
            throw EngineDataError(label + ": a template needs exactly one root object");
        // Stays valid after the moves below, which transfer ownership without moving the object
        // itself.
        SceneObject* root = built.roots.front();
        for (auto& o : built.objects) m_templateObjects.push_back(std::move(o));
        return root;
    }
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        throw EngineDataError(label + ": a resource needs \"objects\" or \"type\"");
    // Refuses other keys, so that a misspelt one is reported rather than ignored.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            throw EngineDataError(label + ": unknown key \"" + it.key() + "\"");
    std::string type = doc["type"].get<std::string>();
    const TypeEntry* entry = m_registry.Find(type);
    if (!entry || entry->isComponent || !entry->create)
        throw EngineDataError(label + ": unknown asset type \"" + type + "\"");
    std::unique_ptr<Object> made = entry->create();
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) throw EngineDataError(label + ": \"" + type + "\" is not an asset type");
    // Ownership passes to the typed pointer only after the cast has succeeded; until then the
    // first pointer destroys an object of the wrong type.
    made.release();
    std::unique_ptr<Asset> owned(asset);
    owned->m_path = path;
    // The name is the last part of the path: "ui/menu" gives "menu".
    std::size_t slash = path.find_last_of('/');
    owned->set_name(slash == std::string::npos ? path : path.substr(slash + 1));
    if (doc.contains("fields")) {
        AssetRefResolver resolver(*this);
        // Puts this file's label before the message, so an error in a referenced resource also
        // shows which file led to it.
        try {
            ReadFields(
                doc["fields"], [a = owned.get()](FieldVisitor& v) { a->Fields(v); }, resolver);
        } catch (const EngineDataError& e) {
            throw EngineDataError(label + ": " + e.what());
        }
    }
    // Path, name and fields are already set here. The asset is stored only afterwards, so an
    // exception destroys it.
    owned->OnLoaded();
    Asset* raw = owned.get();
    m_assets.push_back(std::move(owned));
    return raw;
}

void Resources::LogFailure(const std::string& path, const std::string& error) const {
    Log::Error(error.empty() ? "resource not found: \"" + path + "\"" : error);
}

void Resources::UnloadAll() {
    // Cleared first, since it points at objects that the next two steps destroy.
    m_cache.clear();
    m_assets.clear();
    // Children before parents is not needed: the template objects own no one.
    m_templateObjects.clear();
}

}  // namespace platform
