/*
 * Looks up registered types by their engine-data name or C++ type through two maps: m_byName owns
 * the entries and m_byType points at the same ones. Register fills both; Find answers nullptr for
 * an unknown type, while EntryOf throws, as the editing calls need an entry.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

TypeEntry& ComponentRegistry::EntryOf(std::type_index type) {
    auto it = m_byType.find(type);
    if (it == m_byType.end()) throw std::logic_error("type used before it was registered");
    return *it->second;
}

const TypeEntry* ComponentRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeEntry* ComponentRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const CallableMethod* ComponentRegistry::FindMethod(const TypeEntry& entry, const std::string& method) const {
    // The nearest entry wins, so a type's own method hides one of the same name in its bases.
    for (const TypeEntry* e = &entry; e; e = e->base) {
        auto it = e->methods.find(method);
        if (it != e->methods.end()) return &it->second;
    }
    return nullptr;
}

std::string_view ComponentRegistry::NameOf(const Object& object) const {
    const TypeEntry* e = Find(std::type_index(typeid(object)));
    return e ? std::string_view(e->name) : std::string_view{};
}

// False tells the caller that this module's types were already registered.
bool ComponentRegistry::MarkModuleRegistered(const std::string& module) {
    if (std::find(m_modules.begin(), m_modules.end(), module) != m_modules.end()) return false;
    m_modules.push_back(module);
    return true;
}

}  // namespace platform
