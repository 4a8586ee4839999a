#pragma once
// Chooses the storage back-end of every new database: always the split-file storage.

#include <memory>

#include "savegame/storage/StorageLocation.h"
#include "savegame/storage/StorageService.h"

namespace Morvane::SaveGameSystem {

class StorageServiceProvider {
public:
    // A split-file storage whose folder lies under the given location.
    static std::unique_ptr<StorageService> Generate(StorageLocation location);
    // Off: new storages start no writer thread, and tests step the writer's
    // cycles by hand (StorageService_FileSplit::RunWriterCycle). On by default.
    static void SetWriterThreadEnabled(bool enabled);
    static bool IsWriterThreadEnabled();
};

}  // namespace Morvane::SaveGameSystem
