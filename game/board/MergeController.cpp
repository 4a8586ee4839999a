/*
 * Runs a drag from touch-down to touch-up as a small state held in weak references: the first
 * cell, the cell now highlighted, the dragged character and the hovered sell area. OnTouchDown
 * fills it, OnTouchHold keeps it current, and the touch-up tries a sale before a drop and then
 * clears it. Cells own the content, so each result is written with SetCellInfo, while the dragged
 * object itself goes back to its home position. Purchases, gifts and cheat enemies skip the drag
 * and write to a cell directly.
 */
#include "game/board/MergeController.h"

#include "framework/input/InputGolden.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/SellPrice.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/character/CharacterLevelManager.h"
#include "game/character/NormalCharacter.h"
#include "game/data/CharacterCombatTable.h"
#include "game/level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace BattleBoardSystem {

using CharacterSystem::Character;
using CharacterSystem::CharacterAnimType;
using DataSystem::MergeBoardData::CellInfo;

namespace {

// A null character or one that is not a NormalCharacter gives nullptr, since dynamic_cast accepts
// null.
CharacterSystem::CharacterLevelManager* LevelsOf(Character* character) {
    auto* normal = dynamic_cast<CharacterSystem::NormalCharacter*>(character);
    return normal ? normal->characterLevelManager.Lock() : nullptr;
}

void PlayMergeSound(Character* character, int level) {
    if (!character) return;
    if (CharacterSystem::CharacterLevelManager* levels = LevelsOf(character)) levels->PlaySoundMerge(level);
}

// Call it after SetCellInfo, because it looks up the character of the cell's new type.
void Land(MergeCellManager* cell) {
    if (Character* c = cell->GetCurrentActiveCharacter()) c->SetAnim(CharacterAnimType::Land);
}

// Returns false without touching the ray when there is no main camera.
bool TouchRay(platform::Ray& ray) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    const platform::Vector2 touch = InputGolden::GetTouchPosition();
    ray = camera->ScreenPointToRay({touch.x, touch.y, 0});
    return true;
}

}  // namespace

void MergeController::Fields(platform::FieldVisitor& v) {
    v("cellLayerMask", cellLayerMask);
    v("priceMultiplier", priceMultiplier);
    v("levelPriceBonus", levelPriceBonus);
}

void MergeController::Awake() {
    if (MergeController* current = Instance(); current && current != this) {
        // Marks this object so that its OnDestroy leaves the first controller's instance in place.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
}

void MergeController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

void MergeController::Start() {
    // With the controller at height 2 the plane lies at height 3.
    boardPlane = platform::Plane({0, 1, 0}, transform()->position() + platform::Vector3{0, 1, 0});
}

void MergeController::Update() {
    if (!enableCheckMergeInput) return;
    // Three separate checks in this order, so a tap that reports more than one state in a frame is
    // still picked up before it is dropped.
    if (InputGolden::IsTouchDown()) OnTouchDown();
    if (InputGolden::IsTouchStay()) OnTouchHold();
    if (InputGolden::IsTouchUp()) {
        // The drop runs only when nothing was sold, as a sale has already emptied or restored the
        // first cell.
        if (!CheckToDeleteCharacter()) CheckToMergeCharacter();
        // A finished drag leaves nothing behind for a later ClearBoard to replay.
        ClearSelection();
    }
}

void MergeController::ClearSelection() {
    characterToMove.Reset();
    firstSelectedCell.Reset();
    currentSelectedCell.Reset();
}

// There are three outcomes: nothing hit (nullptr, false), something that is not a cell (nullptr,
// true), and a cell (cell, true). A missing camera counts as nothing hit. OnTouchDown and
// OnTouchHold treat the first two differently.
MergeCellManager* MergeController::CellUnderTouch(bool& hitSomething) const {
    hitSomething = false;
    platform::Ray ray;
    if (!TouchRay(ray)) return nullptr;
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), cellLayerMask))
        return nullptr;
    hitSomething = true;
    return hit.collider ? hit.collider->GetComponent<MergeCellManager>() : nullptr;
}

void MergeController::OnTouchDown() {
    bool hitSomething = false;
    MergeCellManager* cell = CellUnderTouch(hitSomething);
    if (hitSomething && !cell) {
        firstSelectedCell.Reset();
        return;
    }
    if (!cell || cell->IsEmpty()) {
        firstSelectedCell.Reset();
        currentSelectedCell.Reset();
        return;
    }
    // The first cell stays fixed for the whole drag, while currentSelectedCell starts as the same
    // cell and then follows the touch.
    firstSelectedCell = cell;
    characterToMove = cell->GetCurrentActiveCharacter();
    if (Character* c = characterToMove.Lock()) c->SetAnim(CharacterAnimType::Pickup);
    cell->SetSelectedStatus(true);
    currentSelectedCell = cell;
}

