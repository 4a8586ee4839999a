#pragma once
// A UI element that draws: colour, material, whether pointer raycasts hit it,
// and the mesh it builds (BuildMesh). Nothing is drawn; the mesh is state
// that tests and custom graphics read.

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/ui/MeshBuilder.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Material* material() const { return m_material.Lock(); }
    void set_material(const Material* m) {
        m_material = m;
        MarkMaterialDirty();
    }
    // What a renderer would use: the material, or the canvas's default (none here).
    Material* materialForRendering() const { return material(); }
    virtual Texture* mainTexture() const;

    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    void MarkMeshDirty() { m_verticesDirty = true; }
    void MarkMaterialDirty() { m_materialDirty = true; }
    void MarkAllDirty() {
        MarkMeshDirty();
        MarkMaterialDirty();
    }
    bool verticesDirty() const { return m_verticesDirty; }
    bool materialDirty() const { return m_materialDirty; }

    // Rebuilds the mesh when dirty (or when forced) and returns it.
    const MeshBuilder& Rebuild(bool force = false);
    const MeshBuilder& mesh() const { return m_mesh; }

    // Alpha set by controls (a toggle's checkmark), multiplied with colour alpha.
    float canvasRendererAlpha = 1;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override { MarkAllDirty(); }

protected:
    // Fills the mesh; the default is one quad over the rectangle in `color`.
    virtual void BuildMesh(MeshBuilder& vh);

    Ref<Material> m_material;

private:
    MeshBuilder m_mesh;
    bool m_verticesDirty = true;
    bool m_materialDirty = true;
};

// A graphic that a mask may clip.
class MaskedGraphic : public Graphic {
public:
    bool maskable = true;
    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        v("maskable", maskable);
    }
};

}  // namespace platform
