#pragma once
// Chooses the storage back-end of every new database: always the split-file storage.

#include <memory>

#include "savegame/storage/StorageService.h"

namespace Morvane::SaveGameSystem {

class StorageServiceProvider {
public:
    static std::unique_ptr<StorageService> Generate();
    // Off: new storages start no writer thread, and tests step the writer's
    // cycles by hand (StorageService_FileSplit::RunWriterCycle). On by default.
    static void SetWriterThreadEnabled(bool enabled);
    static bool IsWriterThreadEnabled();
};

}  // namespace Morvane::SaveGameSystem