void MergeController::OnTouchHold() {
    // Without a picked-up character's cell there is no drag, so neither cells nor the sell area
    // react to the touch.
    if (!firstSelectedCell.IsAlive()) return;
    platform::Ray ray;
    if (TouchRay(ray)) {
        float enter = 0;
        // The hit distance becomes a point on the plane; if the ray misses the plane, the
        // character stays where it was.
        if (Character* c = characterToMove.Lock(); c && boardPlane.Raycast(ray, enter))
            c->transform()->set_position(ray.GetPoint(enter));
    }
    bool hitSomething = false;
    MergeCellManager* cell = CellUnderTouch(hitSomething);
    MergeCellManager* current = currentSelectedCell.Lock();
    // Off all colliders the target is dropped, so letting go there sends the character home. A hit
    // on something that is not a cell keeps the last target. Moving from cell 3 to cell 4 turns
    // off 3 and lights 4, and staying on 4 changes nothing.
    if (!hitSomething) {
        if (current) current->SetSelectedStatus(false);
        currentSelectedCell.Reset();
    } else if (cell && (!current || cell->id != current->id)) {
        if (current) current->SetSelectedStatus(false);
        cell->SetSelectedStatus(true);
        currentSelectedCell = cell;
    }
    CharacterDeleteArea* area = nullptr;
    const std::vector<platform::RaycastResult> hits =
        platform::EventSystem::RaycastAll(InputGolden::GetTouchPosition());
    // Only the front UI hit counts, and the area may sit on a parent of the element that was hit.
    if (!hits.empty() && hits.front().gameObject)
        area = hits.front().gameObject->GetComponentInParent<CharacterDeleteArea>();
    CharacterDeleteArea* previous = currentCharactertDeleteArea.Lock();
    // Leaving an area, or going straight to another one, shrinks the old one before the new one
    // grows.
    if (previous && previous != area) previous->SetHover(false);
    if (area) {
        area->SetHover(true);
        currentCharactertDeleteArea = area;
    } else {
        currentCharactertDeleteArea.Reset();
    }
}

void MergeController::ReturnToCell(Character* character) {
    // Dragging sets the world position, so a zero local position puts the character back at its
    // parent's origin. The object is reused for later content of its type and would otherwise show
    // up where it was dropped.
    character->transform()->set_localPosition({0, 0, 0});
}

// Needs both a hovered area and a first cell. The hover is cleared even if the cell has no
// character, so it cannot carry over into the next drag.
bool MergeController::CheckToDeleteCharacter() {
    CharacterDeleteArea* area = currentCharactertDeleteArea.Lock();
    MergeCellManager* first = firstSelectedCell.Lock();
    if (!area || !first) return false;
    Character* character = first->GetCurrentActiveCharacter();
    area->SetHover(false);
    currentCharactertDeleteArea.Reset();
    if (!character) return false;
    // The price comes from the character's own type and level, read before the cell gets new
    // content.
    CreditSale(SellPrice(character->characterType, character->level, priceMultiplier, levelPriceBonus));
    if (MergeCellManager* current = currentSelectedCell.Lock()) current->SetSelectedStatus(false);
    ReturnToCell(character);
    // Selling a special character uncovers what lay below: a cell that held (Melee, 3) shows it
    // again. Any other cell becomes empty.
    if (first->isHavingSpecialCharacter) {
        first->isHavingSpecialCharacter = false;
        first->SetCellInfo(first->oldCellInfo, true);
    } else {
        first->SetCellInfo(CellInfo(), true);
    }
    SaveInMergePhase();
    return true;
}

void MergeController::CheckToMergeCharacter() {
    MergeCellManager* first = firstSelectedCell.Lock();
    Character* x = first ? first->GetCurrentActiveCharacter() : nullptr;
    if (!first || !x) return;
    MergeCellManager* target = currentSelectedCell.Lock();
    // Letting go outside the cells or on the starting cell changes no content, so nothing is
    // saved.
    if (!target || target == first) {
        if (target) target->SetSelectedStatus(false);
        x->SetAnim(CharacterAnimType::Land);
        ReturnToCell(x);
        return;
    }
    x->SetAnim(CharacterAnimType::Idle);
    // A copy by value, so the steps below do not depend on the character while cells change.
    const CellInfo moved(x->characterType, x->level);
    if (target->IsEmpty()) {
        // The combat table, not the level alone, decides whether the move has to carry covered
        // content.
        if (!DataSystem::CharacterCombatTable::GetSpecialStatus(moved.characterType, moved.level)) {
            target->SetSelectedStatus(false);
            target->SetCellInfo(moved, false);
            Land(target);
            ReturnToCell(x);
            // The effect flag has no result here: SpawnCharacter returns on Null before it plays
            // anything.
            first->SetCellInfo(CellInfo(), true);
        } else {
            // The covered content travels with the special character.
            target->isHavingSpecialCharacter = true;
            target->oldCellInfo = first->oldCellInfo;
            target->SetCellInfo(moved, true);
            target->SetSelectedStatus(false);
            Land(target);
            ReturnToCell(x);
            first->SetCellInfo(CellInfo(), true);
            first->isHavingSpecialCharacter = false;
            // The source forgets the covered content, which now belongs to the target alone.
            first->oldCellInfo = CellInfo();
        }
        SaveInMergePhase();
        return;
    }
    // Type and level must both match: two (Melee, 3) become one (Melee, 4) on the target and the
    // first cell empties. Two at level 9 fail the second test, and so do two special characters.
    if (target->GetCellInfo() == first->GetCellInfo() && first->characterLevel < maxCharacterLevel) {
        const int newLevel = moved.level + 1;
        target->SetSelectedStatus(false);
        target->SetCellInfo(CellInfo(moved.characterType, newLevel), true);
        Land(target);
        // Looked up after SetCellInfo, so the sound comes from the target's character and not from
        // the dragged one.
        PlayMergeSound(target->GetCurrentActiveCharacter(), newLevel);
        ReturnToCell(x);
        first->SetCellInfo(CellInfo(), true);
        // Only a new record counts: with a stored maximum of 3, the first merge to 4 is announced
        // and stored, and the next merge to 4 is not. The record is stored even when no
        // LevelController is live to announce it.
        if (DataSystem::LevelDI::GetMaxLevelUnlocked(moved.characterType) < newLevel) {
            if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance())
                level->OnUnlockNewCharacter(moved.characterType, newLevel);
            DataSystem::LevelDI::SetMaxLevelUnlocked(moved.characterType, newLevel);
        }
        SaveInMergePhase();
        return;
    }
    // Equal at the top level, or different content: no merge and no swap.
    target->SetSelectedStatus(false);
    ReturnToCell(x);
}

