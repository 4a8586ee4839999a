#pragma once
// A pool of instances of one model: a scene object (Pool<>, the scene-object
// pool) or a component of type TComp (Pool<TComp>, whose element's scene
// object is what is activated, placed and destroyed).
//
// Free elements wait in a first-in first-out list (the one freed longest ago
// is reused first); elements handed out sit in a second list. An index maps
// each element (by its never-reused object handle) to its list node; the node
// moves between the lists by splicing, so recycling an element allocates
// nothing. Elements are held weakly: one destroyed behind the pool's back is
// dropped when the pool meets it.
//
// Made only by the PoolManager, which owns it: a pool lives until its manager
// (and with it the scene the manager lives in) goes, or until the scene-load
// sweep drops it because its model was destroyed. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "framework/pool/ActionDelayData.h"
#include "framework/pool/IPoolMaintainable.h"
#include "framework/pool/PoolId.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Morvane::PoolSystem {

class PoolManager;

namespace detail {
// The manager's delayed put-in registries, reached without its header.
void AddActionDelay(PoolManager& manager, const platform::RefBase& key, ActionDelayData data, bool timeScale);
void RemoveActionDelay(PoolManager& manager, const platform::RefBase& key);

inline std::uint64_t KeyOf(const platform::RefBase& ref) {
    const platform::ObjectHandle h = ref.handle();
    return (static_cast<std::uint64_t>(h.generation) << 32) | h.index;
}
}  // namespace detail

template <class TComp = platform::SceneObject>
class Pool final : public IPoolMaintainable, public std::enable_shared_from_this<Pool<TComp>> {
    static_assert(std::is_same_v<TComp, platform::SceneObject> ||
                      std::is_base_of_v<platform::Component, TComp>,
                  "a pool holds scene objects or components");

public:
    PoolManager* manager() const { return m_manager; }
    // The registry key (a text id lower-cased).
    const PoolId& id() const { return m_id; }
    // The model that is cloned, or nullptr once it has been destroyed.
    TComp* Model() const { return m_model.Lock(); }

    // Takes an element out: the one freed longest ago, else a new clone of the
    // model. Its scene object is set active or inactive as `active` says.
    TComp* GetOut(bool active);
    TComp* GetOut() { return GetOut(true); }
    // Active, then moved under `parent` keeping its world pose.
    TComp* GetOut(platform::Transform* parent);
    // Active, then placed: position, then rotation, then the parent (world pose kept).
    TComp* GetOut(const platform::Vector3& position);
    TComp* GetOut(const platform::Vector3& position, const platform::Quaternion& rotation);
    TComp* GetOut(const platform::Vector3& position, const platform::Quaternion& rotation,
                  platform::Transform* parent);

    // Gives an element back at once and deactivates its scene object. False,
    // changing nothing, for an element the pool does not hold or that is free
    // already; false for a destroyed element, which is dropped.
    bool PutIn(platform::Ref<TComp> obj);
    // Gives the element back after `delay` seconds of scaled game time
    // (`timeScale` true) or of unscaled time. A second request on the same
    // clock replaces the pending one.
    void PutIn(platform::Ref<TComp> obj, float delay, bool timeScale);

    // Creates free (inactive) elements until the pool holds `number` in all.
    void Prewarm(int number);
    // Parent of later clones; elements made already stay where they are.
    void SetParentWhenInstantiate(platform::Transform* parent) { parentWhenInstantiate = parent; }

    bool IsModelNull() const override { return !m_model.IsAlive(); }
    void CheckAndRemoveAllNullObject() override;
    // Empties the pool; with `destroy` the elements' scene objects are destroyed
    // first (at the end of the frame), else they stay as they are.
    void RemoveAll(bool destroy);

    int CountAll() const { return CountUsing() + CountNotUsing(); }
    int CountUsing() const { return static_cast<int>(m_listUsing.size()); }
    int CountNotUsing() const { return static_cast<int>(m_listNotUsing.size()); }

    // Parent under which new instances are made; none: at the scene root.
    platform::Ref<platform::Transform> parentWhenInstantiate;

private:
    friend class PoolManager;
    struct Node {
        platform::Ref<TComp> element;
        std::uint64_t key;
    };
    using List = std::list<Node>;
    struct Slot {
        typename List::iterator node;
        bool inUse;
    };

    Pool(PoolManager* manager, PoolId id, const TComp* model)
        : m_manager(manager), m_id(std::move(id)), m_model(model) {}
    static std::shared_ptr<Pool> CreateInstance(PoolManager* manager, PoolId id, const TComp* model) {
        return std::shared_ptr<Pool>(new Pool(manager, std::move(id), model));
    }

    static platform::SceneObject* ObjectOf(TComp* element) {
        if constexpr (std::is_same_v<TComp, platform::SceneObject>)
            return element;
        else
            return element->gameObject();
    }
    // The live element of a node, or nullptr when it (or its scene object) is destroyed.
    static TComp* LiveElement(const Node& node) {
        TComp* element = node.element.Lock();
        if (!element) return nullptr;
        platform::SceneObject* object = ObjectOf(element);
        return object && !object->IsDestroyed() ? element : nullptr;
    }
    TComp* Clone();
    int RemoveDestroyed(List& list);

    PoolManager* m_manager;
    PoolId m_id;
    platform::Ref<TComp> m_model;
    std::unordered_map<std::uint64_t, Slot> m_listAll;  // listAll: element -> its node
    List m_listNotUsing;                                // front: freed longest ago
    List m_listUsing;                                   // in the order handed out
};

