/*
 * Translates between layer names and indices through the current engine's physics settings; with
 * no engine, lookups find nothing and masks come out 0.
 */
#include "platform/physics/LayerMask.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
const std::vector<std::string>* LayerNames() {
    Engine* e = Engine::Current();
    return e ? &e->Module<PhysicsWorld>().settings().layers : nullptr;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers are stored as empty entries, so an empty name must not match one.
    if (name.empty()) return -1;
    if (const auto* names = LayerNames())
        for (std::size_t i = 0; i < names->size() && i < 32; ++i)
            if ((*names)[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    const auto* names = LayerNames();
    if (!names || layer < 0 || layer >= 32 || static_cast<std::size_t>(layer) >= names->size()) return "";
    return (*names)[static_cast<std::size_t>(layer)];
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // With the default names, "Default" and "Water" are layers 0 and 4, giving 1 | 16 = 17.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

}  // namespace platform
