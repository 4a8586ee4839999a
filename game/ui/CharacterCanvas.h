#pragma once
// The health-bar holder above a fighter: the bar sits at its level's height
// and the holder always faces the main camera. Main thread only.

#include <vector>

#include "game/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace UI {

class CharacterCanvas : public platform::Behaviour {
public:
    platform::Ref<CharacterSystem::Character> character;
    platform::Ref<platform::RectTransform> healthBar;
    // The bar's height above the model, per level index.
    std::vector<float> listHeightOffset;
    // The holder's local position, taken at creation.
    platform::Vector3 originalPosition{0};

    void Fields(platform::FieldVisitor& v) override {
        v("character", character);
        v("healthBar", healthBar);
        v("listHeightOffset", listHeightOffset);
    }

    void Awake() override;
    void Update() override;
};

}  // namespace UI
