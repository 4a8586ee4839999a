#include "platform/core/BehaviourList.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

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
    m_calls.push_back(CallOf(b));
    b->m_listSlots[m_slot] = index;
    if (!m_runs.empty() && m_runs.back().pass == pass) {
        ++m_runs.back().count;
        return;
    }
    // A run of a few that ends here costs more as a call of its own than it
    // saves: it joins a mixed run, with a neighbouring such run.
    if (!m_runs.empty() && m_runs.back().pass && m_runs.back().count < kShortRun) {
        TypeRun& last = m_runs.back();
        last.pass = nullptr;
        last.period = 1;  // one type so far
        if (m_runs.size() > 1 && !m_runs[m_runs.size() - 2].pass) {
            TypeRun& mixed = m_runs[m_runs.size() - 2];
            const std::uint32_t checked = mixed.begin + mixed.count;
            mixed.count += last.count;
            m_runs.pop_back();
            FitPeriod(m_runs.back(), checked);
        }
    }
    m_runs.push_back({pass, index, 1, 0});
}

void BehaviourList::FitPeriod(TypeRun& run, std::uint32_t checked) const {
    if (run.period == 0) return;  // no longer stretch has a short period either
    const std::uint32_t end = run.begin + run.count;
    for (std::uint32_t p = run.period; p <= kMaxPeriod; ++p) {
        std::uint32_t i = p == run.period ? std::max(checked, run.begin + p) : run.begin + p;
        while (i < end && m_calls[i] == m_calls[i - p]) ++i;
        if (i == end) {
            run.period = p;
            return;
        }
    }
    run.period = 0;
}

namespace {

// A mixed run whose types repeat every P behaviours: one call site per place
// in the pattern, each of which always calls the same method, so the hardware
// predicts every call (a single call site whose target changes at every
// behaviour is mispredicted most of the time).
template <std::size_t P>
void RunPeriodic(Behaviour* const* items, const std::uint8_t* running, const BehaviourCall* calls,
                 std::size_t count) {
    BehaviourCall pattern[P];
    for (std::size_t k = 0; k < P; ++k) pattern[k] = k < count ? calls[k] : nullptr;
    std::size_t i = 0, at = 0;
    while (i < count) {
        try {
            for (; i < count && i % P != 0; ++i)
                if (running[at = i]) calls[i](items[i]);
            // A call site of its own for each of the pattern's places.
            for (; i + P <= count; i += P) {
                [&]<std::size_t... K>(std::index_sequence<K...>) {
                    ((running[at = i + K] ? pattern[K](items[i + K]) : void()), ...);
                }
                (std::make_index_sequence<P>{});
            }
            for (; i < count; ++i)
                if (running[at = i]) calls[i](items[i]);
        } catch (...) {
            detail::ReportCallbackException(items[at]);
            i = at + 1;
        }
    }
}

template <std::size_t... P>
void RunPeriodicOf(std::size_t period, Behaviour* const* items, const std::uint8_t* running,
                   const BehaviourCall* calls, std::size_t count, std::index_sequence<P...>) {
    ((period == P + 1 ? RunPeriodic<P + 1>(items, running, calls, count) : void()), ...);
}

}  // namespace

void BehaviourList::RunMixed(const TypeRun& run) const {
    Behaviour* const* items = m_items.data() + run.begin;
    const std::uint8_t* running = m_running.data() + run.begin;
    if (run.period == 0) {
        GenericPass()(items, running, run.count);  // no pattern: through the vtable
        return;
    }
    RunPeriodicOf(run.period, items, running, m_calls.data() + run.begin, run.count,
                  std::make_index_sequence<kMaxPeriod>{});
}

BehaviourCall BehaviourList::CallOf(Behaviour* b) const {
    const BehaviourCalls* calls = b->calls();
    if (!calls || typeid(*b) != *calls->type) calls = &detail::kCallsOf<Behaviour>;
    switch (m_which) {
        case Behaviour::kFixedUpdate:
            return calls->fixedUpdateOne;
        case Behaviour::kLateUpdate:
            return calls->lateUpdateOne;
        default:
            return calls->updateOne;
    }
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
            m_calls[write] = m_calls[i];
            b->m_listSlots[m_slot] = write;
            ++write;
        }
        if (write == begin) continue;
        if (runsKept > 0 && m_runs[runsKept - 1].pass == run.pass)
            m_runs[runsKept - 1].count += write - begin;
        else
            m_runs[runsKept++] = {run.pass, begin, write - begin, 0};
    }
    m_items.resize(write);
    m_running.resize(write);
    m_calls.resize(write);
    m_runs.resize(runsKept);
    for (TypeRun& run : m_runs)
        if (!run.pass) {
            run.period = 1;
            FitPeriod(run, run.begin + 1);
        }
}

void BehaviourList::Run() {
    if (m_passing) return;  // a pass never nests
    m_passing = true;
    // Nothing is appended or removed while the pass runs, so the items stay put.
    Behaviour* const* items = m_items.data();
    const std::uint8_t* running = m_running.data();
    for (const TypeRun& run : m_runs) {
        if (run.pass)
            run.pass(items + run.begin, running + run.begin, run.count);
        else
            RunMixed(run);
    }
    m_passing = false;
    if (m_joining.empty()) return;
    for (Behaviour* b : m_joining) Append(b);
    m_joining.clear();
}

}  // namespace platform
