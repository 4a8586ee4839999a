#pragma once
// Makes a canvas's graphics hit by pointer raycasts. A graphic belongs to its
// nearest canvas; only canvases with an enabled raycaster are hit.

#include "platform/core/Behaviour.h"

namespace platform {

class UiRaycaster : public Behaviour {
public:
    // Graphics facing away from the camera are not hit.
    bool ignoreReversedGraphics = true;
    void Fields(FieldVisitor& v) override { v("ignoreReversedGraphics", ignoreReversedGraphics); }
};

}  // namespace platform
