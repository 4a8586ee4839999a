/*
 * Carries out the calls made on tween and sequence handles. A handle holds only an index and a
 * generation, and each call looks the tween up afresh through Core, doing nothing or answering a
 * default when there is none. Setters write straight into the TweenCore and return the handle for
 * chaining, while killing and completing go through the manager. Sequence calls first adopt a
 * tween, then place it on the timeline.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenManager.h"

namespace platform {

TweenCore* Tween::Core() const {
    // Index 0 marks a handle that was never bound, as a default-constructed one is.
    if (m_index == 0) return nullptr;
    Engine* e = Engine::Current();
    return e ? e->Module<TweenManager>().Resolve(m_index, m_generation) : nullptr;
}

bool Tween::IsPlaying() const {
    TweenCore* c = Core();
    return c && c->playing && !c->complete;
}
bool Tween::IsComplete() const {
    TweenCore* c = Core();
    return c && c->complete;
}
float Tween::Duration(bool includeLoops) const {
    TweenCore* c = Core();
    // With loops included, an endless tween answers infinity; three loops of 2 seconds answer 6,
    // or 2 without loops.
    return !c ? 0 : includeLoops ? c->FullDuration() : c->duration;
}
float Tween::Elapsed(bool includeLoops) const {
    TweenCore* c = Core();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return c->elapsed;
    // Takes off the loops already finished: 5 seconds into loops of 2 seconds, with two completed,
    // gives 1.
    return c->elapsed - static_cast<float>(c->completedLoops) * c->duration;
}
int Tween::CompletedLoops() const {
    TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        // A curve takes precedence over the ease when evaluated, so picking an ease has to switch
        // it off.
        c->useCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->overshootOrAmplitude = overshoot;
        c->useCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->overshootOrAmplitude = amplitude;
        c->period = period;
        c->useCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = Core()) {
        c->curve = curve;
        c->useCurve = true;
    }
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core(); c && !c->started) {
        // Zero loops becomes 1 and any negative count becomes -1, except inside a sequence, which
        // needs children of finite length and so gets 1. Loops and delay are fixed once the tween
        // has started.
        c->loops = loops == 0 ? 1 : (loops < 0 ? (c->parent ? 1 : -1) : loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Core(); c && !c->started) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetUpdate(bool isIndependentUpdate) {
    if (TweenCore* c = Core()) c->independentUpdate = isIndependentUpdate;
    return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool isIndependentUpdate) {
    if (TweenCore* c = Core()) {
        c->updateType = type;
        c->independentUpdate = isIndependentUpdate;
    }
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Core()) {
        c->target.SetObject(target);
        // Clearing the target also clears this flag; otherwise the tween would count as one whose
        // target was destroyed.
        c->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> f) {
    // Each event holds one function, so a second call replaces the first, and an empty function
    // removes it.
    if (TweenCore* c = Core()) c->onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (TweenCore* c = Core()) c->onKill = std::move(f);
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenCore* c = Core()) TweenManager::Current().Kill(c, complete);
}
void Tween::Complete() {
    if (TweenCore* c = Core()) TweenManager::Current().Complete(c);
}
void Tween::Pause() {
    // Only Advance looks at this flag. A child moved by its sequence goes through Goto and is not
    // held back by it.
    if (TweenCore* c = Core()) c->playing = false;
}
void Tween::Play() {
    if (TweenCore* c = Core()) c->playing = true;
}

SequenceCore* Sequence::SeqCore() const {
    // Null both for a dead handle and for a tween that is not a sequence, so callers have to test
    // it.
    return dynamic_cast<SequenceCore*>(Core());
}

namespace {
// Takes `tween` into the sequence; refused (logged) for a running, nested or dead tween.
TweenCore* Adoptable(SequenceCore* seq, const Tween& tween) {
    if (!seq) return nullptr;
    TweenCore* child = tween.Core();
    // The order matters: Nest is asked last, so it never receives null or the sequence itself.
    if (!child || child == seq || !TweenManager::Current().Nest(child)) {
        Log::Warning("A tween that is already running, nested or killed cannot be added to a sequence");
        return nullptr;
    }
    child->parent = seq;
    return child;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    SequenceCore* s = SeqCore();
    // The duration includes trailing intervals: after a 2 second tween and AppendInterval(1), the
    // next one starts at 3.
    if (TweenCore* c = Adoptable(s, tween)) s->Place(c, s->duration);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    SequenceCore* s = SeqCore();
    // Starts alongside the tween placed last, or at 0 in an empty sequence. The duration grows
    // only if this tween ends later than everything else.
    if (TweenCore* c = Adoptable(s, tween)) s->Place(c, s->lastStart);
    return *this;
}
Sequence& Sequence::Insert(float at, Tween tween) {
    SequenceCore* s = SeqCore();
    if (TweenCore* c = Adoptable(s, tween)) s->Place(c, at > 0 ? at : 0);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows. The last start time stays, so a Join after an interval still lines up
    // with the tween before it.
    if (SequenceCore* s = SeqCore(); s && seconds > 0) s->duration += seconds;
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    // A 2 second tween at 0 moved by 1 second starts at 1, and the sequence then lasts 3.
    if (SequenceCore* s = SeqCore(); s && seconds > 0) s->Shift(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Sits exactly at the current end without lengthening the sequence, so a tween appended next
    // starts at the same time.
    if (SequenceCore* s = SeqCore()) s->AddCallback(s->duration, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (SequenceCore* s = SeqCore()) s->AddCallback(at > 0 ? at : 0, std::move(callback));
    return *this;
}

}  // namespace platform
