#pragma once
// An editor-set event: persistent listeners from engine data (a target, a
// method name from the target type's registry, an optional static argument)
// followed by listeners added at run time. Listeners run in order; an
// exception from one ends the invocation and reaches the caller.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldVisitor.h"

namespace platform {

struct PersistentListener {
    Ref<Object> target;
    std::string method;
    DynamicValue argument;
    void Fields(FieldVisitor& v) {
        v("target", target);
        v("method", method);
        v.VisitDynamic("argument", argument);
    }
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Adds a run-time listener; returns an id for RemoveListener.
    std::uint64_t AddListener(Listener listener) {
        m_listeners.push_back({m_nextId, std::move(listener)});
        return m_nextId++;
    }
    void RemoveListener(std::uint64_t id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->first == id) {
                m_listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistent.size()); }
    std::size_t runtimeListenerCount() const { return m_listeners.size(); }

    // Runs the persistent listeners (those whose target is gone are skipped),
    // then a snapshot of the run-time ones.
    void Invoke(Args... args) {
        for (const PersistentListener& p : persistent) InvokePersistent(p);
        auto snapshot = m_listeners;
        for (auto& [id, fn] : snapshot) fn(args...);
    }

    std::vector<PersistentListener> persistent;

    void Fields(FieldVisitor& v) { v("listeners", persistent); }

private:
    static void InvokePersistent(const PersistentListener& p);
    std::vector<std::pair<std::uint64_t, Listener>> m_listeners;
    std::uint64_t m_nextId = 1;
};

// Calls a persistent listener's method through the registry; logs when the
// method is unknown.
void InvokePersistentListener(const PersistentListener& listener);

template <class... Args>
void Event<Args...>::InvokePersistent(const PersistentListener& p) {
    InvokePersistentListener(p);
}

}  // namespace platform
