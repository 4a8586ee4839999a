#pragma once
// Opens the hue window named in engine data and waits until it is closing; a
// tap while it is up from this button logs "Đang show rồi" and does nothing
// else. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace CheatSystem {

class ButtonPickHue : public platform::Behaviour {
public:
    // --- engine data ---
    platform::Ref<platform::Button> button;
    std::string popupName;
    // --- run time: the running routine, or none ---
    platform::RoutineHandle timeLineCr;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnClick();

private:
    platform::Routine Timeline();
};

}  // namespace CheatSystem
