/*
 * Holds the board's cells together and answers questions about them, mostly by walking mergeCells
 * in order and skipping references whose cell is gone. Awake claims the singleton, then fills the
 * player cells from MergeBoardDI and brings in the enemies; SaveMergeBoard writes the cells back
 * under the same ids. During the merge phase it works out which cells have a matching partner. It
 * also passes drop and hide requests on to the two gifts.
 */
#include "game/board/BattleBoardManager.h"

#include <unordered_map>

#include "game/battle/CharacterCombat.h"
#include "game/board/BattleGift.h"
#include "game/board/BattleLevelManager.h"
#include "game/board/MergeBoardDI.h"
#include "game/cheat/CheatDI.h"
#include "game/level/LevelController.h"
#include "platform/core/Engine.h"

namespace BattleBoardSystem {

using DataSystem::MergeBoardData::CellInfo;
using DataSystem::MergeBoardData::CellInfoHash;
using DataSystem::MergeBoardData::MergeBoardDI;

void BattleBoardManager::Fields(platform::FieldVisitor& v) {
    v("moduleStartPath", moduleStartPath);
    v("mergeCells", mergeCells);
    v("coinGift", coinGift);
    v("characterGift", characterGift);
    v("listEnemyMergeCells", listEnemyMergeCells);
    v("enemyMergeCells", enemyMergeCells);
}

void BattleBoardManager::Awake() {
    // A second board leaves before the loads, so it neither fills cells nor creates another enemy
    // formation.
    if (BattleBoardManager* current = Instance(); current && current != this) {
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    // Set before the two loads, so that code they reach can already find this board through
    // Instance.
    instance = this;
    LoadSavedMergeBoard();
    LoadBattleLevel();
}

void BattleBoardManager::OnDestroy() {
    // Only the board that holds the singleton may clear it; the destruction of a duplicate must
    // leave the first board registered.
    if (!m_duplicate && Instance() == this) instance.Reset();
}

platform::Node* BattleBoardManager::GetStartPoint() const {
    const ModuleSystem::ModuleManager* path = moduleStartPath.Lock();
    return path ? path->startNode.Lock() : nullptr;
}

// The spline is rebuilt only when the module exists and its own reference check passes; otherwise
// the call does nothing.
void BattleBoardManager::RebuildStartPath() {
    ModuleSystem::ModuleManager* path = moduleStartPath.Lock();
    if (!path || !path->CheckReferences()) return;
    if (platform::SplineComputer* spline = path->spline.Lock()) spline->Rebuild(true);
}

// The cell's id is the key to its saved content, so ids have to be distinct and stay the same
// between runs for the content to return to its place.
void BattleBoardManager::LoadSavedMergeBoard() {
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock()) cell->SetCellInfo(MergeBoardDI::GetCellInfo(cell->id), true);
}

void BattleBoardManager::LoadBattleLevel() {
    if (CheatSystem::CheatDI::CheatStatus()) {
        if (platform::SceneObject* cells = enemyMergeCells.Lock()) cells->SetActive(true);
        return;
    }
    if (auto* levels = GetComponentInChildren<BattleLevelManager>(true)) levels->LoadLevel();
}

// Each live cell gets exactly one save, chosen by the first case that fits: special, empty, then
// occupied.
void BattleBoardManager::SaveMergeBoard(bool saveDeathCharacters) {
    for (const auto& ref : mergeCells) {
        MergeCellManager* cell = ref.Lock();
        if (!cell) continue;
        // Tested before IsEmpty, because a cell with a special character can also count as empty.
        // Saving oldCellInfo keeps the special character itself out of the save.
        if (cell->isHavingSpecialCharacter) {
            MergeBoardDI::SaveCellInfo(cell->id, cell->oldCellInfo);
            continue;
        }
        if (cell->IsEmpty()) {
            // The type is cleared but the cell's level is kept, unlike the fallen character below,
            // whose cell is saved as a default CellInfo.
            MergeBoardDI::SaveCellInfo(cell->id,
                                       CellInfo(CharacterSystem::CharacterType::Null, cell->characterLevel));
            continue;
        }
        // Stays false when the cell has no active character or that character has no combat
        // component, so such a cell is treated like one whose fighter fell. A fighter at health 0
        // is kept with saveDeathCharacters and cleared without it.
        bool alive = false;
        if (CharacterSystem::Character* c = cell->GetCurrentActiveCharacter())
            if (auto* combat = c->GetComponent<CombatSystem::CharacterCombat>())
                alive = combat->currentHealth > 0;
        MergeBoardDI::SaveCellInfo(cell->id, alive || saveDeathCharacters ? cell->GetCellInfo() : CellInfo());
    }
}

// The plain pointers are a snapshot of the cells alive and empty at the call. They keep no cell
// alive and do not follow later changes, so ask again after the board changes.
std::vector<MergeCellManager*> BattleBoardManager::GetListEmptyCell() const {
    std::vector<MergeCellManager*> out;
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock(); cell && cell->IsEmpty()) out.push_back(cell);
    return out;
}

