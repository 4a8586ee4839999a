/*
 * Sets the base class up for comma-separated pairs that are encrypted together as one text, and
 * adds no behaviour of its own.
 */
#include "savegame/storage/merged/StorageService_FileMerge3.h"

namespace Morvane::SaveGameSystem {

MergedLayout StorageService_FileMerge3::MakeLayout() {
    // Base64 only keeps the commas of a record's JSON out of the pair text; encryptFile supplies
    // the encryption.
    return MergedLayout{
        .folderFormat = rootFolderPathFormat,
        .content = MergedLayout::Content::PairText,
        .value = MergedLayout::Value::Base64,
        .encryptFile = true,
        .cycle = checkPerMillisecond,
        .quietTicks = 15,
        .maxTicks = 160,
        .maxTicksInclusive = true,
        .reportsRunning = false,
    };
}

StorageService_FileMerge3::StorageService_FileMerge3(StorageLocation location, bool startWriterThread)
    : StorageService_FileMergeBase(MakeLayout(), std::move(location), startWriterThread) {}

}  // namespace Morvane::SaveGameSystem
