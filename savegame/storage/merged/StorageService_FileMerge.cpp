/*
 * Chooses a layout that holds each record's text unencrypted inside one JSON object and encrypts
 * the object as a whole, then leaves loading, storing and flushing to the base class.
 */
#include "savegame/storage/merged/StorageService_FileMerge.h"

namespace Morvane::SaveGameSystem {

MergedLayout StorageService_FileMerge::MakeLayout() {
    return MergedLayout{
        .folderFormat = rootFolderPathFormat,
        .content = MergedLayout::Content::JsonObject,
        .value = MergedLayout::Value::RecordText,
        .encryptFile = true,
        .cycle = checkPerMillisecond,
        .quietTicks = 20,
        .maxTicks = 100,
        .maxTicksInclusive = false,
        .reportsRunning = true,
    };
}

// MakeLayout has to be static: it runs before the base class is constructed.
StorageService_FileMerge::StorageService_FileMerge(StorageLocation location, bool startWriterThread)
    : StorageService_FileMergeBase(MakeLayout(), std::move(location), startWriterThread) {}

}  // namespace Morvane::SaveGameSystem
