#pragma once
// The product kinds by their catalogue texts. Pure.

#include <string>

#include "services/purchase/ProductType.h"

namespace Morvane::IAPSystem {

struct ProductTypeExtension {
    // "consumable", "non_consumable" or "subscription" (exact); any other text
    // throws std::invalid_argument naming it.
    static ProductType FromString(const std::string& text);
};

}  // namespace Morvane::IAPSystem
