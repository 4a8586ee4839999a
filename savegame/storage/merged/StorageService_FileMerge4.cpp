/*
 * Sets the base class up for a JSON object whose members are encrypted one by one, and adds no
 * behaviour of its own.
 */
#include "savegame/storage/merged/StorageService_FileMerge4.h"

namespace Morvane::SaveGameSystem {

MergedLayout StorageService_FileMerge4::MakeLayout() {
    // With maxTicksInclusive, a last flush exactly 160 ticks old, ten cycles of 16, is already
    // due.
    return MergedLayout{
        .folderFormat = rootFolderPathFormat,
        .content = MergedLayout::Content::JsonObject,
        .value = MergedLayout::Value::Encrypted,
        .encryptFile = false,
        .cycle = checkPerMillisecond,
        .quietTicks = 15,
        .maxTicks = 160,
        .maxTicksInclusive = true,
        .reportsRunning = false,
    };
}

StorageService_FileMerge4::StorageService_FileMerge4(StorageLocation location, bool startWriterThread)
    : StorageService_FileMergeBase(MakeLayout(), std::move(location), startWriterThread) {}

}  // namespace Morvane::SaveGameSystem
