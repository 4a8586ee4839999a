#pragma once
// Small helpers of the ads framework. Main thread.

#include <string>

namespace Morvane::AdsSystem {

class AdsSystemUtility {
public:
    // "scene_" and the active scene's name, lower-cased, blanks as "_".
    static std::string CurrentSceneNameToWhereParameter();
};

}  // namespace Morvane::AdsSystem
