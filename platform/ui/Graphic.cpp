/*
 * Builds and keeps the mesh of a UI element, and finds the canvas and texture it draws with.
 * Changes set dirty flags; Rebuild clears them and calls the virtual BuildMesh only when the
 * vertices are dirty or it is forced. color is a plain field, so code that writes it must also
 * call MarkMeshDirty.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("material", m_material);
    v("raycastTarget", raycastTarget);
    MarkAllDirty();
}

Texture* Graphic::mainTexture() const {
    if (Material* m = material())
        if (Texture* t = m->mainTexture()) return t;
    return Texture::whiteTexture();
}

Canvas* Graphic::canvas() const {
    // Starts at the graphic's own object, unlike Canvas::parentCanvas, which starts one level up.
    for (SceneObject* o = gameObject(); o; o = o->parentObject())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

const MeshBuilder& Graphic::Rebuild(bool force) {
    if (m_verticesDirty || force) {
        // BuildMesh appends, so old vertices and indices must go first.
        m_mesh.Clear();
        BuildMesh(m_mesh);
        m_verticesDirty = false;
    }
    m_materialDirty = false;
    return m_mesh;
}

void Graphic::BuildMesh(MeshBuilder& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    std::array<UIVertex, 4> quad{UIVertex{{r.xMin(), r.yMin(), 0}, color, {0, 0, 0, 0}},
                                 UIVertex{{r.xMin(), r.yMax(), 0}, color, {0, 1, 0, 0}},
                                 UIVertex{{r.xMax(), r.yMax(), 0}, color, {1, 1, 0, 0}},
                                 UIVertex{{r.xMax(), r.yMin(), 0}, color, {1, 0, 0, 0}}};
    vh.AddUIVertexQuad(quad);
}

}  // namespace platform
