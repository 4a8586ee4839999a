#pragma once
// A table of sorting layers for panels: the layers bottom first, each with
// free orders below its first panel, and a number of orders reserved per
// layer. Windows and views each read their own table (same shape, their own
// field names). An asset owned by the resource cache; main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace Morvane::PanelSystem {

struct SortingLayerData {
    std::int32_t id = 0;
    std::string name;
    std::int32_t spacingStart = 5;
    void Fields(platform::FieldVisitor& v) {
        v("id", id);
        v("name", name);
        v("spacingStart", spacingStart);
    }
};

class SortingDatabase : public platform::Asset {
public:
    SortingDatabase();

    std::int32_t capacityPerLayer = 20;
    std::vector<SortingLayerData> layers;

    // The first sorting order of a layer: the sum over the layers below of
    // (spacing + capacity), plus the layer's own spacing. 0 (logged) for an
    // id that is not in the table.
    int GetStartOrderInLayer(int layerId);
    // The layer's position in the list, or -1 (logged).
    int GetLayerIndexById(int layerId);
    // Layer id to position, built on first read and never rebuilt. A repeated
    // id is a data error: logged, and the first record keeps the id.
    const std::map<int, int>& DictIdToIndex();

protected:
    // "Không tìm thấy index với window sorting layer id: " and its view twin.
    virtual const char* missingLayerText() const = 0;

private:
    std::optional<std::map<int, int>> m_dictIdToIndex;
};

}  // namespace Morvane::PanelSystem
