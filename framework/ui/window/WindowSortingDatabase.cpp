/*
 * Finds the windows' sorting table, keeps it in a weak cache and loads it again once the cached
 * asset is gone.
 */
#include "framework/ui/window/WindowSortingDatabase.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::WindowSystem {

WindowSortingDatabase* WindowSortingDatabase::Instance() {
    // Weak: the asset dies with its engine's resource cache.
    static platform::Ref<WindowSortingDatabase> cached;
    if (WindowSortingDatabase* table = cached.Lock()) return table;
    platform::Engine* engine = platform::Engine::Current();
    // The cast gives null for an asset of another type, so a wrong type, a missing asset and no
    // current engine all end in the same logged failure.
    auto* table = engine ? dynamic_cast<WindowSortingDatabase*>(
                               engine->resources().LoadAny(windowSortingDatabaseFolderPath))
                         : nullptr;
    if (!table) {
        platform::Log::Error(std::string("Cannot found Window Sorting Database at path: ") +
                             windowSortingDatabaseAssetPath);
        return nullptr;
    }
    cached = table;
    return table;
}

}  // namespace Morvane::WindowSystem
