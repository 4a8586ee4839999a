#pragma once
// What a progress bar shows its state on, and the quantities a display picks.

#include <array>

#include "platform/core/Behaviour.h"

namespace Morvane::UI::ProgressSystem {

class Progressor;

enum class TargetProgress : std::int32_t {
    Progress = 0,
    AnimateProgress = 1,
    InverseProgress = 2,
    InverseAnimateProgress = 3
};
enum class TargetVariable : std::int32_t {
    MinValue = 0,
    MaxValue = 1,
    Value = 2,
    AnimateValue = 3,
    Progress = 4,
    AnimateProgress = 5,
    InverseProgress = 6,
    InverseAnimateProgress = 7
};

// A display of a progressor, updated by it in list order.
class ProgressTarget : public platform::Behaviour {
public:
    virtual void UpdateTarget(Progressor& progressor) = 0;
    // Editor reset: fills references from the component's own object.
    virtual void Reset() {}
};

class ProgressUtility {
public:
    // A value outside the table logs "Not code for targetProgress: " and gives Progress.
    static float GetTargetProgressValue(const Progressor& progressor, TargetProgress targetProgress);
    // A value outside the table logs "Not code for targetVariable: " and gives Progress.
    static float GetTargetVariableValue(const Progressor& progressor, TargetVariable targetVariable);
};

}  // namespace Morvane::UI::ProgressSystem

template <>
struct platform::EnumNames<Morvane::UI::ProgressSystem::TargetProgress> {
    static constexpr std::array<const char*, 4> names{"Progress", "AnimateProgress", "InverseProgress",
                                                      "InverseAnimateProgress"};
};
template <>
struct platform::EnumNames<Morvane::UI::ProgressSystem::TargetVariable> {
    static constexpr std::array<const char*, 8> names{
        "MinValue", "MaxValue",        "Value",           "AnimateValue",
        "Progress", "AnimateProgress", "InverseProgress", "InverseAnimateProgress"};
};
