/*
 * Forwards both queries to the engine's platform::Application on each call and caches nothing, so
 * callers get whatever the engine reports at that moment.
 */
#include "savegame/storage/ApplicationInfo.h"

#include "platform/core/Application.h"

namespace Morvane::SaveGameSystem::ApplicationInfo {

std::string PersistentDataPath() {
    return platform::Application::persistentDataPath();
}

std::string DeviceUniqueIdentifier() {
    return platform::Application::deviceUniqueIdentifier();
}

}  // namespace Morvane::SaveGameSystem::ApplicationInfo
