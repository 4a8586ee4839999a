#pragma once
// The saved board under the save root "mergeBoard" of the default database:
// per cell id, "cell<id>"/"characterType" (the type's text, "" for empty)
// and "cell<id>"/"level". Main thread.

#include "game/board/CellInfo.h"
#include "savegame/tree/SGNodePtr.h"

namespace DataSystem::MergeBoardData {

class MergeBoardDI {
public:
    static constexpr const char* mergeBoard_key = "mergeBoard";
    static constexpr const char* cell_key = "cell";
    static constexpr const char* characterType_key = "characterType";
    static constexpr const char* level_key = "level";

    // The root node "mergeBoard".
    static Morvane::SaveGameSystem::SGNodePtr MergeBoardNode();
    // The saved content of the cell; (Null, 0) while nothing is saved. An
    // unknown type text logs "cannot find this character type<text>" and reads Null.
    static CellInfo GetCellInfo(int cellNumber);
    static void SaveCellInfo(int cellNumber, const CellInfo& cellInfo);
};

}  // namespace DataSystem::MergeBoardData
