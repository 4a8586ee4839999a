#pragma once
// All records in "db.dat" as one JSON object: each record name holds the record's
// compact text as a JSON string, and the file is the Base64 of the encrypted
// object text. The writer cycles every 20 ms and flushes once the last change
// is more than 20 ticks old or the last flush more than 100; HasRunningProcess
// tells when a flush runs.
// No database uses it unless given one (see StorageService_FileMergeBase.h).

#include "savegame/storage/merged/StorageService_FileMergeBase.h"

namespace Morvane::SaveGameSystem {

class StorageService_FileMerge : public StorageService_FileMergeBase {
public:
    static constexpr const char* rootFolderPathFormat = "SaveGame/FileMerge/db.{0}";
    static constexpr std::uint64_t checkPerMillisecond = 20;

    // startWriterThread false: no thread; the owner steps cycles with RunWriterCycle.
    explicit StorageService_FileMerge(StorageLocation location, bool startWriterThread = true);
    static MergedLayout MakeLayout();
};

}  // namespace Morvane::SaveGameSystem
