#pragma once
// One board cell: the content (type, level), the ready-made character of
// each type that shows it, the spawn and mergeable effects, the selection
// highlight (the cell's own mesh renderer) and the content a special
// character covers. Main thread only.

#include <vector>

#include "game/board/CellInfo.h"
#include "game/character/Character.h"
#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

namespace BattleBoardSystem {

class MergeCellManager : public platform::Behaviour {
public:
    // The first special level; special characters cover a cell for one level.
    static constexpr int levelStartSpecial = 10;

    std::vector<platform::Ref<CharacterSystem::Character>> characters;
    std::vector<platform::Ref<platform::ParticleSystem>> VfxSpawn;
    platform::Ref<platform::ParticleSystem> vfxMergeable;
    int id = 0;
    CharacterSystem::CharacterType characterType = CharacterSystem::CharacterType::Null;
    int characterLevel = 0;
    bool isHavingSpecialCharacter = false;
    DataSystem::MergeBoardData::CellInfo oldCellInfo;

    void Fields(platform::FieldVisitor& v) override;

    DataSystem::MergeBoardData::CellInfo GetCellInfo() const { return {characterType, characterLevel}; }
    bool IsEmpty() const { return characterType == CharacterSystem::CharacterType::Null; }
    // Sets the content (a level below 10 clears the special flag), shows it
    // and asks the board to recompute the mergeable highlights.
    void SetCellInfo(const DataSystem::MergeBoardData::CellInfo& cellInfo, bool enableFx);
    // Shows the character of the cell's type at its level (none for Null or a
    // type without a character), with its spawn effect when `enableFx`.
    void SpawnCharacter(bool enableFx);
    // The character of the cell's type, or nullptr (always for an empty cell).
    CharacterSystem::Character* GetCurrentActiveCharacter() const;
    void SetSelectedStatus(bool flag);
    void SetMergeableStatus(bool flag);
    void SpawnSpecialCharacter(const DataSystem::MergeBoardData::CellInfo& newInfo,
                               const DataSystem::MergeBoardData::CellInfo& oldInfo);
};

}  // namespace BattleBoardSystem
