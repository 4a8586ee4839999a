#pragma once
// All records in "db.dat" as pair text (name,value,name,value...), each value
// the Base64 of the record's UTF-8 text (not encrypted); the file is the Base64
// of the encrypted pair text. Timing as StorageService_FileMerge2.
// No database uses it unless given one (see StorageService_FileMergeBase.h).

#include "savegame/storage/merged/StorageService_FileMergeBase.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileMerge3 : public StorageService_FileMergeBase {
public:
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileMerge3/db.{0}";
    static constexpr std::uint64_t checkPerMillisecond = 16;

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileMerge3(StorageLocation location, bool startWriterThread = true);
    static MergedLayout MakeLayout();
};

}  // namespace Morvane::SaveGameSystem
