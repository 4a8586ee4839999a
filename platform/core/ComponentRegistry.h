#pragma once
// Component and asset types known to engine data, by name, with the methods
// that editor-set events may call. Each module registers its types explicitly
// (one Register... call per module), never through static initialisers.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"

namespace platform {

class Component;
class Asset;

// A method an editor-set event may call: receives the target and the
// listener's static argument.
using CallableMethod = std::function<void(Object& target, const DynamicValue& argument)>;

struct TypeEntry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    bool isComponent = false;
    std::unordered_map<std::string, CallableMethod> methods;
    const TypeEntry* base = nullptr;  // methods are inherited from the base entry
};

class ComponentRegistry {
public:
    // Registers a component or asset type under its engine-data name. Registering
    // the same type again is a no-op.
    template <class T>
    TypeEntry& Register(std::string name);
    // Declares T's registered base, whose callable methods T inherits.
    template <class T, class Base>
    void SetBase();

    // Adds a method to a registered type. Supported: void(), void(bool),
    // void(int), void(float), void(const std::string&), void(Object*).
    template <class T>
    void Method(const std::string& name, void (T::*fn)());
    template <class T>
    void Method(const std::string& name, void (T::*fn)(bool));
    template <class T>
    void Method(const std::string& name, void (T::*fn)(int));
    template <class T>
    void Method(const std::string& name, void (T::*fn)(float));
    template <class T>
    void Method(const std::string& name, void (T::*fn)(const std::string&));
    template <class T>
    void Method(const std::string& name, void (T::*fn)(std::string));
    template <class T>
    void Method(const std::string& name, std::function<void(T&, const DynamicValue&)> fn);

    const TypeEntry* Find(std::string_view name) const;
    const TypeEntry* Find(std::type_index type) const;
    // The method of an entry or of its bases; nullptr when absent.
    const CallableMethod* FindMethod(const TypeEntry& entry, const std::string& method) const;
    std::string_view NameOf(const Object& object) const;

    // Once-per-process guard for modules' registration functions.
    bool MarkModuleRegistered(const std::string& module);

private:
    TypeEntry& EntryOf(std::type_index type);
    std::unordered_map<std::string, std::unique_ptr<TypeEntry>> m_byName;
    std::unordered_map<std::type_index, TypeEntry*> m_byType;
    std::vector<std::string> m_modules;
};

template <class T>
TypeEntry& ComponentRegistry::Register(std::string name) {
    auto found = m_byType.find(typeid(T));
    if (found != m_byType.end()) return *found->second;
    auto entry = std::make_unique<TypeEntry>();
    entry->name = name;
    entry->type = typeid(T);
    entry->isComponent = std::is_base_of_v<Component, T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        entry->create = [] {
            auto made = std::make_unique<T>();
            if constexpr (std::is_base_of_v<Behaviour, T>) made->template BindCallbacksOf<T>();
            return std::unique_ptr<Object>(std::move(made));
        };
    TypeEntry& ref = *entry;
    m_byType[typeid(T)] = entry.get();
    m_byName[name] = std::move(entry);
    return ref;
}

template <class T, class Base>
void ComponentRegistry::SetBase() {
    EntryOf(typeid(T)).base = &EntryOf(typeid(Base));
}

template <class T>
void ComponentRegistry::Method(const std::string& name, std::function<void(T&, const DynamicValue&)> fn) {
    EntryOf(typeid(T)).methods[name] = [fn = std::move(fn)](Object& target, const DynamicValue& arg) {
        fn(static_cast<T&>(target), arg);
    };
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)()) {
    Method<T>(name,
              std::function<void(T&, const DynamicValue&)>([fn](T& t, const DynamicValue&) { (t.*fn)(); }));
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)(bool)) {
    Method<T>(name, std::function<void(T&, const DynamicValue&)>(
                        [fn](T& t, const DynamicValue& a) { (t.*fn)(a.boolean); }));
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)(int)) {
    Method<T>(name, std::function<void(T&, const DynamicValue&)>(
                        [fn](T& t, const DynamicValue& a) { (t.*fn)(static_cast<int>(a.number)); }));
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)(float)) {
    Method<T>(name, std::function<void(T&, const DynamicValue&)>(
                        [fn](T& t, const DynamicValue& a) { (t.*fn)(static_cast<float>(a.number)); }));
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)(const std::string&)) {
    Method<T>(name, std::function<void(T&, const DynamicValue&)>(
                        [fn](T& t, const DynamicValue& a) { (t.*fn)(a.text); }));
}
template <class T>
void ComponentRegistry::Method(const std::string& name, void (T::*fn)(std::string)) {
    Method<T>(name, std::function<void(T&, const DynamicValue&)>(
                        [fn](T& t, const DynamicValue& a) { (t.*fn)(a.text); }));
}

}  // namespace platform
