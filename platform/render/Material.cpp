/*
 * Stores a material's properties in small lists that are searched by name from the front. A setter
 * overwrites the first match or appends, so going through the setters never adds a second entry
 * for a name. Getters fall back to a fixed value when nothing is set. Both Create functions hand
 * the new material to the render module, so callers get a pointer they must not delete.
 */
#include "platform/render/Material.h"

#include <memory>

#include "platform/render/RenderModule.h"

namespace platform {

Material* Material::Create(const Shader* shader) {
    auto m = std::make_unique<Material>();
    m->shader = shader;
    m->set_name(shader ? shader->shaderNameOrFile() : "New Material");
    return RenderModule::Current().Adopt(std::move(m));
}

Material* Material::Create(const Material& original) {
    auto m = std::make_unique<Material>();
    m->shader = original.shader;
    // The lists are copied, so later sets on the instance leave the original's entries alone;
    // shader and textures are still shared.
    m->colors = original.colors;
    m->floats = original.floats;
    m->textures = original.textures;
    m->set_name(original.name() + " (Instance)");
    return RenderModule::Current().Adopt(std::move(m));
}

bool Material::HasProperty(const std::string& name) const {
    // If the shader reference yields null, only the material's own entries count.
    if (Shader* s = shader.Lock(); s && s->DeclaresProperty(name)) return true;
    for (auto& c : colors)
        if (c.name == name) return true;
    for (auto& f : floats)
        if (f.name == name) return true;
    for (auto& t : textures)
        if (t.name == name) return true;
    return false;
}

Color Material::GetColor(const std::string& name) const {
    for (auto& c : colors)
        if (c.name == name) return c.value;
    // Also the answer when the shader declares the colour but the material has not set it: the
    // shader is not asked here.
    return Color::White();
}

void Material::SetColor(const std::string& name, const Color& value) {
    for (auto& c : colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    colors.push_back({name, value});
}

float Material::GetFloat(const std::string& name) const {
    for (auto& f : floats)
        if (f.name == name) return f.value;
    return 0;
}

void Material::SetFloat(const std::string& name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({name, value});
}

Texture* Material::GetTexture(const std::string& name) const {
    for (auto& t : textures)
        if (t.name == name) return t.value.Lock();
    // Null can also come from an existing entry whose reference is empty, for which HasProperty
    // still returns true.
    return nullptr;
}

void Material::SetTexture(const std::string& name, const Texture* value) {
    for (auto& t : textures)
        if (t.name == name) {
            t.value = value;
            return;
        }
    textures.push_back({name, Ref<Texture>(value)});
}

}  // namespace platform
