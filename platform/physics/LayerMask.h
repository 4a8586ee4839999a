#pragma once
// A set of layers as a 32-bit mask (bit i is layer i), with the layer names of
// the physics settings. Engine data stores a mask as its integer value: visit
// `mask.value` in Fields. Main thread only (names come from the current engine).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    std::int32_t value = 0;

    LayerMask() = default;
    LayerMask(std::int32_t mask) : value(mask) {}
    operator std::int32_t() const { return value; }
    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer & 1u) != 0;
    }

    // The index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
