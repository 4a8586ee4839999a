/*
 * Turns the active scene's name into a tag: "Level 1 Boss" gives "scene_level_1_boss", and without
 * an engine the result is just "scene_".
 */
#include "ads/core/AdsSystemUtility.h"

#include "platform/core/Engine.h"
#include "platform/values/TextUtil.h"

namespace Morvane::AdsSystem {

std::string AdsSystemUtility::CurrentSceneNameToWhereParameter() {
    platform::Engine* engine = platform::Engine::Current();
    std::string name = engine ? engine->activeScene().name : std::string();
    name = platform::ToLowerInvariant(name);
    for (char& c : name)
        if (c == ' ') c = '_';
    return "scene_" + name;
}

}  // namespace Morvane::AdsSystem
