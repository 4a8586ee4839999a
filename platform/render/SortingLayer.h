#pragma once
// Named sorting layers of the current engine, bottom first. Canvases and
// renderers name their layer; drawing order compares the layers' values.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SortingLayer {
public:
    // Replaces the layer list; an empty list keeps "Default" alone.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // Position of the named layer, bottom 0; an unknown name counts as "Default"'s value.
    static int GetLayerValueFromName(std::string_view name);
};

}  // namespace platform
