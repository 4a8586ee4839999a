#pragma once
// Where the save library asks the application for its persistent data folder
// and device identifier. One place, so that the engine's application object is
// the single source once it offers both.

#include <string>

namespace Morvane::SaveGameSystem::ApplicationInfo {

std::string PersistentDataPath();
std::string DeviceUniqueIdentifier();

}  // namespace Morvane::SaveGameSystem::ApplicationInfo
