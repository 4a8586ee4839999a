/*
 * Gives a renderer its own material on demand and turns its layer name into a number.
 */
#include "platform/render/Renderer.h"

#include "platform/render/SortingLayer.h"

namespace platform {

Material* Renderer::material() {
    Material* shared = sharedMaterial.Lock();
    if (!shared) return nullptr;
    // One copy per assigned material: set_material resets the flag.
    if (!m_ownsInstance) {
        sharedMaterial = Material::Create(*shared);
        m_ownsInstance = true;
    }
    return sharedMaterial.Lock();
}

int Renderer::sortingLayerValue() const {
    return SortingLayer::GetLayerValueFromName(sortingLayerName);
}

}  // namespace platform
