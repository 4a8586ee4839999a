#pragma once
// A button that hands on its swatch's current colour: a tap emits onClick
// with it. Main thread only.

#include "game/cheat/ButtonPickColor.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/Button.h"

namespace CheatSystem {

class ButtonWithPickColor : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Button> button;
    platform::Ref<ButtonPickColor> buttonPickColor;
    platform::Event<platform::Color> onClick;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    // Emits the swatch's colour; without a swatch it logs and emits nothing.
    void OnClick();
};

}  // namespace CheatSystem
