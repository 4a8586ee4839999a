/*
 * Registers the render types under text names, links the concrete renderers to Renderer as their
 * base, and makes two particle system calls reachable by name.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace platform {

void RegisterRenderTypes(ComponentRegistry& registry) {
    // A false result means "render" was already marked on this registry, so a repeat call leaves
    // before it registers anything.
    if (!registry.MarkModuleRegistered("render")) return;
    registry.Register<Texture>("Texture");
    registry.Register<Sprite>("Sprite");
    registry.Register<Shader>("Shader");
    registry.Register<Material>("Material");
    registry.Register<Camera>("Camera");
    registry.Register<Renderer>("Renderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    // The base is stated by hand here, as for the other two renderers below.
    registry.SetBase<MeshRenderer, Renderer>();
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.SetBase<SpriteRenderer, Renderer>();
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
    registry.SetBase<ParticleSystemRenderer, Renderer>();
    registry.Register<ParticleSystem>("ParticleSystem");
    // The passed value is ignored; the default argument applies, so children are included.
    registry.Method<ParticleSystem>("Play", std::function<void(ParticleSystem&, const DynamicValue&)>(
                                                [](ParticleSystem& p, const DynamicValue&) { p.Play(); }));
    // Defaults again: children included, and StopEmitting rather than StopEmittingAndClear.
    registry.Method<ParticleSystem>("Stop", std::function<void(ParticleSystem&, const DynamicValue&)>(
                                                [](ParticleSystem& p, const DynamicValue&) { p.Stop(); }));
}

}  // namespace platform
