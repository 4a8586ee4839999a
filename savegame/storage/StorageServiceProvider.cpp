/*
 * Builds the storage for a new database and holds the process-wide flag that decides whether its
 * writer may start a thread.
 */
#include "savegame/storage/StorageServiceProvider.h"

#include <atomic>

#include "savegame/storage/StorageService_FileSplit.h"

namespace Morvane::SaveGameSystem {

namespace {
std::atomic<bool> g_writerThreadEnabled{true};
}

std::unique_ptr<StorageService> StorageServiceProvider::Generate(StorageLocation location) {
    // The flag is read once, here, so a later change leaves storages already made as they are.
    return std::make_unique<StorageService_FileSplit>(std::move(location), g_writerThreadEnabled.load());
}

void StorageServiceProvider::SetWriterThreadEnabled(bool enabled) {
    g_writerThreadEnabled.store(enabled);
}

bool StorageServiceProvider::IsWriterThreadEnabled() {
    return g_writerThreadEnabled.load();
}

}  // namespace Morvane::SaveGameSystem
