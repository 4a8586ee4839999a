/*
 * Moves a value and its animated follower through a bounded range and pushes each accepted change
 * to the displays first and to the event listeners second. Setters refuse NaN, clamp, compare with
 * the stored number and then let the mode decide what the animated value does. In Smooth mode a
 * single routine, tracked by its handle, closes the gap step by step and does its own updating and
 * firing. Stored numbers keep their fractions; whole-number rounding happens on reading.
 */
#include "framework/ui/progress/Progressor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Math.h"

namespace Morvane::UI::ProgressSystem {

namespace {

// A number outside the enum is returned as digits, so a mode of 7 is logged as "7".
std::string ModeName(AnimateValueMode mode) {
    switch (mode) {
        case AnimateValueMode::Instant:
            return "Instant";
        case AnimateValueMode::Smooth:
            return "Smooth";
        case AnimateValueMode::Custom:
            return "Custom";
    }
    return std::to_string(static_cast<std::int32_t>(mode));
}

}  // namespace

void Progressor::Fields(platform::FieldVisitor& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("animateValueMode", animateValueMode);
    v("animateValue", animateValue);
    v("animateValueSpeed", animateValueSpeed);
    v("wholeNumbers", wholeNumbers);
    v("listProgressTarget", listProgressTarget);
    v("onValueChanged", onValueChanged);
    v("onProgressChanged", onProgressChanged);
    v("onAnimateValueChanged", onAnimateValueChanged);
    v("onAnimateProgressChanged", onAnimateProgressChanged);
}

// Fires all four events even though nothing has changed, so listeners receive the initial state
// too.
void Progressor::Start() {
    CheckRange();
    // The displays match the serialized state from the first frame on.
    UpdateTargets();
    FireValueAndProgress();
    FireAnimated();
}

// Picks up a gap left while the bar was inactive, since StartSmoothing starts nothing then.
void Progressor::OnEnable() {
    if (animateValue != value && !m_crAnimateValueMachine.IsValid())
        m_crAnimateValueMachine = StartRoutine(AnimateValueMachine());
}

// The animated value stays where it had got to, and the cleared handle lets OnEnable start a new
// routine.
void Progressor::OnDisable() {
    StopSmoothing();
}

// Floor rounds towards negative infinity, so -0.5 reads as -1, not 0.
float Progressor::W(float x) const {
    return wholeNumbers ? std::floor(x) : x;
}

float Progressor::Progress() const {
    const float min = MinValue(), max = MaxValue();
    // Works on the rounded reads: with whole numbers, 3.7 in 0 to 10 gives 3 / 10 = 0.3. The
    // equality test prevents a division by zero and also catches bounds that only become equal by
    // rounding, such as 0 and 0.5.
    return max == min ? 0 : (Value() - min) / (max - min);
}

float Progressor::AnimateProgress() const {
    const float min = MinValue(), max = MaxValue();
    return max == min ? 0 : (AnimateValue() - min) / (max - min);
}

// NaN fails both comparisons and would come out unchanged, which is why the setters refuse it
// before calling this.
float Progressor::Clamp(float v) const {
    if (v < minValue) return minValue;
    const float max = EffectiveMax();
    return v > max ? max : v;
}

float Progressor::ValueAt(float progress) const {
    // In a range of 10 to 20, a progress of 0.25 gives 12.5, and 1.5 is cut to 1 and gives 20.
    return minValue + (EffectiveMax() - minValue) * platform::Math::Clamp01(progress);
}

void Progressor::CheckRange() {
    if (maxValue >= minValue || m_reversedRangeLogged) return;
    m_reversedRangeLogged = true;
    platform::Log::Error("Progressor: maxValue " + std::to_string(maxValue) + " is below minValue " +
                             std::to_string(minValue) + "; values are clamped to the minimum",
                         this);
}

void Progressor::SetInverseProgress(float p) {
    SetProgress(1 - platform::Math::Clamp01(p));
}
void Progressor::SetInverseAnimateProgress(float p) {
    SetAnimateProgress(1 - platform::Math::Clamp01(p));
}

// Returns true only if the animated value moved along at once, which tells the caller to fire the
// animated events as well. Smooth returns false because its routine fires them with each step.
bool Progressor::ApplyModeAfterValueChange() {
    switch (animateValueMode) {
        case AnimateValueMode::Instant:
            animateValue = value;
            return true;
        case AnimateValueMode::Smooth:
            StartSmoothing();
            return false;
        case AnimateValueMode::Custom:
            return false;
    }
    platform::Log::Error("Chưa code cho animate value này: " + ModeName(animateValueMode), this);
    return false;
}

bool Progressor::RefusedNaN(float v, const char* what) const {
    if (!std::isnan(v)) return false;
    // NaN compares unequal to everything: stored, it would show "NaN%", fire on
    // every repeat and never let the smoothing settle.
    platform::Log::Error(std::string("Progressor: NaN refused as ") + what, this);
    return true;
}

void Progressor::SetValueInternal(float v, bool updateTargets, bool notify) {
    if (RefusedNaN(v, "value")) return;
    v = Clamp(v);
    // Compared after clamping, so setting 12 on a bar that already stands at its maximum of 10
    // updates and fires nothing.
    if (v == value) return;
    value = v;
    // Must run before the targets are updated, or they would draw the old animated value in
    // Instant mode.
    const bool animateChanged = ApplyModeAfterValueChange();
    if (updateTargets) UpdateTargets();
    if (notify) {
        FireValueAndProgress();
        if (animateChanged) FireAnimated();
    }
}

void Progressor::SetAnimateValueInternal(float v, bool updateTargets, bool notify) {
    if (RefusedNaN(v, "animated value")) return;
    v = Clamp(v);
    if (v == animateValue) return;
    animateValue = v;
    switch (animateValueMode) {
        case AnimateValueMode::Smooth:
            // In Smooth mode a moved animated value does not stay: set to 2 while value is 8, it
            // travels from 2 back to 8.
            StartSmoothing();
            break;
        case AnimateValueMode::Instant:
        case AnimateValueMode::Custom:
            break;
        default:
            platform::Log::Error("Chưa code cho animate value này: " + ModeName(animateValueMode), this);
    }
    if (updateTargets) UpdateTargets();
    if (notify) FireAnimated();
}

void Progressor::SetMinInternal(float v, bool updateTargets, bool notify) {
    if (RefusedNaN(v, "minimum") || v == minValue) return;
    // Taken before the bound changes, because the clamping that follows may overwrite both
    // numbers.
    const float valueBefore = value, animateBefore = animateValue;
    minValue = v;
    AfterBoundChanged(valueBefore, animateBefore, updateTargets, notify);
}

void Progressor::SetMaxInternal(float v, bool updateTargets, bool notify) {
    if (RefusedNaN(v, "maximum")) return;
    const float valueBefore = value, animateBefore = animateValue;
    maxValue = v;
    AfterBoundChanged(valueBefore, animateBefore, updateTargets, notify);
}

// Progress events fire without a comparison, since a new bound shifts the ratio even when the
// value stays. For example, value 4 in 0 to 10 reads 0.4, and with the maximum lowered to 5 it
// reads 0.8. The value events fire only if clamping really moved the number.
void Progressor::AfterBoundChanged(float valueBefore, float animateBefore, bool updateTargets, bool notify) {
    CheckRange();
    // Values outside the new range move onto it silently (the mode applies).
    if (Clamp(value) != value) SetValueInternal(Clamp(value), false, false);
    if (Clamp(animateValue) != animateValue) SetAnimateValueInternal(Clamp(animateValue), false, false);
    if (updateTargets) UpdateTargets();
    if (!notify) return;
    if (value != valueBefore) FireOne(onValueChanged, Value());
    FireOne(onProgressChanged, Progress());
    if (animateValue != animateBefore) FireOne(onAnimateValueChanged, AnimateValue());
    FireOne(onAnimateProgressChanged, AnimateProgress());
}

void Progressor::SetValueAndAnimateValue(float v) {
    // Checked here as well, because the inner setters would just return and the update and events
    // below would still run.
    if (RefusedNaN(v, "value")) return;
    SetValueInternal(v, false, false);
    // In Smooth mode the line above may have started the routine. It yields before its first step,
    // then finds both numbers equal and ends without moving anything.
    SetAnimateValueInternal(v, false, false);
    UpdateTargets();
    FireValueAndProgress();
    FireAnimated();
}

void Progressor::SetValueAndAnimateValueSilent(float v) {
    if (RefusedNaN(v, "value")) return;
    SetValueInternal(v, false, false);
    SetAnimateValueInternal(v, false, false);
    UpdateTargets();
}

// Bypasses the mode: the stored animated value is left alone, no smoothing starts and only the
// value and progress events fire.
void Progressor::SetValue_Editor(float v) {
    if (RefusedNaN(v, "value")) return;
    v = Clamp(v);
    if (v == value) return;
    value = v;
    UpdateTargets();
    FireValueAndProgress();
}

void Progressor::SetAnimateValue_Editor(float v) {
    if (RefusedNaN(v, "animated value")) return;
    v = Clamp(v);
    if (v == animateValue) return;
    animateValue = v;
    UpdateTargets();
    FireAnimated();
}

void Progressor::SetAnimateValueMode(AnimateValueMode mode) {
    if (mode == animateValueMode) return;
    animateValueMode = mode;
    switch (mode) {
        case AnimateValueMode::Smooth:
            StartSmoothing();
            return;
        case AnimateValueMode::Instant:
        case AnimateValueMode::Custom:
            // The stored animated value stays at the point the routine had reached.
            StopSmoothing();
            return;
    }
    StopSmoothing();
    platform::Log::Error("Not code for AnimateValueMode: " + ModeName(mode), this);
}

// The stored numbers do not change, but what the reads return does (3.7 becomes 3), so displays
// and listeners are refreshed.
void Progressor::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers) return;
    wholeNumbers = whole;
    UpdateTargets();
    FireValueAndProgress();
    FireAnimated();
}

