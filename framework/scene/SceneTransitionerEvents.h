#pragma once
// The process-wide announcements of scene transitions. The scene transitioner
// emits them; listeners (the background music, the ads) subscribe. They are
// kept apart from the transitioner itself so that listeners need not depend on
// it: SceneTransitioner derives from SceneTransitionerEvents, so the channels
// read as SceneTransitioner::Event::onLoadStart and so on.
//
// Event: lists that keep their listeners; EventOnce: lists emptied by each
// firing (one-shot). onTransitionStart is a stream of the scene name.
// Thread: main thread (the stream follows the rules of Subject).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ExceptionText.h"
#include "reactive/MainThreadDispatch.h"
#include "reactive/Subject.h"

namespace Morvane::SceneTransitionerSystem {

// A list of callbacks called one at a time in the order they were added. A
// listener's exception is logged and the next listener still runs. A listener
// removed during a firing is not called afterwards; one added during a firing
// waits for the next. Main thread.
template <class T>
class TransitionListenerList {
public:
    using Listener = std::function<void(const T&)>;

    // Returns an id for Remove (0 for an empty callback, which is not added).
    std::uint64_t Add(Listener listener) {
        if (!listener) return 0;
        const std::uint64_t id = ++m_nextId;
        m_entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    bool Contains(std::uint64_t id) const {
        for (const Entry& e : m_entries)
            if (e.id == id) return true;
        return false;
    }
    std::size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

    // Calls every listener; the listeners stay.
    void Invoke(const T& value) {
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot)
            if (Contains(e.id)) Call(*e.listener, value);
    }
    // Calls every listener and forgets them: each hears one firing only. The list
    // is emptied before the calls, so a listener added by a listener waits for
    // the next firing.
    void InvokeOnce(const T& value) {
        std::vector<Entry> taken;
        taken.swap(m_entries);
        for (const Entry& e : taken) Call(*e.listener, value);
    }

private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;  // shared: a snapshot survives a removal
    };
    static void Call(const Listener& listener, const T& value) {
        try {
            listener(value);
        } catch (...) {
            platform::LogCurrentException();
        }
    }
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 0;
};

struct SceneTransitionerEvents {
    // Every transition: listeners stay until removed.
    struct Event {
        static inline RxSystem::Subject<std::string> onTransitionStart;  // the scene name
        static inline TransitionListenerList<std::string> onLoadStart;
        static inline TransitionListenerList<std::string> onLoadDone;
        static inline TransitionListenerList<std::string> onTransitionEnd;
        static inline TransitionListenerList<float> onProgressChanged;
    };
    // The next transition only: each list is emptied when it fires.
    struct EventOnce {
        static inline TransitionListenerList<std::string> onLoadStart;
        static inline TransitionListenerList<std::string> onLoadDone;
        static inline TransitionListenerList<std::string> onTransitionEnd;
        static inline TransitionListenerList<float> onProgressChanged;
    };

    // Tests: empties every channel (the statics outlive a test).
    static void ResetForTests() {
        Event::onTransitionStart.ResetForTests();
        Event::onLoadStart.Clear();
        Event::onLoadDone.Clear();
        Event::onTransitionEnd.Clear();
        Event::onProgressChanged.Clear();
        EventOnce::onLoadStart.Clear();
        EventOnce::onLoadDone.Clear();
        EventOnce::onTransitionEnd.Clear();
        EventOnce::onProgressChanged.Clear();
    }
};

}  // namespace Morvane::SceneTransitionerSystem
