/*
 * Maps sorting layer ids to positions in an ordered list and derives from the position the first
 * sorting order of each layer, so later layers start above the space reserved for earlier ones.
 */
#include "framework/ui/sorting/SortingDatabase.h"

#include "platform/core/Log.h"

namespace Morvane::PanelSystem {

SortingDatabase::SortingDatabase() {
    layers = {{0, "Base", 5}, {1, "Bar", 5}, {2, "Popup", 5}, {3, "Front All", 5}};
}

// Built on the first call and reused afterwards. For a repeated id emplace keeps the first entry,
// so the later one is logged and not reachable by id.
const std::map<int, int>& SortingDatabase::DictIdToIndex() {
    if (!m_dictIdToIndex) {
        m_dictIdToIndex.emplace();
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (!m_dictIdToIndex->emplace(layers[i].id, static_cast<int>(i)).second)
                platform::Log::Error("Sorting layer id " + std::to_string(layers[i].id) +
                                         " is listed twice in " + (path().empty() ? name() : path()),
                                     this);
        }
    }
    return *m_dictIdToIndex;
}

int SortingDatabase::GetLayerIndexById(int layerId) {
    const auto& map = DictIdToIndex();
    auto found = map.find(layerId);
    if (found == map.end()) {
        platform::Log::Error(missingLayerText() + std::to_string(layerId), this);
        return -1;
    }
    return found->second;
}

int SortingDatabase::GetStartOrderInLayer(int layerId) {
    const auto& map = DictIdToIndex();
    auto found = map.find(layerId);
    if (found == map.end()) {
        platform::Log::Error(missingLayerText() + std::to_string(layerId), this);
        return 0;
    }
    // With the default spacing of 5, "Popup" at index 2 starts at 15 plus twice capacityPerLayer.
    int start = 0;
    for (int i = 0; i < found->second; ++i)
        start += layers[static_cast<std::size_t>(i)].spacingStart + capacityPerLayer;
    return start + layers[static_cast<std::size_t>(found->second)].spacingStart;
}

}  // namespace Morvane::PanelSystem
