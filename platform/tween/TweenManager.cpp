#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenAccess.h"

namespace platform {

// Defers freeing while tween code (and the callbacks it runs) is on the stack.
class TweenManager::Busy {
public:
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
    m_slots.resize(1);
    m_slots.reserve(1024);
    m_active.reserve(1024);
    m_steady.reserve(1024);
    m_targets.reserve(1024);
    m_dead.reserve(256);
    m_engine.AddFrameSystem(&m_normal);
    m_engine.AddFixedSystem(&m_fixed);
}

TweenManager::~TweenManager() {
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
    slot.activeIndex = static_cast<std::uint32_t>(m_active.size());
    m_active.push_back(slot.core.get());
    m_steady.emplace_back();
    m_targets.emplace_back();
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

void TweenManager::Sync(std::uint32_t slot) const {
    if (slot >= m_slots.size()) return;
    const std::uint32_t i = m_slots[slot].activeIndex;
    if (i == kNotActive) return;
    SteadyTween& s = m_steady[i];
    if (s.kind == SteadyKind::None) return;
    s.kind = SteadyKind::None;
    m_active[i]->elapsed = s.elapsed;
}

void TweenManager::Refresh(TweenCore* t) {
    const std::uint32_t i = m_slots[t->slot].activeIndex;
    if (i == kNotActive) return;
    SteadyTween& s = m_steady[i];
    s.kind = SteadyKind::None;
    const bool easeInline = t->ease == Ease::OutQuad || t->ease == Ease::Unset || t->ease == Ease::Linear;
    if (t->killed || !t->playing || t->complete || !t->started || t->delayElapsed < t->delay || t->parent ||
        !t->hasTarget || t->duration <= 0 || t->useCurve || !easeInline || t->onUpdate ||
        (t->loops >= 0 && t->completedLoops >= t->loops))
        return;
    const SteadyKind kind = t->SteadyWrite();
    if (kind == SteadyKind::None) return;
    s.kind = kind;
    s.flags = static_cast<std::uint8_t>(
        (t->independentUpdate ? kIndependent : 0) | (t->ease == Ease::Linear ? kLinear : 0) |
        (t->loopType == LoopType::Yoyo && (t->completedLoops & 1) ? kReverse : 0) |
        (t->updateType == UpdateType::Fixed ? kFixed : 0));
    s.increment = t->loopType == LoopType::Incremental ? static_cast<float>(t->completedLoops) : 0.0f;
    s.target = t->target.LockObject();
    if (!s.target) {
        s.kind = SteadyKind::None;
        return;
    }
    m_targets[i] = t->target.handle();
    s.elapsed = t->elapsed;
    s.loopStart = t->loopStartTime;
    s.loopEnd = t->loopStartTime + t->duration;
    s.invDuration = t->invDuration;
    s.start = t->valueStart;
    s.change = t->valueChange;
}

bool TweenManager::Nest(TweenCore* child) {
    if (!child || child->parent || child->started || child->killed) return false;
    auto it = std::find(m_active.begin(), m_active.end(), child);
    if (it == m_active.end()) return false;
    Sync(child->slot);
    const auto at = it - m_active.begin();
    m_steady.erase(m_steady.begin() + at);
    m_targets.erase(m_targets.begin() + at);
    m_active.erase(it);
    m_slots[child->slot].activeIndex = kNotActive;
    for (auto i = static_cast<std::size_t>(at); i < m_active.size(); ++i)
        m_slots[m_active[i]->slot].activeIndex = static_cast<std::uint32_t>(i);
    return true;
}

void TweenManager::MarkKilled(TweenCore* t, bool runOnKill) {
    if (t->killed) return;
    Sync(t->slot);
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
    if (complete && !t->complete && t->loops >= 0) {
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

namespace {
using namespace tweenaccess;
}  // namespace

template <class Access>
std::size_t TweenManager::RunKind(std::size_t i, std::size_t count, std::uint8_t pass, const float* deltas) {
    // No callback runs here and nothing is added, so the records stay where they are.
    SteadyTween* const records = m_steady.data();
    for (; i < count; ++i) {
        SteadyTween& s = records[i];
        if (s.kind != Access::kKind) break;
        if ((s.flags & kFixed) != pass) continue;  // a record is dropped whenever its update type changes
        const float e = s.elapsed + deltas[s.flags & kIndependent];
        if (!(e >= s.loopStart && e < s.loopEnd)) break;
        s.elapsed = e;
        // Selects instead of branches: the records of one run mix their settings.
        const float forward = (e - s.loopStart) * s.invDuration;
        const float back = 1 - forward;
        float u = (s.flags & kReverse) ? back : forward;
        u = u < 1.0f ? u : 1.0f;  // the forms of minss and maxss
        u = 0.0f < u ? u : 0.0f;
        const float outQuad = 1 - (1 - u) * (1 - u);
        const float eased = (s.flags & kLinear) ? u : outQuad;
        Access::Set(s.target, s.start + s.change * (eased + s.increment));
    }
    return i;
}

std::size_t TweenManager::RunSteady(std::size_t i, std::size_t count, std::uint8_t pass,
                                    const float* deltas) {
    switch (m_steady[i].kind) {
        case SteadyKind::Position:
            return RunKind<PositionAccess>(i, count, pass, deltas);
        case SteadyKind::LocalPosition:
            return RunKind<LocalPositionAccess>(i, count, pass, deltas);
        case SteadyKind::Scale:
            return RunKind<ScaleAccess>(i, count, pass, deltas);
        case SteadyKind::Euler:
            return RunKind<EulerAccess>(i, count, pass, deltas);
        case SteadyKind::LocalEuler:
            return RunKind<LocalEulerAccess>(i, count, pass, deltas);
        case SteadyKind::GroupAlpha:
            return RunKind<GroupAlphaAccess>(i, count, pass, deltas);
        case SteadyKind::Color:
            return RunKind<ColorAccess>(i, count, pass, deltas);
        case SteadyKind::Anchored:
            return RunKind<AnchoredAccess>(i, count, pass, deltas);
        case SteadyKind::None:
            break;
    }
    return i;
}

void TweenManager::Tick(UpdateType type) {
    Busy busy(*this);
    const float scaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::deltaTime();
    const float unscaled = type == UpdateType::Fixed ? Time::fixedDeltaTime() : Time::unscaledDeltaTime();
    const std::uint8_t pass = type == UpdateType::Fixed ? kFixed : 0;
    const float deltas[2] = {scaled, unscaled};  // by the kIndependent bit
    const std::size_t count = m_active.size();   // tweens made during the tick wait for the next
    // Targets are tested once for the whole pass, and again only after tween
    // code (which may destroy objects) has run and an object was destroyed.
    if (detail::g_handles.releases != m_checkedReleases) Revalidate();
    for (std::size_t i = 0; i < count;) {
        // A run of steady records of one kind, written by that kind's own loop.
        const std::size_t next = RunSteady(i, count, pass, deltas);
        if (next != i) {
            i = next;
            continue;
        }
        const std::size_t current = i++;
        if (SteadyTween& s = m_steady[current]; s.kind != SteadyKind::None) {
            // A loop ends here: the tween's own code takes over.
            s.kind = SteadyKind::None;
            m_active[current]->elapsed = s.elapsed;
        }
        TweenCore* t = m_active[current];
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
        if (t->complete && t->autoKill && !t->killed) MarkKilled(t, true);
        Refresh(t);
        if (detail::g_handles.releases != m_checkedReleases) Revalidate();
    }
}

void TweenManager::Revalidate() {
    m_checkedReleases = detail::g_handles.releases;
    for (std::size_t i = 0; i < m_steady.size(); ++i) {
        SteadyTween& s = m_steady[i];
        if (s.kind == SteadyKind::None || Object::Resolve(m_targets[i]) == s.target) continue;
        // Gone: the tween's own code finds that out and ends the tween quietly.
        s.kind = SteadyKind::None;
        m_active[i]->elapsed = s.elapsed;
    }
}

void TweenManager::FreeKilled() {
    // Destroying a tween's callbacks may kill further tweens: free until none is left.
    ++m_busy;
    while (!m_dead.empty()) {
        // Drops the killed from the active list and their records, keeping creation order.
        std::size_t kept = 0;
        for (std::size_t r = 0; r < m_active.size(); ++r) {
            TweenCore* t = m_active[r];
            if (t->killed) {
                m_slots[t->slot].activeIndex = kNotActive;
                continue;
            }
            m_active[kept] = t;
            m_steady[kept] = m_steady[r];
            m_targets[kept] = m_targets[r];
            m_slots[t->slot].activeIndex = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        m_active.resize(kept);
        m_steady.resize(kept);
        m_targets.resize(kept);
        std::uint32_t i = m_dead.back();
        m_dead.pop_back();
        std::unique_ptr<TweenCore> doomed = std::move(m_slots[i].core);
        if (!doomed) continue;
        ++m_slots[i].generation;
        m_free.push_back(i);
        doomed.reset();
    }
    --m_busy;
}

}  // namespace platform
