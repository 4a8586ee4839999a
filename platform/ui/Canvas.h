#pragma once
// A canvas: the root of a UI drawn as an overlay on the screen, in front of a
// camera, or in the world. A nested canvas draws with its parent canvas unless
// it overrides sorting. Sorting layer, then sorting order, then hierarchy
// order decide what draws on top.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"

namespace platform {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
template <>
struct EnumNames<RenderMode> {
    static constexpr std::array<const char*, 3> names{"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                      "WorldSpace"};
};

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // the camera of a camera or world canvas (may be unset)
    float planeDistance = 100;
    bool overrideSorting = false;
    std::int32_t sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float scaleFactor = 1;

    void Fields(FieldVisitor& v) override;
    void Awake() override { UpdateLayout(); }
    void OnEnable() override { UpdateLayout(); }

    // The nearest enabled canvas above this one, or nullptr for a root canvas.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws with: itself when root or
    // overriding sorting, otherwise its parent's.
    const Canvas* sortingCanvas() const;
    int sortingLayerValue() const;
    // How the canvas is drawn: a camera canvas without a camera draws as an overlay.
    bool drawsAsOverlay() const;
    Camera* eventCamera() const;

    RectTransform* rectTransform() const;
    // Places a root canvas over the screen (overlay) or in front of its camera.
    void UpdateLayout();
};

}  // namespace platform
