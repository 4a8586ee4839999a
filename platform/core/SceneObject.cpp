/*
 * Builds a scene object around its transform, attaches components, and answers the questions
 * components ask through their owner: name, tag, siblings, relatives. Parent links live in the
 * transforms, so walks up the tree go from object to transform and back. Activation and enabling
 * record their flag first and tell the current engine only once the object is live. Routines go to
 * the engine's scheduler with the behaviour as owner.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

// The transform goes in first and stays at the front of the component list, the slot
// ReplaceTransform overwrites.
SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->m_owner = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

SceneObject::~SceneObject() {
    // Whichever of parent and child goes first, the other is left without a dangling link.
    if (m_transform) {
        m_transform->DetachFromParent();
        // Children belong to their own objects, so only their links back are cut here; they are
        // not destroyed.
        for (Transform* child : m_transform->m_children) {
            child->m_parent = nullptr;
            child->MarkChanged();  // now a root
        }
        m_transform->m_children.clear();
    }
}

// The live and template checks apply to this object alone, the flag to every ancestor too: a set
// flag under a parent whose flag is clear gives false.
bool SceneObject::activeInTree() const {
    if (!m_live || m_isTemplate) return false;
    for (const SceneObject* o = this; o; o = o->parentObject())
        if (!o->m_activeFlag) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again must not notify the engine twice.
    if (m_activeFlag == active) return;
    m_activeFlag = active;
    if (m_live)
        if (Engine* e = Engine::Current()) e->OnActiveChanged(this);
}

SceneObject* SceneObject::parentObject() const {
    Transform* p = m_transform ? m_transform->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

Scene SceneObject::scene() const {
    Engine* e = Engine::Current();
    if (!e || m_sceneHandle == 0) return {};
    return e->FindScene(m_sceneHandle);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the engine hears of the component, since its callbacks may use it.
    // The raw pointer stays good even if they attach more, because the list holds pointers.
    raw->m_owner = this;
    m_components.push_back(std::move(component));
    if (m_live)
        if (Engine* e = Engine::Current()) e->OnComponentAdded(raw);
    return raw;
}

// Moves the pose and every tree link to the replacement while the old transform still exists; the
// final assignment destroys it, so pointers to it must not be kept.
void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = m_transform;
    replacement->m_owner = this;
    replacement->m_localPosition = old->m_localPosition;
    replacement->m_localRotation = old->m_localRotation;
    replacement->m_localScale = old->m_localScale;
    // One past the old stamp, so the swap counts as a change against a remembered stamp.
    replacement->m_changeStamp = old->m_changeStamp + 1;
    replacement->m_children = std::move(old->m_children);
    for (Transform* c : replacement->m_children) c->m_parent = replacement.get();
    old->m_children.clear();
    Transform* parent = old->m_parent;
    if (parent) {
        // Overwrites the parent's entry in place, which keeps the sibling order.
        for (auto& c : parent->m_children)
            if (c == old) c = replacement.get();
        replacement->m_parent = parent;
        old->m_parent = nullptr;
    }
    m_transform = replacement.get();
    m_components.front() = std::move(replacement);
}

const std::string& Component::name() const {
    return m_owner ? m_owner->name() : Object::name();
}

void Component::set_name(std::string name) {
    if (m_owner) m_owner->set_name(std::move(name));
}

Component* Component::FindOnOwner(Test test, Where where, bool includeInactive) const {
    std::vector<Component*> all = CollectOnOwner(test, where, includeInactive);
    return all.empty() ? nullptr : all.front();
}

// Self ignores includeInactive. Parents stops at the nearest object with a match, so the result
// never mixes two ancestors. Children is depth-first from the owner.
std::vector<Component*> Component::CollectOnOwner(Test test, Where where, bool includeInactive) const {
    std::vector<Component*> out;
    if (!m_owner) return out;
    auto take = [&](const SceneObject* o) {
        for (auto& c : o->components())
            if (!c->IsDestroyed() && test(c.get())) out.push_back(c.get());
    };
    switch (where) {
        case Where::Self:
            take(m_owner);
            break;
        case Where::Parents:
            // Templates are never active, so they are let through by name; otherwise searches
            // inside one would find nothing.
            for (const SceneObject* o = m_owner; o; o = o->parentObject())
                if (includeInactive || o->activeInTree() || o->isTemplate()) {
                    take(o);
                    if (!out.empty()) break;
                }
            break;
        case Where::Children:
            m_owner->CollectInChildren(includeInactive, [&](Component* c) {
                if (test(c)) out.push_back(c);
            });
            break;
    }
    return out;
}

Transform* Component::transform() const {
    return m_owner ? m_owner->transform() : nullptr;
}

std::string_view Component::TypeName() const {
    Engine* e = Engine::Current();
    return e ? e->registry().NameOf(*this) : std::string_view{};
}

const std::string& Component::tag() const {
    // The result is a reference, so the ownerless case needs a string that outlives the call.
    static const std::string none;
    return m_owner ? m_owner->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const {
    return m_owner && m_owner->CompareTag(tag);
}

void Behaviour::set_enabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SceneObject* owner = gameObject();
    if (owner && owner->m_live)
        if (Engine* e = Engine::Current()) e->OnBehaviourEnabledChanged(this);
}

// Gives an empty handle when refused. Otherwise the routine has already run to its first wait, or
// its end, when this returns.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
    Engine* e = Engine::Current();
    SceneObject* owner = gameObject();
    if (!e || !owner || !owner->activeInTree() || IsDestroyed()) {
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive", this);
        return {};
    }
    return e->routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

// Matches on this behaviour, so routines of other behaviours on the same object keep running.
void Behaviour::StopAllRoutines() {
    if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

}  // namespace platform
