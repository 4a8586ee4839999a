/*
 * Sets the base class up for comma-separated pairs whose values are encrypted one by one, and adds
 * no behaviour of its own.
 */
#include "savegame/storage/merged/StorageService_FileMerge2.h"

namespace Morvane::SaveGameSystem {

MergedLayout StorageService_FileMerge2::MakeLayout() {
    // Encrypted values are Base64 text, which has no comma, so pair text can hold them without
    // escaping.
    return MergedLayout{
        .folderFormat = rootFolderPathFormat,
        .content = MergedLayout::Content::PairText,
        .value = MergedLayout::Value::Encrypted,
        .encryptFile = false,
        .cycle = checkPerMillisecond,
        .quietTicks = 15,
        .maxTicks = 160,
        .maxTicksInclusive = true,
        .reportsRunning = false,
    };
}

StorageService_FileMerge2::StorageService_FileMerge2(StorageLocation location, bool startWriterThread)
    : StorageService_FileMergeBase(MakeLayout(), std::move(location), startWriterThread) {}

}  // namespace Morvane::SaveGameSystem
