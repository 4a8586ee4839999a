#pragma once
// The popups' one way to ask for a rewarded ad: the answer comes once, on the
// main thread, as true only for a finished ad (the reward was earned). The
// wait is bounded (LevelSystem::AdShowWait): a show that has not answered
// after its bound of real time without a full-screen ad on screen counts as
// refused; the bound runs on `host` and ends with it. With no ads facade in
// the scene the request is refused at once, logged. Main thread.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace UI {

void ShowRewardedAds(platform::Behaviour& host, const std::string& where, const std::string& reason,
                     std::function<void(bool)> onResult);

}  // namespace UI