std::vector<MergeCellManager*> BattleBoardManager::GetAllCell() const {
    std::vector<MergeCellManager*> out;
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock()) out.push_back(cell);
    return out;
}

// A linear search that returns the first match, or nullptr for an unknown id; SetCellInFo then
// changes nothing.
MergeCellManager* BattleBoardManager::GetCell(int cellId) const {
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock(); cell && cell->id == cellId) return cell;
    return nullptr;
}

// The order of mergeCells decides which empty cell is offered first. A full board gives nullptr,
// which callers have to handle.
MergeCellManager* BattleBoardManager::GetEmptyCell() const {
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock(); cell && cell->IsEmpty()) return cell;
    return nullptr;
}

MergeCellManager* BattleBoardManager::GetEmptyEnemyCell() const {
    for (const auto& ref : listEnemyMergeCells)
        if (MergeCellManager* cell = ref.Lock(); cell && cell->IsEmpty()) return cell;
    return nullptr;
}

void BattleBoardManager::SetCellInFo(int index, const CellInfo& cellInfo) {
    if (MergeCellManager* cell = GetCell(index)) cell->SetCellInfo(cellInfo, true);
}

std::vector<CharacterSystem::Character*> BattleBoardManager::GetListCharacterOnBoard() const {
    std::vector<CharacterSystem::Character*> out;
    for (const auto& ref : mergeCells) {
        MergeCellManager* cell = ref.Lock();
        // Both flags are needed: IsEmpty alone would drop the cells that show a special character
        // over empty content.
        if (!cell || (cell->IsEmpty() && !cell->isHavingSpecialCharacter)) continue;
        if (CharacterSystem::Character* c = cell->GetCurrentActiveCharacter()) out.push_back(c);
    }
    return out;
}

// Outside the Merge state the highlights are left exactly as they are; ClearBoard is what switches
// them off.
void BattleBoardManager::UpdateMergeableCells(const CellInfo&) {
    const LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level || level->gameState != LevelSystem::GameState::Merge) return;
    std::unordered_map<CellInfo, int, CellInfoHash> counts;
    const std::vector<MergeCellManager*> cells = GetAllCell();
    // All cells are counted before any is marked, since the first cell of a pair cannot know of
    // its partner until the whole board has been seen.
    for (MergeCellManager* cell : cells) ++counts[cell->GetCellInfo()];
    for (MergeCellManager* cell : cells) {
        // A count above 1 means that another cell holds equal content. With contents A, A, B and
        // two empty cells, both A cells light up and B does not; the empty cells also share a
        // count of 2, which is why they are excluded first.
        const bool mergeable = !cell->IsEmpty() && counts[cell->GetCellInfo()] > 1;
        cell->SetMergeableStatus(mergeable);
    }
}

// Removes highlights only; the content of the cells stays. It has no state check, so it also works
// once the Merge state is over.
void BattleBoardManager::ClearBoard() {
    for (const auto& ref : mergeCells)
        if (MergeCellManager* cell = ref.Lock()) cell->SetMergeableStatus(false);
}

// Returns at once; the gifts follow later from the routine.
void BattleBoardManager::DropGift() {
    StartRoutine(DropGiftTimeline());
}

platform::Routine BattleBoardManager::DropGiftTimeline() {
    // Real time is used so that a changed game time scale neither stretches nor shortens the
    // delay.
    co_yield platform::WaitForRealSeconds{0.5f};
    // Asking both gifts does not mean that both drop: each one tests its own condition inside
    // DropGift.
    if (BattleSpecialCharacterGift* gift = characterGift.Lock()) gift->DropGift();
    if (BattleCoinGift* gift = coinGift.Lock()) gift->DropGift();
}

void BattleBoardManager::HideCoinGift() {
    if (BattleCoinGift* gift = coinGift.Lock()) gift->HideGift();
}

void BattleBoardManager::HideCharacterGift() {
    if (BattleSpecialCharacterGift* gift = characterGift.Lock()) gift->HideGift();
}

MergeCellManager* BattleBoardManager::GetSmallestLevelCell() const {
    MergeCellManager* best = nullptr;
    for (const auto& ref : mergeCells) {
        MergeCellManager* cell = ref.Lock();
        if (!cell) continue;
        // The strict comparison keeps the earlier cell on a tie: levels 2, 1, 1 give the second
        // cell. Without a live cell the result is nullptr.
        if (!best || cell->characterLevel < best->characterLevel) best = cell;
    }
    return best;
}

}  // namespace BattleBoardSystem