// On false nothing was placed or saved, so the caller can tell that the board had no room.
bool MergeController::AddCharacterToBoard(CharacterSystem::CharacterType ct, int level) {
    BattleBoardManager* board = BattleBoardManager::Instance();
    MergeCellManager* cell = board ? board->GetEmptyCell() : nullptr;
    if (!cell) return false;
    cell->SetCellInfo(CellInfo(ct, level), true);
    // Only level 0 gets a sound here.
    if (level == 0) PlayMergeSound(cell->GetCurrentActiveCharacter(), 0);
    SaveInMergePhase();
    return true;
}

void MergeController::AddSpecialCharacter(CharacterSystem::CharacterType ct, int level) {
    BattleBoardManager* board = BattleBoardManager::Instance();
    if (!board) return;
    MergeCellManager* target = board->GetEmptyCell();
    if (!target) {
        // Only a cell without a special character: covering one would lose what it covers.
        for (MergeCellManager* cell : board->GetAllCell())
            if (!cell->isHavingSpecialCharacter && (!target || cell->characterLevel < target->characterLevel))
                target = cell;
    }
    if (!target) return;
    // The old content has to be read before SetCellInfo replaces it. An empty cell stores (Null,
    // 0), so selling the special character later leaves it empty.
    target->oldCellInfo = target->GetCellInfo();
    target->isHavingSpecialCharacter = true;
    target->SetCellInfo(CellInfo(ct, level), true);
}

// Does nothing when no enemy cell is free, and saves nothing.
void MergeController::AddEnemy(CharacterSystem::CharacterType ct, int level) {
    BattleBoardManager* board = BattleBoardManager::Instance();
    if (MergeCellManager* cell = board ? board->GetEmptyEnemyCell() : nullptr)
        cell->SetCellInfo(CellInfo(ct, level), true);
}

void MergeController::UpdateMergeableCells() {
    if (BattleBoardManager* board = BattleBoardManager::Instance()) board->UpdateMergeableCells(CellInfo());
}

void MergeController::ClearBoard() {
    MergeCellManager* first = firstSelectedCell.Lock();
    // The character is put back only while the touch is held, and before ClearSelection forgets
    // its cell.
    if (first && InputGolden::IsTouchStay()) {
        if (MergeCellManager* current = currentSelectedCell.Lock()) current->SetSelectedStatus(false);
        first->SetSelectedStatus(false);
        if (CharacterDeleteArea* area = currentCharactertDeleteArea.Lock()) area->SetHover(false);
        currentCharactertDeleteArea.Reset();
        if (Character* x = first->GetCurrentActiveCharacter()) {
            x->SetAnim(CharacterAnimType::Land);
            ReturnToCell(x);
        }
    }
    // Runs in either case, so a touch-up that comes later finds no first cell and neither sells
    // nor drops.
    ClearSelection();
    if (BattleBoardManager* board = BattleBoardManager::Instance()) board->ClearBoard();
}

// Outside the merge phase, or without a LevelController, this saves nothing, so callers need not
// check the phase. The board and the surplus counts are handled independently: if one manager is
// absent, the other still saves.
void MergeController::SaveInMergePhase() {
    const LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level || level->gameState != LevelSystem::GameState::Merge) return;
    if (BattleBoardManager* board = BattleBoardManager::Instance()) board->SaveMergeBoard(true);
    if (DataSystem::LevelManager* manager = DataSystem::LevelManager::Instance())
        manager->SaveAccumulateCharacter();
}

}  // namespace BattleBoardSystem
