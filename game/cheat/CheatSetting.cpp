/*
 * Finds the password in force by loading the setting asset afresh on each call, falling back to
 * the default at every step that fails.
 */
#include "game/cheat/CheatSetting.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace CheatSystem {

std::string CheatSetting::Password() {
    platform::Engine* engine = platform::Engine::Current();
    // Without a running engine there are no resources to ask, so the default applies with no log
    // line.
    if (!engine) return defaultPassword;
    platform::Resources& resources = engine->resources();
    const std::string where = std::string("The cheat setting \"") + settingPath + "\"";
    // Reading the raw text first tells a missing setting, a mere warning, from one that exists but
    // does not load, an error.
    if (!resources.ReadText(settingPath)) {
        platform::Log::Warning(where + " is missing; the default password applies");
        return defaultPassword;
    }
    // The loader's reason is not passed on, so no part of the file (the password) can reach the log.
    auto* setting = dynamic_cast<CheatSetting*>(resources.LoadAny(settingPath));
    if (!setting) {
        platform::Log::Error(where + " cannot be read as a CheatSetting; the default password applies");
        return defaultPassword;
    }
    // An empty password counts as blank too. Blanks around other characters are kept, so they must
    // be typed as well.
    if (setting->password.find_first_not_of(" \t\r\n") == std::string::npos) {
        platform::Log::Error(where + " has a blank password; the default password applies");
        return defaultPassword;
    }
    return setting->password;
}

}  // namespace CheatSystem
