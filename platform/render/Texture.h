#pragma once
// Textures and sprites as named engine-data entries: sizes and regions, no pixels.

#include "platform/core/Asset.h"
#include "platform/math/Math.h"

namespace platform {

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;

    void Fields(FieldVisitor& v) override {
        v("width", width);
        v("height", height);
    }
    // A process-wide 4x4 white texture, as materials without a texture use.
    static Texture* whiteTexture();
};

class Sprite : public Asset {
public:
    Ref<Texture> texture;
    Rect rect;                  // region of the texture, in pixels
    Vector2 pivot{0.5f, 0.5f};  // normalized within the rect
    float pixelsPerUnit = 100;

    void Fields(FieldVisitor& v) override {
        v("texture", texture);
        Vector4 r{rect.x, rect.y, rect.width, rect.height};
        v("rect", r);
        rect = {r.x, r.y, r.z, r.w};
        v("pivot", pivot);
        v("pixelsPerUnit", pixelsPerUnit);
    }
};

}  // namespace platform
