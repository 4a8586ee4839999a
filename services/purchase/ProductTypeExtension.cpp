/*
 * Turns catalogue text into a product kind by a linear search of a small fixed table.
 */
#include "services/purchase/ProductTypeExtension.h"

#include <stdexcept>
#include <utility>

namespace Morvane::IAPSystem {

ProductType ProductTypeExtension::FromString(const std::string& text) {
    static const std::pair<const char*, ProductType> kTypes[] = {
        {"consumable", ProductType::Consumable},
        {"non_consumable", ProductType::NonConsumable},
        {"subscription", ProductType::Subscription},
    };
    // The comparison is by content and case, so "Consumable", the spelling used in engine data,
    // throws here.
    for (const auto& [name, type] : kTypes)
        if (text == name) return type;
    throw std::invalid_argument("Không có loại product type này: " + text);
}

}  // namespace Morvane::IAPSystem
