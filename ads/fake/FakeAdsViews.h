#pragma once
// The simulated network's views, instantiated from templates under
// "Morvane/AdsSystem/FakeAds". Each button hides its view and runs the
// view's callback for that button once (the callback is taken, then called).
// Main thread.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Morvane::AdsSystem::FakeAds {

// Takes the callback out of its slot and runs it when it was set.
void RunOnce(std::function<void()>& slot);

class FakeAdsFullScreenUI : public platform::Behaviour {
public:
    void Fields(platform::FieldVisitor& v) override {
        v("buttonSkip", buttonSkip);
        v("buttonFinish", buttonFinish);
        v("buttonFail", buttonFail);
        v("textTitleAds", textTitleAds);
    }
    void Awake() override;

    platform::Ref<platform::Button> buttonSkip;
    platform::Ref<platform::Button> buttonFinish;
    platform::Ref<platform::Button> buttonFail;
    platform::Ref<platform::TextLabel> textTitleAds;
    std::function<void()> skip, finish, fail;
};

// Shown by activating its object.
class FakeAdsBannerUI : public platform::Behaviour {};

class FakeAdsAppOpenUI : public platform::Behaviour {
public:
    void Fields(platform::FieldVisitor& v) override {
        v("textAppName", textAppName);
        v("buttonSuccess", buttonSuccess);
        v("buttonFailed", buttonFailed);
    }
    void Awake() override;
    void Start() override;

    platform::Ref<platform::TextLabel> textAppName;
    platform::Ref<platform::Button> buttonSuccess;
    platform::Ref<platform::Button> buttonFailed;
    std::function<void()> success, failed;
};

}  // namespace Morvane::AdsSystem::FakeAds
