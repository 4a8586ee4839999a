#pragma once
// The behaviours that receive one per-frame callback (Update, FixedUpdate or
// LateUpdate), in creation order, cut into runs of one concrete type: a pass
// makes one indirect call per run, and inside it calls the type's own method.
// Where types change at every few behaviours (objects built of several kinds
// of component), creation order forbids grouping them by type; such a mixed
// stretch whose types repeat in a short pattern (clones of one template) is
// called with one call site per place in the pattern, so each site always
// calls one type's method; other mixed stretches call through the vtable.
// Beside each behaviour the list keeps whether it runs, so a pass reads a
// behaviour's object only to call it. Main thread only; owned by the engine.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

class BehaviourList {
public:
    explicit BehaviourList(Behaviour::Callback which);

    // Appends a live behaviour. During a pass it joins once the pass is over,
    // so behaviours created by a callback are first called in the next pass.
    void Add(Behaviour* b);
    // Tells the list that b->Runs() changed; takes effect at once, in a pass too.
    void NoteRuns(Behaviour* b);
    // Drops destroyed behaviours, keeping the order of the others. Not during a pass.
    void RemoveDestroyed();
    // Calls the callback on each running behaviour, in creation order. Those
    // that stop running during the pass (disabled, destroyed) are skipped.
    void Run();

    std::size_t size() const { return m_items.size(); }
    // How many runs of one type the list is cut into.
    std::size_t runCount() const { return m_runs.size(); }

private:
    // pass == nullptr: a mixed run, whose types repeat every `period`
    // behaviours (0: in no pattern of at most kMaxPeriod).
    struct TypeRun {
        BehaviourPass pass;
        std::uint32_t begin;
        std::uint32_t count;
        std::uint32_t period;
    };
    static constexpr std::uint32_t kMaxPeriod = 8;
    // Runs shorter than this, between runs of other types, join a mixed run.
    static constexpr std::uint32_t kShortRun = 4;
    BehaviourPass PassOf(Behaviour* b) const;
    BehaviourPass GenericPass() const;
    void Append(Behaviour* b);
    BehaviourCall CallOf(Behaviour* b) const;
    // Finds the shortest pattern of a mixed run that grew past `checked`.
    void FitPeriod(TypeRun& run, std::uint32_t checked) const;
    void RunMixed(const TypeRun& run) const;

    Behaviour::Callback m_which;
    int m_slot;                           // which of a behaviour's list slots is ours
    std::vector<Behaviour*> m_items;      // creation order
    std::vector<std::uint8_t> m_running;  // m_items[i]->Runs()
    std::vector<BehaviourCall> m_calls;   // m_items[i]'s own type's single call
    std::vector<TypeRun> m_runs;          // consecutive, covering m_items
    std::vector<Behaviour*> m_joining;
    bool m_passing = false;
};

}  // namespace platform
