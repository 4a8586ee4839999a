#pragma once
// The crowd: the player's members during the run, children of this object.
// Members come from one pool per template and are placed around a pivot;
// every single addition or removal changes the count by one, changes the
// list by the same member and calls onCharacterNumberChange once, in the same
// call. Members that leave the road without the manager (the walk onto the
// board) stay in the list and the count until the next InitCharacter.
// Main thread only.

#include <cstdint>
#include <vector>

#include "framework/pool/Pool.h"
#include "framework/sound/SoundData.h"
#include "game/campaign/LevelCompleteInfo.h"
#include "game/character/Character.h"
#include "game/character/PlacementIndex.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace CharacterSystem {

class CharacterManager : public platform::Behaviour {
public:
    static constexpr std::int32_t kDefaultMaxCharacterNumber = 1000;

    // Members at the start of a run.
    std::int32_t initialCharacterNumber = 0;
    // Upper bound (exclusive) of the spawn radius factor.
    std::int32_t maxRandomPositionRadius = 0;
    // One template per type; the first of a type is the one used.
    std::vector<platform::Ref<Character>> characterPrefabs;
    Morvane::SoundSystem::SoundData soundSpawn;
    Morvane::SoundSystem::SoundData soundDie;
    // The most members AddCharacters brings the crowd to; what a gate asks
    // for beyond it is not added (logged).
    std::int32_t maxCharacterNumber = kDefaultMaxCharacterNumber;
    // Called once per single addition or removal, with the count before and after.
    platform::Event<const DataSystem::IntChangeData&> onCharacterNumberChange;
    // The members in order of addition.
    std::vector<platform::Ref<Character>> listCharacter;

    void Fields(platform::FieldVisitor& v) override;

    void Start() override;

    int CharacterNumber() const { return m_characterNumber; }
    void SetCharacterNumber(int number) { m_characterNumber = number; }

    // One pool per template, the template being both the pool's id and its model.
    void InitPool();
    // Sends the members back to their pools (no callback) and spawns the
    // starting crowd at the player root.
    void InitCharacter();
    // Adds numberAdded members around the pivot; into an empty crowd the first
    // goes exactly at the pivot (even when numberAdded is 0 or less). Nothing,
    // with an error log, for a type without a template.
    void AddCharacters(platform::Vector3 pivotPos, std::int64_t numberAdded, CharacterType characterType,
                       int level);
    // Adds one member at an exact world position; nullptr, with an error log,
    // for a type without a template.
    Character* AddCharacterAtPosition(platform::Vector3 position, CharacterType characterType, int level);
    // False when the point lies within two radii of some member.
    bool CheckAvailablePosition(platform::Vector3 position) const;
    // Removes one given member of the list; nothing for one not in it.
    void DestroyOneParticularCharacter(Character* characterToDestroy, bool useVfx);
    // Removes up to numberSubtract members from the end of the list.
    void DestroyCharacters(std::int64_t numberSubtract, bool useVfx);
    Morvane::PoolSystem::Pool<Character>* GetPoolByType(CharacterType characterType) const;
    Character* GetCharacterPrefabByType(CharacterType characterType) const;
    // Turns the free members to the yaw `turnAngle`, only while the level runs.
    void TurnCharacter(float turnAngle);
    // The largest local x of the free members, never below 0.
    float GetFurthestCharacterOffsetXRight() const;
    // The smallest local x of the free members, never above 0.
    float GetFurthestCharacterOffsetXLeft() const;
    // Removes a member from the list only: no count change, no callback.
    void RemoveFromList(Character* character);
    // Does nothing (the level flow calls it when the road ends).
    void ResetRotation() {}
    void FireNumberChangeEvent(const DataSystem::IntChangeData& data) {
        onCharacterNumberChange.Invoke(data);
    }

private:
    // From this many members on, placement tests go through the grid.
    static constexpr std::int64_t kIndexFromMembers = 32;
    static void LogNoTemplate(CharacterType characterType);
    // Fills the grid from the members; false when it cannot hold them.
    bool BuildPlacementIndex(float templateSize);

    int m_characterNumber = 0;
    PlacementIndex m_placementIndex;
};

}  // namespace CharacterSystem
