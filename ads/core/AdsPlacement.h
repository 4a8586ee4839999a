#pragma once
// One placement of a format on a network: the name the game asks for and the
// network's ad unit id. A plain value, edited in the format services' lists.

#include <string>
#include <string_view>

#include "platform/core/FieldVisitor.h"

namespace Morvane::AdsSystem {

class AdsPlacement {
public:
    static constexpr const char* defaultName = "default";

    AdsPlacement() = default;
    AdsPlacement(std::string name, std::string key) : name(std::move(name)), key(std::move(key)) {}

    // The name equals "default" (ordinal comparison).
    static bool IsDefault(std::string_view placementName) { return placementName == defaultName; }
    bool IsDefault() const { return IsDefault(name); }
    // A placement named "default" with this key.
    static AdsPlacement CreateDefault(std::string placementKey) {
        return AdsPlacement(defaultName, std::move(placementKey));
    }

    void Fields(platform::FieldVisitor& v) {
        v("name", name);
        v("key", key);
    }

    std::string name;
    std::string key;
};

}  // namespace Morvane::AdsSystem
