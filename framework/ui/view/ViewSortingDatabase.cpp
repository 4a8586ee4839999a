/*
 * Finds the views' sorting table through the current engine's resources and remembers it by a weak
 * reference.
 */
#include "framework/ui/view/ViewSortingDatabase.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace Morvane::ViewAnimSystem {

ViewSortingDatabase* ViewSortingDatabase::Instance() {
    // Weak: the asset dies with its engine's resource cache.
    static platform::Ref<ViewSortingDatabase> cached;
    if (ViewSortingDatabase* table = cached.Lock()) return table;
    platform::Engine* engine = platform::Engine::Current();
    // An asset of another type at this path fails the cast and counts as missing.
    auto* table =
        engine ? dynamic_cast<ViewSortingDatabase*>(engine->resources().LoadAny(viewSortingDatabasePath))
               : nullptr;
    if (!table) {
        platform::Log::Error(std::string("Cannot found View Sorting Database at path: ") +
                             viewSortingDatabaseAssetPath);
        return nullptr;
    }
    // Only a success is remembered; after a failure the next call tries and logs again.
    cached = table;
    return table;
}

}  // namespace Morvane::ViewAnimSystem
