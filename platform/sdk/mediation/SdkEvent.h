#pragma once
// One event of an outside SDK: a list of handlers that the SDK calls with the
// event's arguments. Adding returns an id, the only way to remove that handler
// again. Thread-safe: the SDK may raise an event on any thread while handlers
// are added or removed on others. A handler removed during a dispatch (by
// itself, by another handler or by another thread) is not called afterwards;
// one added during a dispatch waits for the next. No lock is held while a
// handler runs, so a handler may add, remove or raise freely.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::sdk {

template <class... A>
class SdkEvent {
public:
    using Handler = std::function<void(const A&...)>;
    using Id = std::uint64_t;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // 0 for an empty handler, which is not added.
    Id Add(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(m_mutex);
        const Id id = ++m_nextId;
        m_entries.push_back(Entry{id, std::make_shared<Slot>(std::move(handler))});
        return id;
    }
    // True when the handler was there.
    bool Remove(Id id) {
        std::lock_guard lock(m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id != id) continue;
            it->shared->live.store(false, std::memory_order_release);
            m_entries.erase(it);
            return true;
        }
        return false;
    }
    std::size_t Count() const {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        for (Entry& e : m_entries) e.shared->live.store(false, std::memory_order_release);
        m_entries.clear();
    }
    // Calls every handler present when the dispatch began and still present.
    void Invoke(const A&... args) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(m_mutex);
            snapshot = m_entries;
        }
        for (const Entry& e : snapshot)
            if (e.shared->live.load(std::memory_order_acquire)) e.shared->handler(args...);
    }

private:
    struct Slot {
        explicit Slot(Handler h) : handler(std::move(h)) {}
        Handler handler;
        std::atomic<bool> live{true};
    };
    struct Entry {
        Id id;
        std::shared_ptr<Slot> shared;  // shared: a snapshot outlives a removal
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Id m_nextId = 0;
};

}  // namespace platform::sdk
