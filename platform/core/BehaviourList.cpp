#include "platform/core/BehaviourList.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

BehaviourPass BehaviourList::PassOf(Behaviour* b) const {
    const BehaviourCalls* calls = b->calls();
    // The typed pass casts to its type: used only when it is the object's own.
    if (!calls || typeid(*b) != *calls->type) calls = &detail::kCallsOf<Behaviour>;
    switch (m_which) {
        case Behaviour::kFixedUpdate: return calls->fixedUpdate;
        case Behaviour::kLateUpdate: return calls->lateUpdate;
        default: return calls->update;
    }
}

void BehaviourList::Append(Behaviour* b) {
    BehaviourPass pass = PassOf(b);
    const auto index = static_cast<std::uint32_t>(m_items.size());
    m_items.push_back(b);
    if (!m_runs.empty() && m_runs.back().pass == pass)
        ++m_runs.back().count;
    else
        m_runs.push_back({pass, index, 1});
}

void BehaviourList::Add(Behaviour* b) {
    if (m_running)
        m_joining.push_back(b);
    else
        Append(b);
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
        for (std::uint32_t i = run.begin; i < run.begin + run.count; ++i)
            if (!gone(m_items[i])) m_items[write++] = m_items[i];
        if (write == begin) continue;
        if (runsKept > 0 && m_runs[runsKept - 1].pass == run.pass)
            m_runs[runsKept - 1].count += write - begin;
        else
            m_runs[runsKept++] = {run.pass, begin, write - begin};
    }
    m_items.resize(write);
    m_runs.resize(runsKept);
}

void BehaviourList::Run() {
    if (m_running) return;  // a pass never nests
    m_running = true;
    // Nothing is appended or removed while the pass runs, so the items stay put.
    Behaviour* const* items = m_items.data();
    for (const TypeRun& run : m_runs) run.pass(items + run.begin, run.count);
    m_running = false;
    if (m_joining.empty()) return;
    for (Behaviour* b : m_joining) Append(b);
    m_joining.clear();
}

}  // namespace platform
