#pragma once
// The popups' one way to ask for a rewarded ad: the answer comes once, on the
// main thread, as true only for a finished ad (the reward was earned). With no
// ads facade in the scene the request is refused at once, logged. Main thread.

#include <functional>
#include <string>

namespace UI {

void ShowRewardedAds(const std::string& where, const std::string& reason, std::function<void(bool)> onResult);

}  // namespace UI