template <class TComp>
TComp* Pool<TComp>::Clone() {
    const TComp* model = m_model.Lock();
    if (!model) {
        platform::Log::Error("Pool model was destroyed, cannot create an instance: " + m_id.ToString());
        return nullptr;
    }
    platform::Engine& engine = platform::Engine::Require();
    if constexpr (std::is_same_v<TComp, platform::SceneObject>)
        return engine.Instantiate(model, parentWhenInstantiate.Lock());
    else
        return engine.Instantiate<TComp>(model, parentWhenInstantiate.Lock());
}

template <class TComp>
TComp* Pool<TComp>::GetOut(bool active) {
    while (!m_listNotUsing.empty()) {
        auto node = m_listNotUsing.begin();
        TComp* element = LiveElement(*node);
        if (!element) {
            m_listAll.erase(node->key);
            m_listNotUsing.erase(node);
            continue;
        }
        m_listUsing.splice(m_listUsing.end(), m_listNotUsing, node);
        m_listAll.find(node->key)->second.inUse = true;
        ObjectOf(element)->SetActive(active);
        detail::RemoveActionDelay(*m_manager, node->element);
        return element;
    }
    TComp* element = Clone();
    if (!element) return nullptr;
    platform::Ref<TComp> ref(element);
    const std::uint64_t key = detail::KeyOf(ref);
    auto node = m_listUsing.insert(m_listUsing.end(), Node{ref, key});
    m_listAll.emplace(key, Slot{node, true});
    ObjectOf(element)->SetActive(active);
    return element;
}

template <class TComp>
TComp* Pool<TComp>::GetOut(platform::Transform* parent) {
    TComp* element = GetOut(true);
    if (element) ObjectOf(element)->transform()->SetParent(parent, true);
    return element;
}
template <class TComp>
TComp* Pool<TComp>::GetOut(const platform::Vector3& position) {
    TComp* element = GetOut(true);
    if (element) ObjectOf(element)->transform()->set_position(position);
    return element;
}
template <class TComp>
TComp* Pool<TComp>::GetOut(const platform::Vector3& position, const platform::Quaternion& rotation) {
    TComp* element = GetOut(true);
    if (element) {
        platform::Transform* t = ObjectOf(element)->transform();
        t->set_position(position);
        t->set_rotation(rotation);
    }
    return element;
}
template <class TComp>
TComp* Pool<TComp>::GetOut(const platform::Vector3& position, const platform::Quaternion& rotation,
                           platform::Transform* parent) {
    TComp* element = GetOut(true);
    if (element) {
        platform::Transform* t = ObjectOf(element)->transform();
        t->set_position(position);
        t->set_rotation(rotation);
        t->SetParent(parent, true);
    }
    return element;
}

template <class TComp>
bool Pool<TComp>::PutIn(platform::Ref<TComp> obj) {
    auto found = m_listAll.find(detail::KeyOf(obj));
    if (found == m_listAll.end() || !found->second.inUse) return false;
    auto node = found->second.node;
    TComp* element = LiveElement(*node);
    if (!element) {
        m_listUsing.erase(node);
        m_listAll.erase(found);
        return false;
    }
    m_listNotUsing.splice(m_listNotUsing.end(), m_listUsing, node);
    found->second.inUse = false;
    ObjectOf(element)->SetActive(false);
    detail::RemoveActionDelay(*m_manager, obj);
    return true;
}

template <class TComp>
void Pool<TComp>::PutIn(platform::Ref<TComp> obj, float delay, bool timeScale) {
    ActionDelayData data;
    data.delay = delay;
    data.timeStart = timeScale ? platform::Time::time() : platform::Time::unscaledTime();
    // Weak: the pool may be dropped (by the scene-load sweep) before the put-in is due.
    data.action = [pool = this->weak_from_this(), obj] {
        if (auto p = pool.lock()) p->PutIn(obj);
    };
    detail::AddActionDelay(*m_manager, obj, std::move(data), timeScale);
}

template <class TComp>
void Pool<TComp>::Prewarm(int number) {
    const int have = static_cast<int>(m_listAll.size());
    for (int i = have; i < number; ++i) {
        TComp* element = Clone();
        if (!element) return;
        ObjectOf(element)->SetActive(false);
        platform::Ref<TComp> ref(element);
        const std::uint64_t key = detail::KeyOf(ref);
        auto node = m_listNotUsing.insert(m_listNotUsing.end(), Node{ref, key});
        m_listAll.emplace(key, Slot{node, false});
    }
}

template <class TComp>
int Pool<TComp>::RemoveDestroyed(List& list) {
    int removed = 0;
    for (auto it = list.begin(); it != list.end();) {
        // A component element counts as destroyed when its component is.
        if (it->element.IsAlive()) {
            ++it;
            continue;
        }
        m_listAll.erase(it->key);
        it = list.erase(it);
        ++removed;
    }
    return removed;
}

template <class TComp>
void Pool<TComp>::CheckAndRemoveAllNullObject() {
    if (int n = RemoveDestroyed(m_listUsing); n > 0)
        platform::Log::Info("Pool(listUsing) remove all null object count: " + std::to_string(n),
                            m_model.Lock());
    if (int n = RemoveDestroyed(m_listNotUsing); n > 0)
        platform::Log::Info("Pool(listNotUsing) remove all null object count: " + std::to_string(n),
                            m_model.Lock());
}

template <class TComp>
void Pool<TComp>::RemoveAll(bool destroy) {
    if (destroy) {
        platform::Engine& engine = platform::Engine::Require();
        for (auto& [key, slot] : m_listAll)
            if (TComp* element = LiveElement(*slot.node)) engine.Destroy(ObjectOf(element));
    }
    m_listAll.clear();
    m_listUsing.clear();
    m_listNotUsing.clear();
}

}  // namespace Morvane::PoolSystem
