#pragma once
// A material: a shader and named colour, float and texture properties. State only.
// Materials from engine data are owned by the resources; Create makes one owned
// by the engine's render state.

#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/Math.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace platform {

class Material : public Asset {
public:
    struct ColorProperty {
        std::string name;
        Color value;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    struct FloatProperty {
        std::string name;
        float value = 0;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    struct TextureProperty {
        std::string name;
        Ref<Texture> value;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };

    Ref<Shader> shader;
    std::vector<ColorProperty> colors;
    std::vector<FloatProperty> floats;
    std::vector<TextureProperty> textures;

    // A new material of `shader` (may be null), owned by the current engine.
    static Material* Create(const Shader* shader);
    // A copy of `original`, owned by the current engine.
    static Material* Create(const Material& original);

    // Declared by the shader or set on the material.
    bool HasProperty(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    Texture* GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, const Texture* value);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void set_mainTexture(const Texture* t) { SetTexture("_MainTex", t); }

    void Fields(FieldVisitor& v) override {
        v("shader", shader);
        v("colors", colors);
        v("floats", floats);
        v("textures", textures);
    }
};

}  // namespace platform
