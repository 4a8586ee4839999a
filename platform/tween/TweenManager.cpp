/*
 * Keeps tweens in numbered slots and advances them from two engine systems, one per frame and one
 * per fixed step. A tween normally runs its own code in Tick; after that Refresh may copy its
 * state into a compact record, and later ticks write the target from the record alone. Sync hands
 * the elapsed time back before other code touches the tween. Killing only marks a tween and queues
 * its slot; FreeKilled destroys it once the outermost Busy scope ends, so pointers held by running
 * loops and callbacks stay valid.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceCore.h"

namespace platform {

// Defers freeing while tween code (and the callbacks it runs) is on the stack.
class TweenManager::Busy {
public:
    // A count rather than a flag, because a callback run from Tick may call Kill or Complete,
    // which open scopes of their own.
    explicit Busy(TweenManager& m) : m_m(m) { ++m_m.m_busy; }
    ~Busy() {
        if (--m_m.m_busy == 0) m_m.FreeKilled();
    }

private:
    TweenManager& m_m;
};

TweenManager::TweenManager(Engine& engine) : m_engine(engine) {
    m_normal.owner = this;
    m_fixed.owner = this;
    // Slot 0 is taken up front so that Resolve can treat index 0 as no tween.
    m_slots.resize(1);
    m_slots.reserve(1024);
    m_active.reserve(1024);
    m_dead.reserve(256);
    m_engine.AddFrameSystem(&m_normal);
    m_engine.AddFixedSystem(&m_fixed);
}

TweenManager::~TweenManager() {
    // The engine holds pointers to two members of this object, so they are withdrawn before the
    // members are destroyed.
    m_engine.RemoveFrameSystem(&m_normal);
    m_engine.RemoveFixedSystem(&m_fixed);
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    core->slot = index;
    slot.core = std::move(core);
    m_active.push_back(slot.core.get());
    m_activeSlots.push_back(index);
    // Tick indexes the records by slot without a bounds check, so they must grow along with the
    // slots.
    if (m_steady.size() < m_slots.size()) m_steady.resize(m_slots.size());
    // A reused slot must not inherit the record of its former tween.
    m_steady[index] = {};
    Tween handle;
    handle.m_index = index;
    handle.m_generation = slot.generation;
    return handle;
}

TweenCore* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index == 0 || index >= m_slots.size()) return nullptr;
    const Slot& s = m_slots[index];
    if (s.generation != generation || !s.core || s.core->killed) return nullptr;
    Sync(index);  // a handle may read or change anything
    return s.core.get();
}

// Clears the flag first and copies the time once; a second call finds no record and leaves the
// tween's newer value alone.
void TweenManager::Sync(std::uint32_t slot) const {
    if (slot >= m_steady.size()) return;
    SteadyTween& s = m_steady[slot];
    if (!s.steady) return;
    s.steady = false;
    if (TweenCore* t = m_slots[slot].core.get()) t->elapsed = s.elapsed;
}

void TweenManager::Refresh(TweenCore* t) {
    if (t->slot >= m_steady.size()) return;
    SteadyTween& s = m_steady[t->slot];
    s.steady = false;
    // Tick computes just two curves itself. Unset shares the out-quad one.
    const bool easeInline = t->ease == Ease::OutQuad || t->ease == Ease::Unset || t->ease == Ease::Linear;
    // One failing condition keeps the tween on its own code. A tween with onUpdate, for example,
    // must call it at each step, which the record path does not do.
    if (t->killed || !t->playing || t->complete || !t->started || t->delayElapsed < t->delay || t->parent ||
        !t->hasTarget || t->duration <= 0 || t->useCurve || !easeInline || t->onUpdate ||
        (t->loops >= 0 && t->completedLoops >= t->loops))
        return;
    s.set = t->SteadySetter();
    if (!s.set) return;
    s.steady = true;
    s.independent = t->independentUpdate;
    s.yoyo = t->loopType == LoopType::Yoyo;
    s.incremental = t->loopType == LoopType::Incremental;
    s.linear = t->ease == Ease::Linear;
    s.type = t->updateType;
    s.loopIndex = t->completedLoops;
    s.target = t->target.handle();
    s.elapsed = t->elapsed;
    s.loopStart = t->loopStartTime;
    s.loopEnd = t->loopStartTime + t->duration;
    s.invDuration = t->invDuration;
    s.start = t->valueStart;
    s.change = t->valueChange;
}

// Takes the tween off the top-level lists only; its slot still owns it, so existing handles go on
// resolving.
bool TweenManager::Nest(TweenCore* child) {
    if (!child || child->parent || child->started || child->killed) return false;
    auto it = std::find(m_active.begin(), m_active.end(), child);
    if (it == m_active.end()) return false;
    Sync(child->slot);
    // The position comes from the iterator, which the erase on m_active invalidates, so the
    // parallel list is erased first.
    m_activeSlots.erase(m_activeSlots.begin() + (it - m_active.begin()));
    m_active.erase(it);
    return true;
}

// Runs inside a Busy scope, whose end empties m_dead. Children of a sequence are marked too, but
// without their onKill callbacks.
void TweenManager::MarkKilled(TweenCore* t, bool runOnKill) {
    if (t->killed) return;
    Sync(t->slot);
    // Set before onKill runs, so a callback that kills the same tween again returns at the top.
    t->killed = true;
    m_dead.push_back(t->slot);
    if (auto* seq = dynamic_cast<SequenceCore*>(t))
        for (auto& c : seq->children) MarkKilled(c.tween, false);
    if (runOnKill && t->onKill) t->onKill();
}

void TweenManager::Kill(TweenCore* t, bool complete) {
    if (!t || t->killed) return;
    if (t->parent) return;  // a nested tween lives and dies with its sequence
    Busy busy(*this);
    Sync(t->slot);
    // A negative loop count means no end to jump to, so such a tween is killed where it stands.
    if (complete && !t->complete && t->loops >= 0) {
        // Counts the delay as served, so that the jump to the end is not held back by it.
        t->delayElapsed = t->delay;
        t->Goto(t->FullDuration());
    }
    MarkKilled(t, true);
}

void TweenManager::Complete(TweenCore* t) {
    if (!t || t->killed || t->parent || t->loops < 0) return;
    Busy busy(*this);
    Sync(t->slot);
    t->delayElapsed = t->delay;
    if (!t->complete) t->Goto(t->FullDuration());
    if (t->autoKill) MarkKilled(t, true);
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy(*this);
    int n = 0;
    const std::size_t count = m_active.size();
    // Callbacks may add tweens, which the saved count excludes, or nest one, which shortens the
    // list; hence both bounds.
    for (std::size_t i = 0; i < count && i < m_active.size(); ++i) {
        TweenCore* t = m_active[i];
        if (t->killed || !t->hasTarget || t->target.LockObject() != target) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    int n = 0;
    const std::size_t count = m_active.size();
    for (std::size_t i = 0; i < count && i < m_active.size(); ++i) {
        TweenCore* t = m_active[i];
        if (t->killed) continue;
        Kill(t, complete);
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (const TweenCore* t : m_active) {
        if (!t->killed && t->playing && !t->complete && t->hasTarget && t->target.LockObject() == target)
            return true;
    }
    return false;
}

int TweenManager::activeCount() const {
    int n = 0;
    // Killed tweens stay listed until FreeKilled runs, so they are skipped here.
    for (const TweenCore* t : m_active)
        if (!t->killed) ++n;
    return n;
}

void TweenManager::TickNormal() {
    Tick(UpdateType::Normal);
}
void TweenManager::TickFixed() {
    Tick(UpdateType::Fixed);
}

void TweenManager::Tick(UpdateType type) {
    Busy busy(*this);
    // In a fixed tick both deltas are the same, so independentUpdate makes no difference there.
    const float scaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::deltaTime();
    const float unscaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::unscaledDeltaTime();
    const std::size_t count = m_active.size();  // tweens made during the tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = m_activeSlots[i];
        if (SteadyTween& s = m_steady[slot]; s.steady && s.type == type) {
            Object* o = Object::Resolve(s.target);
            const float e = s.elapsed + (s.independent ? unscaled : scaled);
            // Reaching loopEnd exactly already leaves this path, since loop changes and completion
            // belong to Advance.
            if (o && e >= s.loopStart && e < s.loopEnd) {
                s.elapsed = e;
                // With loopStart 0, invDuration 0.5 and e 0.5, u is 0.25 and out-quad gives 1 -
                // 0.75 * 0.75 = 0.4375 of the change.
                float u = (e - s.loopStart) * s.invDuration;
                if (s.yoyo && (s.loopIndex & 1)) u = 1 - u;
                u = u < 0 ? 0 : u > 1 ? 1 : u;
                float eased = s.linear ? u : 1 - (1 - u) * (1 - u);
                if (s.incremental) eased += static_cast<float>(s.loopIndex);
                s.set(o, s.start + s.change * eased);
                continue;
            }
            // The record still holds the time before this step, so Advance below adds the delta
            // once, not twice.
            Sync(slot);  // a loop ends or the target is gone: the tween's own code takes over
        }
        TweenCore* t = m_active[i];
        if (t->killed || t->updateType != type) continue;
        if (t->hasTarget) {
            t->liveTarget = t->target.LockObject();
            if (!t->liveTarget) {
                MarkKilled(t, false);  // dies quietly with its target
                continue;
            }
        }
        t->Advance(t->independentUpdate ? unscaled : scaled);
        t->liveTarget = nullptr;
        // Advance can run callbacks that kill this tween, hence the second look at `killed`.
        if (t->complete && t->autoKill && !t->killed) MarkKilled(t, true);
        Refresh(t);
    }
}

void TweenManager::FreeKilled() {
    // Destroying a tween's callbacks may kill further tweens: free until none is left.
    ++m_busy;
    // The raised m_busy stops Busy scopes opened by destructors from re-entering this function;
    // what they kill lands in m_dead and is picked up by this loop.
    while (!m_dead.empty()) {
        // Pointers leave m_active before their tweens are destroyed, and the slot list is rebuilt
        // in the same order.
        if (std::erase_if(m_active, [](const TweenCore* t) { return t->killed; }) > 0) {
            m_activeSlots.clear();
            for (const TweenCore* t : m_active) m_activeSlots.push_back(t->slot);
        }
        std::uint32_t i = m_dead.back();
        m_dead.pop_back();
        std::unique_ptr<TweenCore> doomed = std::move(m_slots[i].core);
        if (!doomed) continue;
        // Handles carrying the old generation now fail in Resolve, even after the slot is reused.
        ++m_slots[i].generation;
        m_free.push_back(i);
        // Destroyed last, when the slot is already consistent, so a destructor that adds a tween
        // may take this very slot.
        doomed.reset();
    }
    --m_busy;
}

}  // namespace platform
