#pragma once
// Shows a toast when a rewarded ad could not be shown (no ad ready, or the
// network failed to show it); refusals for conditions or another ad showing
// stay silent. Main thread.

#include <string>

#include "platform/core/Behaviour.h"

namespace Morvane::AdsSystem {

class ToastWhenShowRewardAdsFailed : public platform::Behaviour {
public:
    std::string message = "广告现在不可用，请稍后再试";

    void Fields(platform::FieldVisitor& v) override { v("message", message); }
    void Start() override;
};

}  // namespace Morvane::AdsSystem
