#pragma once
// Renderers: which material draws an object and where it sorts. State only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace platform {

class Renderer : public Behaviour {
public:
    Ref<Material> sharedMaterial;
    std::string sortingLayerName = "Default";
    std::int32_t sortingOrder = 0;

    // This renderer's own copy of its shared material, made on first use (null without one).
    Material* material();
    void set_material(const Material* m) {
        sharedMaterial = m;
        m_ownsInstance = false;
    }
    int sortingLayerValue() const;

    void Fields(FieldVisitor& v) override {
        v("sharedMaterial", sharedMaterial);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

private:
    bool m_ownsInstance = false;
};

class MeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    void Fields(FieldVisitor& v) override {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("color", color);
    }
};

}  // namespace platform
