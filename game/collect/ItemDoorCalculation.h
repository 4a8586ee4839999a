#pragma once
// The arithmetic of a gate and its symbol on the gate's label.

#include <array>
#include <optional>
#include <string>

#include "platform/core/FieldVisitor.h"

namespace CollectSystem {

enum class ItemDoorCalculation { Plus = 0, Multiply = 1, Subtract = 2, Divide = 3 };

struct ItemDoorCalculationExtension {
    // "+", "x", "-", "÷"; an unknown value logs
    // "This type of calculation doesn't exist" and gives no text.
    static std::optional<std::string> ToString(ItemDoorCalculation calculation);
};

}  // namespace CollectSystem

template <>
struct platform::EnumNames<CollectSystem::ItemDoorCalculation> {
    static constexpr std::array names{"Plus", "Multiply", "Subtract", "Divide"};
};
