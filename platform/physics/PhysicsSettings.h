#pragma once
// Project-wide physics settings read from engine data (the resource
// "PhysicsSettings"): layer names, the layer collision matrix as a list of
// ignored pairs, and gravity. Defaults apply when the resource is absent.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/Math.h"

namespace platform {

// Two layers whose colliders never touch one another.
struct IgnoredLayerPair {
    std::int32_t layerA = 0;
    std::int32_t layerB = 0;
    void Fields(FieldVisitor& v) {
        v("layerA", layerA);
        v("layerB", layerB);
    }
};

class PhysicsSettings : public Asset {
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kResourcePath = "PhysicsSettings";

    // Layer names by index; missing or empty entries are unnamed layers.
    std::vector<std::string> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<IgnoredLayerPair> ignoredPairs;
    Vector3 gravity{0, -9.81f, 0};

    void Fields(FieldVisitor& v) override {
        v("layers", layers);
        v("ignoredPairs", ignoredPairs);
        v("gravity", gravity);
    }
};

}  // namespace platform
