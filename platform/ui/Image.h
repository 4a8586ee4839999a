#pragma once
// A UI image: a sprite drawn in a colour, whole or filled to a fraction.

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
template <>
struct EnumNames<ImageType> {
    static constexpr std::array<const char*, 4> names{"Simple", "Sliced", "Tiled", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<const char*, 5> names{"Horizontal", "Vertical", "Radial90", "Radial180",
                                                      "Radial360"};
};

class Image : public MaskedGraphic {
public:
    Sprite* sprite() const { return m_sprite.Lock(); }
    void set_sprite(const Sprite* s) {
        m_sprite = s;
        MarkAllDirty();
    }
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    std::int32_t fillOrigin = 0;  // 0: from the left (bottom); 1: from the right (top)
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_fillAmount; }
    // Clamped to [0, 1].
    void set_fillAmount(float v);

    Texture* mainTexture() const override;
    void Fields(FieldVisitor& v) override;

protected:
    // Filled horizontally or vertically: the quad covers the filled fraction.
    // Radial fills keep the whole quad (the fraction is state only).
    void BuildMesh(MeshBuilder& vh) override;

private:
    Ref<Sprite> m_sprite;
    float m_fillAmount = 1;
};

}  // namespace platform