bool Progressor::AddProgressTarget(ProgressTarget* target) {
    const platform::Ref<ProgressTarget> ref(target);
    if (std::find(listProgressTarget.begin(), listProgressTarget.end(), ref) != listProgressTarget.end())
        return false;
    listProgressTarget.push_back(ref);
    // The new display is brought up to date at once. If it throws, the error is logged and it
    // stays in the list; a null target is stored without an update.
    if (target) {
        try {
            target->UpdateTarget(*this);
        } catch (...) {
            platform::LogCurrentException(this);
        }
    }
    return true;
}

bool Progressor::RemoveProgressTarget(ProgressTarget* target) {
    auto it = std::find(listProgressTarget.begin(), listProgressTarget.end(),
                        platform::Ref<ProgressTarget>(target));
    if (it == listProgressTarget.end()) return false;
    listProgressTarget.erase(it);
    return true;
}

// The action must cope with null, as Lock() is passed on unfiltered, and must not add or remove
// targets, which would invalidate the running loop.
void Progressor::ForeachListProgressTarget(const std::function<void(ProgressTarget*)>& action) {
    for (auto& t : listProgressTarget) action(t.Lock());
}

void Progressor::UpdateTargets() {
    // One try spans the whole loop, so a target that throws ends this pass and those after it wait
    // for the next update.
    try {
        for (auto& t : listProgressTarget)
            if (ProgressTarget* target = t.Lock()) target->UpdateTarget(*this);
    } catch (...) {
        platform::LogCurrentException(this);
    }
}

