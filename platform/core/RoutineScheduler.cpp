#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Behaviour.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
struct Later {
    template <class W>
    bool operator()(const W& a, const W& b) const {
        return a.at > b.at;
    }
};
}  // namespace

void RoutineScheduler::TimedHeap::Push(double at, std::uint64_t id) {
    items.push_back({at, id});
    std::push_heap(items.begin(), items.end(), Later{});
}

void RoutineScheduler::TimedHeap::TakeDue(double now, std::vector<std::uint64_t>& due) {
    while (!items.empty() && items.front().at <= now) {
        due.push_back(items.front().id);
        std::pop_heap(items.begin(), items.end(), Later{});
        items.pop_back();
    }
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const std::uint64_t id = Add(h, owner);
    Drive(id);
    return {id};
}

std::uint64_t RoutineScheduler::Add(Routine::Handle h, const Behaviour* owner) {
    std::uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        if (m_slots.size() > kSlotMask) throw std::length_error("too many routines at once");
        slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    const std::uint64_t id = (++m_started << kSlotBits) | slot;
    auto& p = h.promise();
    p.scheduler = this;
    p.id = id;
    Entry& e = m_slots[slot];
    e = Entry{};
    e.handle = h;
    e.id = id;
    e.owner = owner;
    e.live = true;
    ++m_live;
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    const std::uint64_t slot = id & kSlotMask;
    if (slot >= m_slots.size()) return nullptr;
    Entry& e = m_slots[slot];
    return e.id == id && e.live ? &e : nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->Find(id);
}

bool RoutineScheduler::PollOver(Routine::promise_type& p) const {
    if (p.custom) return !p.custom->keepWaiting();
    return !p.poll || !p.poll();
}

void RoutineScheduler::File(Entry& e, const Routine::promise_type& p) {
    e.wait = p.wait;
    switch (p.wait) {
        case WaitKind::NextFrame:
            e.yieldFrame = p.yieldFrame;
            m_nextFrame.push_back(e.id);
            break;
        case WaitKind::Seconds:
            e.resumeAt = p.resumeAt;
            m_seconds.Push(p.resumeAt, e.id);
            break;
        case WaitKind::Realtime:
            e.resumeAt = p.resumeAt;
            m_realtime.Push(p.resumeAt, e.id);
            break;
        case WaitKind::Poll:
            m_polls.push_back(e.id);
            break;
        case WaitKind::EndOfFrame:
            m_endOfFrame.push_back(e.id);
            break;
        case WaitKind::FixedUpdate:
            m_fixed.push_back(e.id);
            break;
        case WaitKind::None:
        case WaitKind::Nested:
            break;
    }
}

void RoutineScheduler::Drive(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    const Routine::Handle h = e->handle;
    ++m_depth;
    for (;;) {
        auto& p = h.promise();
        if (p.stopped) break;
        p.wait = WaitKind::None;
        p.poll = nullptr;
        p.custom.reset();
        e->wait = WaitKind::None;
        try {
            h.resume();
        } catch (...) {
            // resume() itself does not throw: unhandled_exception keeps the error.
        }
        if (h.done()) {
            Finish(id);
            break;
        }
        // The routine may have started others, which moves the slots.
        e = Find(id);
        if (!e || p.stopped) break;
        if (p.wait == WaitKind::Nested) {
            e->wait = WaitKind::Nested;
            Routine::Handle child = p.nested;
            const std::uint64_t childId = Add(child, e->owner);
            child.promise().parent = h;
            Drive(childId);
            // The child may have ended at once, resuming this routine already.
            break;
        }
        // Polled waits are tested at once; over ones run on in the same frame.
        if (p.wait == WaitKind::Poll && PollOver(p)) {
            e = Find(id);
            if (!e) break;
            continue;
        }
        File(*e, p);
        break;
    }
    EndPass();
}

void RoutineScheduler::Kill(Entry& e) {
    if (!e.live) return;
    e.live = false;
    --m_live;
    if (e.wait == WaitKind::Seconds) ++m_seconds.stale;
    if (e.wait == WaitKind::Realtime) ++m_realtime.stale;
    m_ended.push_back(static_cast<std::uint32_t>(e.id & kSlotMask));
}

void RoutineScheduler::Finish(std::uint64_t id) {
    Entry* e = Find(id);
    if (!e) return;
    const Routine::Handle h = e->handle;
    auto& p = h.promise();
    p.done = true;
    Kill(*e);
    LogException(p.error, nullptr, "unknown exception in a routine");
    Routine::Handle parent = p.parent;
    if (parent && !parent.promise().stopped && !parent.promise().done && parent.promise().nested == h) {
        parent.promise().nested = {};
        Drive(parent.promise().id);
    }
}

