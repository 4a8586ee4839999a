/*
 * Shows a cell's content by switching between character objects that already exist instead of
 * creating new ones. SetCellInfo is the way in: it stores type and level, lets SpawnCharacter show
 * the match, then tells the board. Covering content with a special character takes the same path
 * after the old content is put aside.
 */
#include "game/board/MergeCellManager.h"

#include "game/board/BattleBoardManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"

namespace BattleBoardSystem {

using DataSystem::MergeBoardData::CellInfo;

void MergeCellManager::Fields(platform::FieldVisitor& v) {
    v("characters", characters);
    v("VfxSpawn", VfxSpawn);
    v("vfxMergeable", vfxMergeable);
    v("id", id);
}

void MergeCellManager::SetCellInfo(const CellInfo& cellInfo, bool enableFx) {
    characterType = cellInfo.characterType;
    characterLevel = cellInfo.level;
    // Levels from 10 up leave the flag as it is, so a caller placing a special character has to
    // set it itself.
    if (characterLevel < levelStartSpecial) isHavingSpecialCharacter = false;
    SpawnCharacter(enableFx);
    if (BattleBoardManager* board = BattleBoardManager::Instance()) board->UpdateMergeableCells(cellInfo);
}

// Hides all characters first, so the one of the previous content never stays visible beside the
// new one.
void MergeCellManager::SpawnCharacter(bool enableFx) {
    for (const auto& ref : characters)
        if (CharacterSystem::Character* c = ref.Lock()) c->gameObject()->SetActive(false);
    if (characterType == CharacterSystem::CharacterType::Null) return;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        CharacterSystem::Character* c = characters[i].Lock();
        if (!c || c->characterType != characterType) continue;
        c->gameObject()->SetActive(true);
        c->SetLevel(characterLevel);
        // Characters and effects are paired by index: the character at index 2 plays VfxSpawn[2],
        // and a shorter effect list just means no effect.
        if (enableFx && i < VfxSpawn.size())
            if (platform::ParticleSystem* fx = VfxSpawn[i].Lock()) fx->Play();
        return;
    }
}

// Matches by type and does not check whether the object is active.
CharacterSystem::Character* MergeCellManager::GetCurrentActiveCharacter() const {
    if (characterType == CharacterSystem::CharacterType::Null) return nullptr;
    for (const auto& ref : characters)
        if (CharacterSystem::Character* c = ref.Lock(); c && c->characterType == characterType) return c;
    return nullptr;
}

void MergeCellManager::SetSelectedStatus(bool flag) {
    if (auto* renderer = GetComponent<platform::MeshRenderer>()) renderer->set_enabled(flag);
}

void MergeCellManager::SetMergeableStatus(bool flag) {
    if (platform::ParticleSystem* fx = vfxMergeable.Lock()) fx->gameObject()->SetActive(flag);
}

// The flag set here survives SetCellInfo only if the new level is at least 10; a lower one clears
// it again.
void MergeCellManager::SpawnSpecialCharacter(const CellInfo& newInfo, const CellInfo& oldInfo) {
    isHavingSpecialCharacter = true;
    oldCellInfo = oldInfo;
    SetCellInfo(newInfo, true);
}

}  // namespace BattleBoardSystem