void Progressor::FireValueAndProgress() {
    try {
        onValueChanged.Invoke(Value());
        // Progress is read after the first event has returned, so a listener that changes the
        // value there makes this event report the newer state.
        onProgressChanged.Invoke(Progress());
    } catch (...) {
        platform::LogCurrentException(this);
    }
}

void Progressor::FireAnimated() {
    try {
        onAnimateValueChanged.Invoke(AnimateValue());
        onAnimateProgressChanged.Invoke(AnimateProgress());
    } catch (...) {
        platform::LogCurrentException(this);
    }
}

// Has its own try, so in AfterBoundChanged a throwing listener of one event does not keep the
// others from firing.
void Progressor::FireOne(ProgressorSerializedEvent& event, float argument) {
    try {
        event.Invoke(argument);
    } catch (...) {
        platform::LogCurrentException(this);
    }
}

void Progressor::StartSmoothing() {
    // A running routine needs no restart, because it reads value afresh in each step and so heads
    // for the new goal.
    if (m_crAnimateValueMachine.IsValid() || animateValue == value) return;
    // An inactive bar catches up when it is enabled again.
    if (!isActiveAndEnabled()) return;
    m_crAnimateValueMachine = StartRoutine(AnimateValueMachine());
}

void Progressor::StopSmoothing() {
    if (m_crAnimateValueMachine.IsValid()) StopRoutine(m_crAnimateValueMachine);
    // StartSmoothing and smoothing() judge by this handle, so it must not outlive the routine.
    m_crAnimateValueMachine = {};
}

platform::Routine Progressor::AnimateValueMachine() {
    // Lets the caller store the handle and finish its own changes before the first step.
    co_yield nullptr;
    for (;;) {
        // Arrival is tested one round after the last step, so the final value has been drawn and
        // announced before the routine ends.
        if (animateValue == value) {
            m_crAnimateValueMachine = {};
            co_return;
        }
        // A speed of 0 (or less, or NaN) would never arrive: it means no smoothing at all.
        animateValue = animateValueSpeed > 0
                           ? platform::Math::MoveTowards(animateValue, value,
                                                         animateValueSpeed * platform::Time::deltaTime())
                           : value;
        UpdateTargets();
        FireAnimated();
        co_yield nullptr;
    }
}

}  // namespace Morvane::UI::ProgressSystem
