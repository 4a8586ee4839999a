#pragma once
// The behaviours that receive one per-frame callback (Update, FixedUpdate or
// LateUpdate), in creation order, cut into runs of one concrete type: a pass
// makes one indirect call per run, and inside it calls the type's own method.
// Main thread only; owned by the engine.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

class BehaviourList {
public:
    explicit BehaviourList(Behaviour::Callback which) : m_which(which) {}

    // Appends a live behaviour. During a pass it joins once the pass is over,
    // so behaviours created by a callback are first called in the next pass.
    void Add(Behaviour* b);
    // Drops destroyed behaviours, keeping the order of the others. Not during a pass.
    void RemoveDestroyed();
    // Calls the callback on each running behaviour, in creation order. Those
    // that stop running during the pass (disabled, destroyed) are skipped.
    void Run();

    std::size_t size() const { return m_items.size(); }
    // How many runs of one type the list is cut into.
    std::size_t runCount() const { return m_runs.size(); }

private:
    struct TypeRun {
        BehaviourPass pass;
        std::uint32_t begin;
        std::uint32_t count;
    };
    BehaviourPass PassOf(Behaviour* b) const;
    void Append(Behaviour* b);

    Behaviour::Callback m_which;
    std::vector<Behaviour*> m_items;  // creation order
    std::vector<TypeRun> m_runs;      // consecutive, covering m_items
    std::vector<Behaviour*> m_joining;
    bool m_running = false;
};

}  // namespace platform
