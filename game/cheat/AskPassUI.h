#pragma once
// The cheat password prompt, on the view "Ask Pass UI": confirming closes the
// prompt and, when the typed text equals the cheat password exactly (case
// included), opens the view "Cheat UI". Neither the typed text nor the
// password is ever logged. Main thread only.

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace CheatSystem {

class AskPassUI : public platform::Behaviour {
public:
    static constexpr const char* cheatViewName = "Cheat UI";

    // --- engine data ---
    platform::Ref<Morvane::ViewAnimSystem::ViewAnim> viewAnim;
    platform::Ref<platform::InputField> inputField;
    platform::Ref<platform::Button> buttonConfirm;

    void Fields(platform::FieldVisitor& v) override;
    void Start() override;
    void OnConfirm();
};

}  // namespace CheatSystem
