#pragma once
// A button that restores earlier purchases and toasts the outcome ("Restore
// purchase success" or "Restore purchase failed", a refused request included).
// Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace Morvane::IAPSystem {

class ButtonRestorePurchase : public platform::Behaviour {
public:
    platform::Ref<platform::Button> button;
    void Fields(platform::FieldVisitor& v) override { v("button", button); }
    void Awake() override;

    void OnClick();
};

}  // namespace Morvane::IAPSystem
