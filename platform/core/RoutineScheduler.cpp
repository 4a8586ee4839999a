#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

using WaitKind = Routine::WaitKind;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    Add(h, owner, false);
    std::uint64_t id = h.promise().id;
    Drive(h);
    return {id};
}

std::size_t RoutineScheduler::Add(Routine::Handle h, const Behaviour* owner, bool nested) {
    auto& p = h.promise();
    p.scheduler = this;
    p.id = m_nextId++;
    m_entries.push_back({h, p.id, owner, nested});
    return m_entries.size() - 1;
}

bool RoutineScheduler::WaitOver(Routine::promise_type& p) const {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::NextFrame: return m_time.frameCount > p.yieldFrame;
        case WaitKind::Seconds: return m_time.time >= p.resumeAt;
        case WaitKind::Realtime: return m_time.realtimeSinceStartup >= p.resumeAt;
        case WaitKind::Poll:
            if (p.custom) return !p.custom->keepWaiting();
            return !p.poll || !p.poll();
        case WaitKind::EndOfFrame:
        case WaitKind::FixedUpdate:
        case WaitKind::Nested: return false;
    }
    return false;
}

void RoutineScheduler::Drive(Routine::Handle h) {
    ++m_depth;
    for (;;) {
        auto& p = h.promise();
        if (p.stopped) break;
        p.wait = WaitKind::None;
        p.poll = nullptr;
        p.custom.reset();
        try {
            h.resume();
        } catch (...) {
            // resume() itself does not throw: unhandled_exception keeps the error.
        }
        if (h.done() || p.stopped) {
            if (h.done()) Finish(h);
            break;
        }
        if (p.wait == WaitKind::Nested) {
            Routine::Handle child = p.nested;
            const Behaviour* owner = nullptr;
            for (auto& e : m_entries)
                if (e.handle == h) owner = e.owner;
            Add(child, owner, true);
            child.promise().parent = h;
            Drive(child);
            // The child may have ended at once, resuming this routine already.
            break;
        }
        // Polled waits are tested at once; over ones run on in the same frame.
        if (p.wait == WaitKind::Poll && WaitOver(p)) continue;
        break;
    }
    --m_depth;
    if (m_depth == 0 && m_dirty) Compact();
}

void RoutineScheduler::Finish(Routine::Handle h) {
    auto& p = h.promise();
    p.done = true;
    m_dirty = true;
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        } catch (...) {
            Log::Exception("unknown exception in a routine");
        }
    }
    Routine::Handle parent = p.parent;
    if (parent && !parent.promise().stopped && !parent.promise().done && parent.promise().nested == h) {
        parent.promise().nested = {};
        Drive(parent);
    }
}

void RoutineScheduler::StopHandle(Routine::Handle h) {
    auto& p = h.promise();
    if (p.done || p.stopped) return;
    p.stopped = true;
    m_dirty = true;
    if (p.nested) StopHandle(p.nested);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : m_entries)
        if (e.id == handle.id) {
            StopHandle(e.handle);
            break;
        }
    if (m_depth == 0 && m_dirty) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& e : m_entries)
        if (e.owner == owner) StopHandle(e.handle);
    if (m_depth == 0 && m_dirty) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& e : m_entries)
        if (e.id == handle.id) return !e.handle.promise().done && !e.handle.promise().stopped;
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    std::size_t n = 0;
    for (auto& e : m_entries)
        if (!e.handle.promise().done && !e.handle.promise().stopped) ++n;
    return n;
}

void RoutineScheduler::RunKind(WaitKind kind) {
    ++m_depth;
    // Routines started during the pass already ran to their first wait.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = m_entries[i].handle;
        auto& p = h.promise();
        if (p.done || p.stopped) continue;
        bool over;
        if (kind == WaitKind::None)
            over = p.wait != WaitKind::EndOfFrame && p.wait != WaitKind::FixedUpdate && WaitOver(p);
        else
            over = p.wait == kind;
        if (over) Drive(h);
    }
    --m_depth;
    if (m_depth == 0 && m_dirty) Compact();
}

void RoutineScheduler::RunFrame() { RunKind(WaitKind::None); }
void RoutineScheduler::RunFixedStep() {
    if (m_fixedWaits == 0) return;
    m_fixedWaits = 0;
    RunKind(WaitKind::FixedUpdate);
}

void RoutineScheduler::RunEndOfFrame() {
    if (m_endOfFrameWaits == 0) return;
    m_endOfFrameWaits = 0;
    RunKind(WaitKind::EndOfFrame);
}

void RoutineScheduler::Compact() {
    m_dirty = false;
    auto it = std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) {
        auto& p = e.handle.promise();
        if (!p.done && !p.stopped) return false;
        e.handle.destroy();
        return true;
    });
    m_entries.erase(it, m_entries.end());
}

void RoutineScheduler::Clear() {
    for (auto& e : m_entries) e.handle.destroy();
    m_entries.clear();
    m_dirty = false;
}

}  // namespace platform
