#include "framework/pool/PoolManager.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Morvane::PoolSystem {

namespace detail {
void AddActionDelay(PoolManager& manager, const platform::RefBase& key, ActionDelayData data,
                    bool timeScale) {
    manager.AddActionDelay(key, std::move(data), timeScale);
}
void RemoveActionDelay(PoolManager& manager, const platform::RefBase& key) {
    manager.RemoveActionDelay(key);
}
}  // namespace detail

PoolManager* PoolManager::Instance() {
    if (PoolManager* current = instance.Lock()) return current;
    platform::SceneObject* object = platform::Engine::Require().CreateObject("Pool Manager");
    PoolManager* made = object->AddComponent<PoolManager>();
    // Its creation callback has made it the instance (the object is active and live).
    return instance.Lock() ? instance.Lock() : made;
}

void PoolManager::Awake() {
    if (PoolManager* other = instance.Lock(); other && other != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Ref<PoolManager> self(this);
    m_sceneListener = platform::Engine::Require().AddSceneLoadedListener(
        [self](const platform::Scene&, platform::LoadSceneMode) {
            if (PoolManager* m = self.Lock()) m->OnSceneLoaded();
        });
}

void PoolManager::OnDestroy() {
    if (m_duplicate) return;
    if (instance.Lock() == this) instance.Reset();
    if (m_sceneListener != 0)
        if (platform::Engine* engine = platform::Engine::Current())
            engine->RemoveSceneLoadedListener(m_sceneListener);
    m_sceneListener = 0;
}

void PoolManager::AddActionDelay(const platform::RefBase& key, ActionDelayData actionDelayData,
                                 bool timeScale) {
    Registry& registry = timeScale ? dictActionDelayTimeScale : dictActionDelayRealtime;
    // A repeated request for one element on one clock replaces the pending one.
    registry.insert_or_assign(detail::KeyOf(key), Pending{std::move(actionDelayData), m_nextSerial++});
}

void PoolManager::RemoveActionDelay(const platform::RefBase& key) {
    if (dictActionDelayTimeScale.empty() && dictActionDelayRealtime.empty()) return;
    const std::uint64_t k = detail::KeyOf(key);
    dictActionDelayTimeScale.erase(k);
    dictActionDelayRealtime.erase(k);
}

void PoolManager::Update() {
    if (m_duplicate) return;
    if (!dictActionDelayTimeScale.empty())
        RunDue(dictActionDelayTimeScale, dictActionDelayTimeScaleNeedInvoked, platform::Time::time());
    if (!dictActionDelayRealtime.empty())
        RunDue(dictActionDelayRealtime, dictActionDelayRealtimeNeedInvoked, platform::Time::unscaledTime());
}

void PoolManager::RunDue(Registry& registry, std::vector<Due>& due, float now) {
    // Scan first, run after: the put-ins change the registries.
    for (const auto& [key, pending] : registry)
        if (now - pending.data.timeStart >= pending.data.delay) due.push_back({key, pending.serial});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.serial < b.serial; });
    for (const Due& d : due) {
        auto found = registry.find(d.key);
        // Gone or replaced by an earlier put-in of this pass: nothing to run.
        if (found == registry.end() || found->second.serial != d.serial) continue;
        // Leaves the registry whatever the put-in's outcome, so a refused one
        // (the element was destroyed or freed meanwhile) does not run again.
        std::function<void()> action = std::move(found->second.data.action);
        registry.erase(found);
        if (action) action();
    }
    due.clear();
}

void PoolManager::OnSceneLoaded() {
    std::vector<PoolId> modelNull;
    for (auto& [id, pool] : dictPool) {
        if (pool->IsModelNull())
            modelNull.push_back(id);
        else
            pool->CheckAndRemoveAllNullObject();
    }
    for (const PoolId& id : modelNull) dictPool.erase(id);
    if (!modelNull.empty())
        platform::Log::Info("PoolManager remove pool has model null: " + std::to_string(modelNull.size()));
}

}  // namespace Morvane::PoolSystem
