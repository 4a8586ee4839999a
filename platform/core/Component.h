#pragma once
// A component belongs to one scene object, which owns it.

#include <string_view>
#include <vector>

#include "platform/core/FieldVisitor.h"
#include "platform/core/Object.h"

namespace platform {

class SceneObject;
class Transform;

class Component : public Object {
public:
    SceneObject* gameObject() const { return m_owner; }
    // The object's name; renaming a component renames its object.
    const std::string& name() const override;
    void set_name(std::string name) override;
    Transform* transform() const;

    // The registered type name ("Image", "Window"), or "" when not registered.
    std::string_view TypeName() const;

    // Serialized fields of this type; see FieldVisitor. Override and call the
    // base's Fields first when a base has fields of its own.
    virtual void Fields(FieldVisitor&) {}

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* m_owner = nullptr;
};

template <class T>
const RefTypeInfo& RefTypeOf() {
    static const RefTypeInfo info{
        std::is_base_of_v<SceneObject, T>  ? RefKind::SceneObject
        : std::is_base_of_v<Component, T> ? RefKind::Component
                                           : RefKind::Asset,
        [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    return info;
}

}  // namespace platform
