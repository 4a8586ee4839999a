#pragma once
// A sample of the ads framework: logs when the facade exists and when it is
// initialized, and offers methods for buttons (editor-set events) that show
// an interstitial, a rewarded, an app-open ad or a banner and log the
// result, and one that hides every banner. The game
// uses none of it. Main thread.

#include "platform/core/Behaviour.h"

namespace Morvane::AdsSystem::Demo {

class TestAdsSystem : public platform::Behaviour {
public:
    void Start() override;
    void ShowInter();
    void ShowRewarded();
    void ShowAppOpen();
    void ShowBanner();
    void HideAllBanner();
};

// Two samples of a base and a derived component; each only logs its message.
class TestBase : public platform::Behaviour {
public:
    void Start() override;
    virtual const char* Message() const { return "hello"; }
};

class TestInherit : public TestBase {};

}  // namespace Morvane::AdsSystem::Demo
