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
    // The lookups above, done by the object; `test` tells whether a component is a T.
    using Test = bool (*)(const Component*);
    enum class Where { Self, Parents, Children };
    template <class T>
    static bool Is(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    Component* FindOnOwner(Test test, Where where, bool includeInactive) const;
    std::vector<Component*> CollectOnOwner(Test test, Where where, bool includeInactive) const;

    SceneObject* m_owner = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return dynamic_cast<T*>(FindOnOwner(&Is<T>, Where::Self, true));
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : CollectOnOwner(&Is<T>, Where::Self, true)) out.push_back(dynamic_cast<T*>(c));
    return out;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return dynamic_cast<T*>(FindOnOwner(&Is<T>, Where::Parents, includeInactive));
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return dynamic_cast<T*>(FindOnOwner(&Is<T>, Where::Children, includeInactive));
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : CollectOnOwner(&Is<T>, Where::Children, includeInactive))
        out.push_back(dynamic_cast<T*>(c));
    return out;
}

}  // namespace platform
