#pragma once
// All records in "db.dat" as pair text (name,value,name,value...), each value
// the Base64 of the encrypted record; the file itself is not encrypted again.
// The writer cycles every 16 ms and flushes once the last change is more than
// 15 ticks old or the last flush at least 160.
// No database uses it unless given one (see StorageService_FileMergeBase.h).

#include "savegame/storage/merged/StorageService_FileMergeBase.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileMerge2 : public StorageService_FileMergeBase {
public:
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileMerge2/db.{0}";
    static constexpr std::uint64_t checkPerMillisecond = 16;

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileMerge2(StorageLocation location, bool startWriterThread = true);
    static MergedLayout MakeLayout();
};

}  // namespace Morvane::SaveGameSystem
