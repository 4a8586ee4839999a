#pragma once
// The full-screen overlay shown while a purchase or restore runs: a label and
// an icon that turns about its forward axis on unscaled time while the overlay
// is open (active). Main thread.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::IAPSystem {

class IapProcessOverlayUI : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> loadingIcon;
    float rotateSpeed = 180;  // degrees per second
    platform::Ref<platform::TextLabel> textNotify;

    void Fields(platform::FieldVisitor& v) override {
        v("loadingIcon", loadingIcon);
        v("rotateSpeed", rotateSpeed);
        v("textNotify", textNotify);
    }
    void Update() override;

    // Shows the content and activates the overlay.
    void Open(const std::string& content);
    void Close();
};

}  // namespace Morvane::IAPSystem
