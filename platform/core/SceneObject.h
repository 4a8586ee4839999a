#pragma once
// A scene object: a named node of the hierarchy with its components. The scene
// it lives in (through the engine) owns it; it owns its components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/EngineData.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace platform {

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Scene Object");
    ~SceneObject() override;

    const std::string& name() const override { return m_name; }
    void set_name(std::string name) override { m_name = std::move(name); }

    Transform* transform() const { return m_transform; }

    bool activeFlag() const { return m_activeFlag; }
    // Active itself and all its parents, and part of a live scene (a template is never).
    bool activeInTree() const;
    // Activation and deactivation run the enable/disable callbacks of the subtree at once.
    void SetActive(bool active);

    int layer() const { return m_layer; }
    void set_layer(int layer) { m_layer = layer; }
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Scene scene() const;
    // True for objects of a loaded template: they are data, never live.
    bool isTemplate() const { return m_isTemplate; }

    // Adds a component. On a live active object its creation callback (and
    // enable callback, when enabled) runs before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            // An object has one transform: a subclass (a RectTransform made
            // from code) replaces it, keeping the pose, parent and children.
            ReplaceTransform(std::move(component));
            return raw;
        } else {
            if constexpr (std::is_base_of_v<Behaviour, T>) raw->template BindCallbacksOf<T>();
            Attach(std::move(component));
            return raw;
        }
    }
    // Adds a component made elsewhere (the registry's factories).
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parentObject())
            if (includeInactive || o->activeInTree() || o->isTemplate())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // Depth-first, this object first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(includeInactive, [&out](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    SceneObject* parentObject() const;

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    friend class Component;
    friend BuiltObjects BuildObjects(const nlohmann::json&, const std::string&, ComponentRegistry&,
                                     Resources&, bool);

    Component* Attach(std::unique_ptr<Component> component);
    template <class F>
    void CollectInChildren(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInTree() && !isTemplate()) return;
        for (auto& c : m_components)
            if (!c->IsDestroyed()) f(c.get());
        for (Transform* child : m_transform->children())
            child->gameObject()->CollectInChildren(includeInactive, f);
    }
    // Replaces the transform by one of a subclass (a RectTransform), keeping the pose.
    void ReplaceTransform(std::unique_ptr<Transform> replacement);

    std::string m_name;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_sceneHandle = 0;
    bool m_activeFlag = true;
    bool m_isTemplate = false;
    bool m_live = false;            // built and handed to the engine's lifecycle
    bool m_destroyPending = false;  // Destroy called; carried out at the end of the frame
    bool m_activeCache = false;     // activeInTree as of the last lifecycle pass
    bool m_destroying = false;      // its destruction is being carried out
};

}  // namespace platform
