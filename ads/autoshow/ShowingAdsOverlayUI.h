#pragma once
// The blocking overlay shown while a full-screen ad runs: its loading icon
// turns about its forward axis in unscaled time. Main thread.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Morvane::AdsSystem {

class ShowingAdsOverlayUI : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> loadingIcon;
    float rotateSpeed = 180;  // degrees per second

    void Fields(platform::FieldVisitor& v) override {
        v("loadingIcon", loadingIcon);
        v("rotateSpeed", rotateSpeed);
    }
    void Update() override;
};

}  // namespace Morvane::AdsSystem
