/*
 * Reads and writes the board one cell at a time through SavedValue, with the type stored as text
 * and the level as a number. Both directions build their keys in CellValue, so what is saved under
 * a cell id is found again under the same id.
 */
#include "game/board/MergeBoardDI.h"

#include <string>

#include "game/data/SavedValue.h"
#include "savegame/tree/Database.h"
#include "savegame/tree/SaveGame.h"

namespace DataSystem::MergeBoardData {

using CharacterSystem::CharacterTypeExtension;

namespace {

// Cell 7 with the key "level" gives the path "mergeBoard", "cell7", "level".
SavedValue CellValue(int cellNumber, const char* key) {
    return SavedValue(MergeBoardDI::mergeBoard_key,
                      (std::string(MergeBoardDI::cell_key) + std::to_string(cellNumber)).c_str(), key);
}

}  // namespace

Morvane::SaveGameSystem::SGNodePtr MergeBoardDI::MergeBoardNode() {
    return Morvane::SaveGameSystem::SaveGame::Default()[mergeBoard_key];
}

CellInfo MergeBoardDI::GetCellInfo(int cellNumber) {
    const std::string typeText = CellValue(cellNumber, characterType_key).GetString("");
    return CellInfo(CharacterTypeExtension::FromString(typeText), CellValue(cellNumber, level_key).GetInt(0));
}

// An empty cell is written as well, as "" and 0, so it replaces whatever the cell held at the last
// save.
void MergeBoardDI::SaveCellInfo(int cellNumber, const CellInfo& cellInfo) {
    CellValue(cellNumber, characterType_key)
        .SetString(CharacterTypeExtension::ToString(cellInfo.characterType));
    CellValue(cellNumber, level_key).SetInt(cellInfo.level);
}

}  // namespace DataSystem::MergeBoardData
