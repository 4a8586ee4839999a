#pragma once
// The kind of an in-app product, and its texts in engine data.

#include <array>

#include "platform/core/FieldVisitor.h"

namespace Morvane::IAPSystem {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

}  // namespace Morvane::IAPSystem

template <>
struct platform::EnumNames<Morvane::IAPSystem::ProductType> {
    static constexpr std::array names{"Consumable", "NonConsumable", "Subscription"};
};
