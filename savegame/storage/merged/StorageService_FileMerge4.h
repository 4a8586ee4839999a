#pragma once
// All records in "db.dat" as one JSON object whose members hold the Base64 of
// each encrypted record; the file is the object text, not encrypted again.
// Timing as StorageService_FileMerge2.
// No database uses it unless given one (see StorageService_FileMergeBase.h).

#include "savegame/storage/merged/StorageService_FileMergeBase.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileMerge4 : public StorageService_FileMergeBase {
public:
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileMerge4/db.{0}";
    static constexpr std::uint64_t checkPerMillisecond = 16;

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileMerge4(StorageLocation location, bool startWriterThread = true);
    static MergedLayout MakeLayout();
};

}  // namespace Morvane::SaveGameSystem
