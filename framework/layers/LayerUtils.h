#pragma once
// Layer mask tests. A layer mask is the bit set of layers 0 to 31.

class LayerUtils {
public:
    // True when bit `layer` of the mask is set; false for a layer outside 0..31.
    static bool IsInLayer(int layer, int layermask);
};
