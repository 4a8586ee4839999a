/*
 * Keeps the layer list in the current engine's RenderModule, where a layer's value is its index.
 */
#include "platform/render/SortingLayer.h"

#include "platform/render/RenderModule.h"

namespace platform {

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (names.empty()) names.push_back("Default");
    RenderModule::Current().sortingLayers = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() {
    return RenderModule::Current().sortingLayers;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& all = layers();
    int fallback = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == name) return static_cast<int>(i);
        // With {"Back", "Default", "UI"}, "UI" gives 2 and an unknown name 1; without a "Default"
        // entry it gives 0.
        if (all[i] == "Default") fallback = static_cast<int>(i);
    }
    return fallback;
}

}  // namespace platform
