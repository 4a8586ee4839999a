#pragma once
// The registry of the pools of the current scene, keyed by PoolId. It also
// runs the pools' delayed put-ins once a frame and, after every scene load,
// drops destroyed elements and the pools whose model was destroyed.
//
// One manager lives in the scene where it was first used (Instance() makes
// one there when none exists); it is not kept across loads, so a single load
// takes it, its pools and their pending put-ins away. A second manager
// destroys its own object at creation. Misuse (no id, no model, a taken id, a
// pool asked for as the wrong kind) throws std::runtime_error with the texts
// below. Main thread only.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "framework/pool/ActionDelayData.h"
#include "framework/pool/IPoolMaintainable.h"
#include "framework/pool/Pool.h"
#include "framework/pool/PoolId.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Morvane::PoolSystem {

inline constexpr const char* kPoolIdNull = "Pool id cannot null";
inline constexpr const char* kPoolModelNull = "Pool model cannot null";
inline constexpr const char* kStorageExists = "Storage already exists!";
inline constexpr const char* kPoolTypeNotCorrect = "PoolStorage type not correct";

class PoolManager final : public platform::Behaviour {
public:
    // The current manager; when there is none, a new object "Pool Manager" in
    // the active scene with a manager on it. Needs a running engine.
    static PoolManager* Instance();

    // Registers a new, empty pool of `model` (a scene object: Pool<>, a
    // component: Pool<TComp>). The pool is owned by this manager.
    template <class TComp>
    Pool<TComp>* CreatePool(const PoolId& id, const TComp* model);
    // The pool under `id`, or nullptr when none is registered.
    template <class TComp = platform::SceneObject>
    Pool<TComp>* GetPool(const PoolId& id);
    template <class TComp>
    Pool<TComp>* GetOrCreatePool(const PoolId& id, const TComp* model);

    // Adds a pending delayed put-in of the element `key` on the scaled clock
    // (`timeScale`) or the unscaled one. One per element and clock: a second
    // request replaces the first.
    void AddActionDelay(const platform::RefBase& key, ActionDelayData actionDelayData, bool timeScale);
    // Removes the element's pending put-ins from both clocks.
    void RemoveActionDelay(const platform::RefBase& key);

    std::size_t poolCount() const { return dictPool.size(); }
    std::size_t pendingActionDelayCount(bool timeScale) const {
        return timeScale ? dictActionDelayTimeScale.size() : dictActionDelayRealtime.size();
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        ActionDelayData data;
        std::uint64_t serial;  // request order, so due put-ins run in that order
    };
    struct Due {
        std::uint64_t key;
        std::uint64_t serial;
    };
    using Registry = std::unordered_map<std::uint64_t, Pending>;

    void RunDue(Registry& registry, std::vector<Due>& due, float now);
    void OnSceneLoaded();
    template <class TComp>
    Pool<TComp>* Find(const PoolId& id);

    std::unordered_map<PoolId, std::shared_ptr<IPoolMaintainable>> dictPool;
    Registry dictActionDelayTimeScale;
    Registry dictActionDelayRealtime;
    std::vector<Due> dictActionDelayTimeScaleNeedInvoked;
    std::vector<Due> dictActionDelayRealtimeNeedInvoked;
    std::uint64_t m_nextSerial = 1;
    int m_sceneListener = 0;
    bool m_duplicate = false;

    static inline platform::Ref<PoolManager> instance;
};

template <class TComp>
Pool<TComp>* PoolManager::Find(const PoolId& id) {
    auto found = dictPool.find(id);
    if (found == dictPool.end()) return nullptr;
    auto* pool = dynamic_cast<Pool<TComp>*>(found->second.get());
    if (!pool) throw std::runtime_error(kPoolTypeNotCorrect);
    return pool;
}

template <class TComp>
Pool<TComp>* PoolManager::CreatePool(const PoolId& id, const TComp* model) {
    if (id.IsNone()) throw std::runtime_error(kPoolIdNull);
    if (!model || model->IsDestroyed()) throw std::runtime_error(kPoolModelNull);
    if (dictPool.contains(id)) throw std::runtime_error(kStorageExists);
    std::shared_ptr<Pool<TComp>> pool = Pool<TComp>::CreateInstance(this, id, model);
    Pool<TComp>* raw = pool.get();
    dictPool.emplace(id, std::move(pool));
    return raw;
}

template <class TComp>
Pool<TComp>* PoolManager::GetPool(const PoolId& id) {
    if (id.IsNone()) throw std::runtime_error(kPoolIdNull);
    return Find<TComp>(id);
}

template <class TComp>
Pool<TComp>* PoolManager::GetOrCreatePool(const PoolId& id, const TComp* model) {
    if (Pool<TComp>* pool = GetPool<TComp>(id)) return pool;
    return CreatePool<TComp>(id, model);
}

}  // namespace Morvane::PoolSystem
