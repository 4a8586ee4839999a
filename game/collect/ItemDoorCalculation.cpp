/*
 * Turns a gate's arithmetic into the sign for its label.
 */
#include "game/collect/ItemDoorCalculation.h"

#include "platform/core/Log.h"

namespace CollectSystem {

// The switch has no default, so a value outside the four, such as 7, runs on to the error and
// gives nullopt; the gate's label then shows its number alone.
std::optional<std::string> ItemDoorCalculationExtension::ToString(ItemDoorCalculation calculation) {
    switch (calculation) {
        case ItemDoorCalculation::Plus:
            return "+";
        case ItemDoorCalculation::Multiply:
            return "x";
        case ItemDoorCalculation::Subtract:
            return "-";
        case ItemDoorCalculation::Divide:
            return "\u00f7";
    }
    platform::Log::Error("This type of calculation doesn't exist");
    return std::nullopt;
}

}  // namespace CollectSystem
