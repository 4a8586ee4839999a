#pragma once
// A progress-bar model: a value within [min, max], an animated value that
// follows it at once (Instant), over time (Smooth, at animateValueSpeed units
// per second of scaled time) or only when callers move it (Custom), four
// change events, and a list of displays updated in order.
//
// A maximum below the minimum leaves an empty range: values clamp to the
// minimum, progress reads 0, and the first such range is logged once.
//
// Main thread only.

#include <functional>
#include <vector>

#include "framework/ui/progress/ProgressTarget.h"
#include "platform/core/Event.h"

namespace Morvane::UI::ProgressSystem {

enum class AnimateValueMode : std::int32_t { Instant = 0, Smooth = 1, Custom = 2 };

using ProgressorSerializedEvent = platform::Event<float>;

class Progressor : public platform::Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    AnimateValueMode animateValueMode = AnimateValueMode::Instant;
    float animateValue = 0;
    float animateValueSpeed = 2;
    bool wholeNumbers = false;
    std::vector<platform::Ref<ProgressTarget>> listProgressTarget;
    ProgressorSerializedEvent onValueChanged, onProgressChanged, onAnimateValueChanged,
        onAnimateProgressChanged;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- reads (rounded down when wholeNumbers) ---
    float Value() const { return W(value); }
    float MinValue() const { return W(minValue); }
    float MaxValue() const { return W(EffectiveMax()); }
    float AnimateValue() const {
        return W(animateValueMode == AnimateValueMode::Instant ? value : animateValue);
    }
    float Progress() const;
    float AnimateProgress() const;
    float InverseProgress() const { return 1 - Progress(); }
    float InverseAnimateProgress() const { return 1 - AnimateProgress(); }
    bool IsProgressMax() const { return value == maxValue; }
    bool IsProgressMin() const { return value == minValue; }
    bool IsAnimateProgressMax() const { return animateValue == maxValue; }
    bool IsAnimateProgressMin() const { return animateValue == minValue; }
    AnimateValueMode GetAnimateValueMode() const { return animateValueMode; }
    float AnimateValueSpeed() const { return animateValueSpeed; }
    bool WholeNumbers() const { return wholeNumbers; }

    // --- writes: notifying and silent (targets updated, no events) ---
    void SetValue(float v) { SetValueInternal(v, true, true); }
    void SetValueSilent(float v) { SetValueInternal(v, true, false); }
    void SetAnimateValue(float v) { SetAnimateValueInternal(v, true, true); }
    void SetAnimateValueSilent(float v) { SetAnimateValueInternal(v, true, false); }
    void SetMinValue(float v) { SetMinInternal(v, true, true); }
    void SetMinValueSilent(float v) { SetMinInternal(v, true, false); }
    void SetMaxValue(float v) { SetMaxInternal(v, true, true); }
    void SetMaxValueSilent(float v) { SetMaxInternal(v, true, false); }
    void SetProgress(float p) { SetValue(ValueAt(p)); }
    void SetProgressSilent(float p) { SetValueSilent(ValueAt(p)); }
    void SetAnimateProgress(float p) { SetAnimateValue(ValueAt(p)); }
    void SetAnimateProgressSilent(float p) { SetAnimateValueSilent(ValueAt(p)); }
    void SetInverseProgress(float p);
    void SetInverseAnimateProgress(float p);
    void SetValueAndAnimateValue(float v);
    void SetValueAndAnimateValueSilent(float v);
    void SetValue_Editor(float v);
    void SetAnimateValue_Editor(float v);
    void SetAnimateValueMode(AnimateValueMode mode);
    void SetAnimateValueSpeed(float speed) { animateValueSpeed = speed; }
    void SetWholeNumbers(bool whole);

    bool AddProgressTarget(ProgressTarget* target);
    bool RemoveProgressTarget(ProgressTarget* target);
    int CountProgressTarget() const { return static_cast<int>(listProgressTarget.size()); }
    void ForeachListProgressTarget(const std::function<void(ProgressTarget*)>& action);

    void UpdateTargets();
    bool smoothing() const { return m_crAnimateValueMachine.IsValid(); }

private:
    float W(float x) const;
    float EffectiveMax() const { return maxValue < minValue ? minValue : maxValue; }
    float Clamp(float v) const;
    float ValueAt(float progress) const;
    void CheckRange();
    // Logs and returns true for NaN, which no setter stores.
    bool RefusedNaN(float v, const char* what) const;
    void SetValueInternal(float v, bool updateTargets, bool notify);
    void SetAnimateValueInternal(float v, bool updateTargets, bool notify);
    void SetMinInternal(float v, bool updateTargets, bool notify);
    void SetMaxInternal(float v, bool updateTargets, bool notify);
    void AfterBoundChanged(float valueBefore, float animateBefore, bool updateTargets, bool notify);
    bool ApplyModeAfterValueChange();
    void FireValueAndProgress();
    void FireAnimated();
    void FireOne(ProgressorSerializedEvent& event, float argument);
    void StartSmoothing();
    void StopSmoothing();
    platform::Routine AnimateValueMachine();

    platform::RoutineHandle m_crAnimateValueMachine;
    bool m_reversedRangeLogged = false;
};

}  // namespace Morvane::UI::ProgressSystem

template <>
struct platform::EnumNames<Morvane::UI::ProgressSystem::AnimateValueMode> {
    static constexpr std::array<const char*, 3> names{"Instant", "Smooth", "Custom"};
};
