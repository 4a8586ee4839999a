/*
 * Supplies the default lock-free node load, which throws so that a back-end without its own
 * version fails loudly instead of reporting no record.
 */
#include "savegame/storage/StorageService.h"

#include <stdexcept>

namespace Morvane::SaveGameSystem {

std::optional<JsonValue> StorageService::LoadNodeDataJsonNoLock(std::int64_t) {
    throw std::logic_error(
        "InitializeAllChild will use LoadNodeDataJsonNoLock, but storage service in use not implement this "
        "method");
}

}  // namespace Morvane::SaveGameSystem
