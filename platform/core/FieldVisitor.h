#pragma once
// Serialized fields of engine types. Each component or asset type declares its
// fields once, in `void Fields(FieldVisitor& v)`, by calling v("name", field)
// for each; the engine-data loader, the writer, cloning and tests all walk it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Math.h"

namespace platform {

class FieldVisitor;
class SceneObject;
class Component;

// What a reference field may point at, and how to check a candidate.
enum class RefKind { SceneObject, Component, Asset };
struct RefTypeInfo {
    RefKind kind;
    bool (*accepts)(const Object*);
};

// The kind and type check of a reference field to T. Only T must be complete.
template <class T>
const RefTypeInfo& RefTypeOf() {
    static const RefTypeInfo info{std::is_base_of_v<SceneObject, T> ? RefKind::SceneObject
                                  : std::is_base_of_v<Component, T> ? RefKind::Component
                                                                    : RefKind::Asset,
                                  [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    return info;
}

// A value whose kind the data chooses: a static event argument.
struct DynamicValue {
    enum class Kind { None, Bool, Number, Text, Object };
    Kind kind = Kind::None;
    bool boolean = false;
    double number = 0;
    std::string text;
    Ref<Object> object;
};

class RecordAccess {
public:
    virtual void Visit(FieldVisitor& v) = 0;

protected:
    ~RecordAccess() = default;
};

class ListAccess {
public:
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    // Visits element i as a field with an empty name.
    virtual void VisitElement(std::size_t i, FieldVisitor& v) = 0;

protected:
    ~ListAccess() = default;
};

// Names of an enumeration's values for engine data, optional: specialize with
// `static constexpr std::array names{"A", "B"};` (value i has name i).
template <class E>
struct EnumNames {
    static constexpr std::array<const char*, 0> names{};
};
template <>
struct EnumNames<WrapMode> {
    static constexpr std::array names = kWrapModeNames;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, std::int32_t& v) = 0;
    virtual void Visit(const char* name, std::int64_t& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, double& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vector2& v) = 0;
    virtual void Visit(const char* name, Vector3& v) = 0;
    virtual void Visit(const char* name, Vector4& v) = 0;
    virtual void Visit(const char* name, Quaternion& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    // An enumeration as its integer value; `names` (may be empty) also allows texts.
    virtual void VisitEnum(const char* name, std::int64_t& v, const char* const* names,
                           std::size_t count) = 0;
    virtual void VisitRef(const char* name, RefBase& ref, const RefTypeInfo& type) = 0;
    virtual void VisitDynamic(const char* name, DynamicValue& v) = 0;
    virtual void VisitRecord(const char* name, RecordAccess& record) = 0;
    virtual void VisitList(const char* name, ListAccess& list) = 0;

    template <class T>
    void operator()(const char* name, T& value);
};

namespace detail {

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class T>
struct RecordOf final : RecordAccess {
    T& value;
    explicit RecordOf(T& v) : value(v) {}
    void Visit(FieldVisitor& v) override { value.Fields(v); }
};

template <class T>
struct ListOf final : ListAccess {
    std::vector<T>& list;
    explicit ListOf(std::vector<T>& l) : list(l) {}
    std::size_t Size() const override { return list.size(); }
    void Resize(std::size_t size) override { list.resize(size); }
    void VisitElement(std::size_t i, FieldVisitor& v) override;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if constexpr (std::is_same_v<T, std::vector<bool>>) {
        static_assert(!sizeof(T), "use std::vector<char> or a record for lists of flags");
    } else if constexpr (std::is_enum_v<T>) {
        std::int64_t raw = static_cast<std::int64_t>(value);
        const auto& names = EnumNames<T>::names;
        VisitEnum(name, raw, names.data(), names.size());
        value = static_cast<T>(raw);
    } else if constexpr (detail::IsRef<T>::value) {
        VisitRef(name, value, RefTypeOf<typename T::Target>());
    } else if constexpr (detail::HasFields<T>) {
        detail::RecordOf<T> record(value);
        VisitRecord(name, record);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListOf<typename T::value_type> list(value);
        VisitList(name, list);
    } else {
        Visit(name, value);
    }
}

template <class T>
void detail::ListOf<T>::VisitElement(std::size_t i, FieldVisitor& v) {
    v("", list[i]);
}

}  // namespace platform
