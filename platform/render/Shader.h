#pragma once
// A shader as engine data: its name and the properties it declares. Shaders
// are found by name among the assets under the resources folder "Shaders".

#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace platform {

class Shader : public Asset {
public:
    // The shader's name ("UI Extensions/Particles/Additive"); the file name when unset.
    std::string shaderName;
    std::vector<std::string> properties;

    const std::string& shaderNameOrFile() const { return shaderName.empty() ? name() : shaderName; }
    bool DeclaresProperty(const std::string& property) const;

    void Fields(FieldVisitor& v) override {
        v("name", shaderName);
        v("properties", properties);
    }

    // The shader of that name under "Shaders", or nullptr (nothing logged).
    static Shader* Find(const std::string& name);
};

}  // namespace platform
