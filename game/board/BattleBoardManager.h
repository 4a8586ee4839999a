#pragma once
// The merge board: the player cells in board order, the enemy cells of cheat
// mode, the two board gifts and the short path the crowd walks in on. A
// scene singleton: the first board is Instance, a second one destroys its
// own object. At creation it loads the saved board and the level's enemy
// formation. Main thread only.

#include <vector>

#include "game/board/CellInfo.h"
#include "game/board/MergeCellManager.h"
#include "game/track/ModuleManager.h"
#include "platform/core/Behaviour.h"

namespace BattleBoardSystem {

class BattleCoinGift;
class BattleSpecialCharacterGift;

class BattleBoardManager : public platform::Behaviour {
public:
    // The live board, or nullptr.
    static BattleBoardManager* Instance() { return instance.Lock(); }

    // The short road module on the board that the crowd walks in on.
    platform::Ref<ModuleSystem::ModuleManager> moduleStartPath;
    std::vector<platform::Ref<MergeCellManager>> mergeCells;
    platform::Ref<BattleCoinGift> coinGift;
    platform::Ref<BattleSpecialCharacterGift> characterGift;
    std::vector<platform::Ref<MergeCellManager>> listEnemyMergeCells;
    platform::Ref<platform::SceneObject> enemyMergeCells;

    void Fields(platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The start node of the path the crowd walks in on, or nullptr.
    platform::Node* GetStartPoint() const;
    void RebuildStartPath();

    // Every player cell takes its saved content, with the spawn effect.
    void LoadSavedMergeBoard();
    // Cheat mode shows the enemy cells; otherwise the formation is loaded.
    void LoadBattleLevel();
    // Saves every player cell: a special character's covered content; an
    // empty cell (Null, its level); a character with health above 0, or any
    // character when `saveDeathCharacters`; otherwise (Null, 0).
    void SaveMergeBoard(bool saveDeathCharacters);

    std::vector<MergeCellManager*> GetListEmptyCell() const;
    std::vector<MergeCellManager*> GetAllCell() const;
    MergeCellManager* GetCell(int cellId) const;
    MergeCellManager* GetEmptyCell() const;
    MergeCellManager* GetEmptyEnemyCell() const;
    // SetCellInfo(cellInfo, true) on the first player cell with that id.
    void SetCellInFo(int index, const DataSystem::MergeBoardData::CellInfo& cellInfo);
    // The shown character of every occupied player cell, special ones included, in board order.
    std::vector<CharacterSystem::Character*> GetListCharacterOnBoard() const;
    // Recomputes every player cell's mergeable highlight, in the Merge state only.
    void UpdateMergeableCells(const DataSystem::MergeBoardData::CellInfo& cellInfo);
    // Switches every mergeable highlight off.
    void ClearBoard();
    // After 0.5 s of real time the character gift, then the coin gift, drop.
    void DropGift();
    void HideCoinGift();
    void HideCharacterGift();
    // The first cell of the lowest level (empty cells count as level 0).
    MergeCellManager* GetSmallestLevelCell() const;

private:
    platform::Routine DropGiftTimeline();

    bool m_duplicate = false;
    static inline platform::Ref<BattleBoardManager> instance;
};

}  // namespace BattleBoardSystem
