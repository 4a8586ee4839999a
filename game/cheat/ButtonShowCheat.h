#pragma once
// The hidden opener of the cheat tools: five taps on the button of its own
// object, each within 5 s of scaled game time of the one before, open the
// password prompt (the view "Ask Pass UI"). A time scale of 0 stops the clock,
// so taps then never time out. Main thread only.

#include <cstdint>

#include "platform/core/Behaviour.h"

namespace CheatSystem {

class ButtonShowCheat : public platform::Behaviour {
public:
    static constexpr const char* askPassViewName = "Ask Pass UI";
    static constexpr int tapsToOpen = 5;
    static constexpr float maxSecondsBetweenTaps = 5;

    // --- run time ---
    std::int32_t timeClicked = 0;
    float lastTimeClicked = 0;  // scaled game time of the previous tap

    void Fields(platform::FieldVisitor&) override {}
    void Start() override;
    // One tap.
    void OnClick();
};

}  // namespace CheatSystem
