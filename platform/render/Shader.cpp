/*
 * Finds shaders and their declared properties by linear search, matching names exactly, including
 * case.
 */
#include "platform/render/Shader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Resources.h"

namespace platform {

bool Shader::DeclaresProperty(const std::string& property) const {
    return std::find(properties.begin(), properties.end(), property) != properties.end();
}

Shader* Shader::Find(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // If two shaders share a name, the first in LoadAll's order wins.
    for (Shader* s : engine->resources().LoadAll<Shader>("Shaders"))
        if (s->shaderNameOrFile() == name) return s;
    return nullptr;
}

}  // namespace platform