void RoutineScheduler::StopHandle(Routine::Handle h) {
    auto& p = h.promise();
    if (p.done || p.stopped) return;
    p.stopped = true;
    if (Entry* e = Find(p.id)) Kill(*e);
    if (p.nested) StopHandle(p.nested);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle.id)) StopHandle(e->handle);
    if (m_depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    if (m_live == 0) return;
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].live && m_slots[i].owner == owner) StopHandle(m_slots[i].handle);
    if (m_depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.id) != nullptr;
}

std::size_t RoutineScheduler::runningCount() const {
    return m_live;
}

void RoutineScheduler::ResumeDue(std::vector<std::uint64_t>& due) {
    // Each list is filed in resume order, which is mostly start order already.
    if (!std::is_sorted(due.begin(), due.end())) std::sort(due.begin(), due.end());
    // Routines started during the pass are not in `due`: they already ran to
    // their first wait. A routine stopped by an earlier one is no longer found.
    for (std::uint64_t id : due) {
        Entry* e = Find(id);
        if (!e) continue;
        if (e->wait == WaitKind::Poll && !PollOver(e->handle.promise())) {
            m_polls.push_back(id);
            continue;
        }
        Drive(id);
    }
    due.clear();
}

void RoutineScheduler::EndPass() {
    --m_depth;
    if (m_depth == 0) Compact();
}

void RoutineScheduler::RunFrame() {
    ++m_depth;
    // m_due is empty between passes; the passes never nest.
    std::vector<std::uint64_t>& due = m_due;
    // Next-frame waits yielded in an earlier frame; those of this frame stay.
    std::size_t kept = 0;
    for (std::uint64_t id : m_nextFrame) {
        const Entry* e = Find(id);
        if (!e || e->wait != WaitKind::NextFrame) continue;
        if (m_time.frameCount > e->yieldFrame)
            due.push_back(id);
        else
            m_nextFrame[kept++] = id;
    }
    m_nextFrame.resize(kept);
    m_seconds.TakeDue(m_time.time, due);
    m_realtime.TakeDue(m_time.realtimeSinceStartup, due);
    due.insert(due.end(), m_polls.begin(), m_polls.end());
    m_polls.clear();
    ResumeDue(due);
    EndPass();
}

void RoutineScheduler::RunListed(std::vector<std::uint64_t>& waiting) {
    if (waiting.empty()) return;
    ++m_depth;
    // The two buffers trade places: waits yielded during the pass go to the
    // emptied list, for the next pass.
    m_due.swap(waiting);
    ResumeDue(m_due);
    EndPass();
}

void RoutineScheduler::RunFixedStep() {
    RunListed(m_fixed);
}
void RoutineScheduler::RunEndOfFrame() {
    RunListed(m_endOfFrame);
}

void RoutineScheduler::Compact() {
    if (m_ended.empty()) return;
    // Destroying a frame runs destructors of its locals, which may stop or
    // start routines: take the list first.
    std::vector<std::uint32_t> ended;
    ended.swap(m_ended);
    for (std::uint32_t slot : ended) {
        Entry& e = m_slots[slot];
        Routine::Handle h = e.handle;
        e = Entry{};
        m_freeSlots.push_back(slot);
        if (h) h.destroy();
    }
    if (m_ended.empty()) {  // keep the capacity
        ended.clear();
        m_ended.swap(ended);
    }
    // Time waits of stopped routines are dropped all at once when they are
    // most of a heap, so stopping and restarting long waits cannot grow it.
    for (TimedHeap* heap : {&m_seconds, &m_realtime}) {
        if (heap->stale < 64 || heap->stale * 2 < heap->items.size()) continue;
        std::erase_if(heap->items, [this](const TimedWait& w) { return Find(w.id) == nullptr; });
        std::make_heap(heap->items.begin(), heap->items.end(), Later{});
        heap->stale = 0;
    }
}

void RoutineScheduler::Clear() {
    for (auto& e : m_slots)
        if (e.handle) e.handle.destroy();
    m_slots.clear();
    m_freeSlots.clear();
    m_ended.clear();
    m_seconds = {};
    m_realtime = {};
    m_nextFrame.clear();
    m_polls.clear();
    m_endOfFrame.clear();
    m_fixed.clear();
    m_due.clear();
    m_live = 0;
}

}  // namespace platform
