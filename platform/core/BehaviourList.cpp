#include "platform/core/BehaviourList.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

BehaviourList::BehaviourList(Behaviour::Callback which)
    : m_which(which),
      m_slot(which == Behaviour::kUpdate        ? 0
             : which == Behaviour::kFixedUpdate ? 1
                                                : 2) {}

BehaviourPass BehaviourList::PassOf(Behaviour* b) const {
    const BehaviourCalls* calls = b->calls();
    // The typed pass casts to its type: used only when it is the object's own.
    if (!calls || typeid(*b) != *calls->type) return GenericPass();
    switch (m_which) {
        case Behaviour::kFixedUpdate:
            return calls->fixedUpdate;
        case Behaviour::kLateUpdate:
            return calls->lateUpdate;
        default:
            return calls->update;
    }
}

void BehaviourList::Append(Behaviour* b) {
    BehaviourPass pass = PassOf(b);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(b);
    m_running.push_back(b->Runs() ? 1 : 0);
    b->m_listSlots[m_slot] = index;
    if (!m_runs.empty() && m_runs.back().pass == pass) {
        ++m_runs.back().count;
        return;
    }
    // A run of a few that ends here costs more as a call of its own than it
    // saves: it goes through the vtable, with a neighbouring such run.
    const BehaviourPass generic = GenericPass();
    if (!m_runs.empty() && m_runs.back().count < kShortRun) {
        m_runs.back().pass = generic;
        if (m_runs.size() > 1 && m_runs[m_runs.size() - 2].pass == generic) {
            m_runs[m_runs.size() - 2].count += m_runs.back().count;
            m_runs.pop_back();
        }
        if (pass == generic) {
            ++m_runs.back().count;
            return;
        }
    }
    m_runs.push_back({pass, index, 1});
}

BehaviourPass BehaviourList::GenericPass() const {
    const BehaviourCalls& calls = detail::kCallsOf<Behaviour>;
    switch (m_which) {
        case Behaviour::kFixedUpdate:
            return calls.fixedUpdate;
        case Behaviour::kLateUpdate:
            return calls.lateUpdate;
        default:
            return calls.update;
    }
}

void BehaviourList::Add(Behaviour* b) {
    if (m_passing)
        m_joining.push_back(b);  // its slot stays empty until it joins
    else
        Append(b);
}

void BehaviourList::NoteRuns(Behaviour* b) {
    const std::uint32_t slot = b->m_listSlots[m_slot];
    if (slot < m_items.size() && m_items[slot] == b) m_running[slot] = b->Runs() ? 1 : 0;
}

void BehaviourList::RemoveDestroyed() {
    const auto gone = [](Behaviour* b) { return b->IsDestroyed(); };
    std::erase_if(m_joining, gone);
    // In place: items and runs move only towards the front; neighbouring runs
    // of one type that meet once the items between them are gone merge.
    std::uint32_t write = 0;
    std::size_t runsKept = 0;
    for (std::size_t r = 0; r < m_runs.size(); ++r) {
        const TypeRun run = m_runs[r];
        const std::uint32_t begin = write;
        for (std::uint32_t i = run.begin; i < run.begin + run.count; ++i) {
            Behaviour* b = m_items[i];
            if (gone(b)) continue;
            m_items[write] = b;
            m_running[write] = m_running[i];
            b->m_listSlots[m_slot] = write;
            ++write;
        }
        if (write == begin) continue;
        if (runsKept > 0 && m_runs[runsKept - 1].pass == run.pass)
            m_runs[runsKept - 1].count += write - begin;
        else
            m_runs[runsKept++] = {run.pass, begin, write - begin};
    }
    m_items.resize(write);
    m_running.resize(write);
    m_runs.resize(runsKept);
}

void BehaviourList::Run() {
    if (m_passing) return;  // a pass never nests
    m_passing = true;
    // Nothing is appended or removed while the pass runs, so the items stay put.
    Behaviour* const* items = m_items.data();
    const std::uint8_t* running = m_running.data();
    for (const TypeRun& run : m_runs) run.pass(items + run.begin, running + run.begin, run.count);
    m_passing = false;
    if (m_joining.empty()) return;
    for (Behaviour* b : m_joining) Append(b);
    m_joining.clear();
}

}  // namespace platform
