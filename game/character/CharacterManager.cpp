/*
 * Grows and shrinks the player's crowd with pooled members, keeping the list, the count and the
 * change event in step. Start sets up the pools first because the starting crowd is drawn from
 * them. Bulk additions choose a position here and pass through AddCharacterAtPosition one member
 * at a time; bulk removals pass through DestroyOneParticularCharacter in the same way. Listeners
 * run inside each of those steps, so the crowd may change between two members of a batch.
 */
#include "game/character/CharacterManager.h"

#include <algorithm>
#include <string>

#include "framework/pool/PoolManager.h"
#include "game/level/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace CharacterSystem {

using Morvane::PoolSystem::Pool;
using Morvane::PoolSystem::PoolManager;

void CharacterManager::Fields(platform::FieldVisitor& v) {
    v("initialCharacterNumber", initialCharacterNumber);
    v("maxRandomPositionRadius", maxRandomPositionRadius);
    v("characterPrefabs", characterPrefabs);
    v("soundSpawn", soundSpawn);
    v("soundDie", soundDie);
    v("maxCharacterNumber", maxCharacterNumber);
}

void CharacterManager::Start() {
    InitPool();
    InitCharacter();
}

void CharacterManager::InitPool() {
    PoolManager* pools = PoolManager::Instance();
    for (const platform::Ref<Character>& prefab : characterPrefabs)
        if (Character* model = prefab.Lock()) pools->GetOrCreatePool<Character>(model, model);
}

// Zeroes the count and clears the list directly, so listeners hear nothing about the old crowd.
// AddCharacters then finds a count of 0 and puts the first new member exactly at the root.
void CharacterManager::InitCharacter() {
    if (m_characterNumber > 0) {
        m_characterNumber = 0;
        for (const platform::Ref<Character>& member : listCharacter)
            if (Character* c = member.Lock()) c->DestroyInstantly();
        listCharacter.clear();
    }
    platform::Transform* root = transform()->parent() ? transform()->parent() : transform();
    AddCharacters(root->position(), initialCharacterNumber, CharacterType::Melee, 0);
}

void CharacterManager::LogNoTemplate(CharacterType characterType) {
    platform::Log::Error("The crowd has no member template of type " +
                         std::to_string(static_cast<int>(characterType)) + ": no member added");
}

void CharacterManager::AddCharacters(platform::Vector3 pivotPos, std::int64_t numberAdded,
                                     CharacterType characterType, int level) {
    const Character* prefab = GetCharacterPrefabByType(characterType);
    if (!prefab) {
        LogNoTemplate(characterType);
        return;
    }
    std::int64_t added = 0;
    // The member placed at the pivot counts towards the request: asking for 5 in an empty crowd
    // places 1 here and leaves 4 for the loop below.
    if (m_characterNumber == 0) {
        if (!AddCharacterAtPosition(pivotPos, characterType, level)) return;
        added = 1;
    }
    std::int64_t further = numberAdded - added;
    if (further <= 0) return;
    // A large multiplier would otherwise spawn millions of members.
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{maxCharacterNumber} - m_characterNumber);
    // With 990 members, a maximum of 1000 and 25 still to add, room is 10: the loop adds 10 and
    // the warning reports 15.
    if (further > room) {
        platform::Log::Warning("The crowd is at its maximum of " + std::to_string(maxCharacterNumber) +
                               " members: " + std::to_string(further - room) + " not added");
        further = room;
    }
    const float size = prefab->GetSize();
    // Large crowds answer the placement test from a grid, which gives the
    // same answers as testing every member.
    bool indexed = maxRandomPositionRadius > 2 &&
                   static_cast<std::int64_t>(listCharacter.size()) + further >= kIndexFromMembers &&
                   BuildPlacementIndex(size);
    // Tracks the list size that the grid matches. The loop raises it by one per member it adds, so
    // a difference means that something else changed the list and the grid must be rebuilt.
    std::size_t expected = listCharacter.size();
    for (std::int64_t i = 0; i < further; ++i) {
        // A count listener that changed the crowd leaves the grid behind.
        if (indexed && listCharacter.size() != expected) {
            indexed = BuildPlacementIndex(size);
            expected = listCharacter.size();
        }
        // The pivot remains the position when no draw finds a free spot, or when
        // maxRandomPositionRadius is 2 or less and there are no draws. With a value of 5 there are
        // up to three draws, for factors 2, 3 and 4.
        platform::Vector3 position = pivotPos;
        // One draw per radius factor, each reaching farther out.
        for (int j = 2; j < maxRandomPositionRadius; ++j) {
            const platform::Vector3 u = platform::Random::insideUnitSphere();
            // Spreads over x and z and keeps the pivot's height. With a size of 0.5 and j = 3, the
            // offset along either axis is at most 1.5.
            const platform::Vector3 candidate{pivotPos.x + size * u.x * static_cast<float>(j), pivotPos.y,
                                              pivotPos.z + size * u.z * static_cast<float>(j)};
            if (indexed ? m_placementIndex.IsFree(candidate) : CheckAvailablePosition(candidate)) {
                position = candidate;
                break;
            }
        }
        Character* member = AddCharacterAtPosition(position, characterType, level);
        if (!member) return;
        expected += 1;
        // Files the new member under its actual position and size, so later draws in this batch
        // avoid it. If the grid refuses it, the rest of the batch falls back to
        // CheckAvailablePosition.
        if (indexed) indexed = m_placementIndex.Add(member->transform()->position(), member->GetSize());
    }
}

// Needs two passes: the largest radius among the template and the members sets the cell size, and
// it must be known before the first Add, which refuses a member too big for the cells.
bool CharacterManager::BuildPlacementIndex(float templateSize) {
    float largest = templateSize;
    for (const platform::Ref<Character>& ref : listCharacter)
        if (const Character* m = ref.Lock()) largest = std::max(largest, m->GetSize());
    if (!m_placementIndex.Reset(largest)) return false;
    for (const platform::Ref<Character>& ref : listCharacter)
        if (const Character* m = ref.Lock())
            if (!m_placementIndex.Add(m->transform()->position(), m->GetSize())) return false;
    return true;
}

Character* CharacterManager::AddCharacterAtPosition(platform::Vector3 position, CharacterType characterType,
                                                    int level) {
    Pool<Character>* pool = GetPoolByType(characterType);
    if (!pool) {
        LogNoTemplate(characterType);
        return nullptr;
    }
    Character* member = pool->GetOut();
    if (!member) return nullptr;  // the template is gone; the pool logged it
    // Captured before the increment, so it holds the counts on both sides of this one addition,
    // such as 7 and 8.
    const DataSystem::IntChangeData data{m_characterNumber, m_characterNumber + 1};
    m_characterNumber += 1;
    // The id is the new count as text, so a number can come up again after removals.
    member->id = std::to_string(m_characterNumber);
    member->SetLevel(level);
    member->characterPool = pool->weak_from_this();
    platform::Transform* t = member->transform();
    // Parenting comes before the reset below, because the reset sets a rotation local to this
    // object.
    t->SetParent(transform(), true);
    t->set_position(position);
    member->actualY = position.y;
    member->ResetAllProperties();
    listCharacter.emplace_back(member);
    // Fired after the member is in the list and counted, so listeners that read the crowd see it
    // complete.
    onCharacterNumberChange.Invoke(data);
    soundSpawn.Play();
    return member;
}

// Scans the whole list and measures against each member's own size: a radius of 0.5 blocks points
// nearer than 1.0, while a point at exactly 1.0 passes. The grid must keep to this same rule.
bool CharacterManager::CheckAvailablePosition(platform::Vector3 position) const {
    for (const platform::Ref<Character>& ref : listCharacter) {
        const Character* m = ref.Lock();
        if (m && glm::distance(m->transform()->position(), position) < 2 * m->GetSize()) return false;
    }
    return true;
}

void CharacterManager::DestroyOneParticularCharacter(Character* characterToDestroy, bool useVfx) {
    if (!characterToDestroy) return;
    // From the back: gates remove the newest members, which sit there.
    auto found =
        std::find_if(listCharacter.rbegin(), listCharacter.rend(), [&](const platform::Ref<Character>& r) {
            const Character* c = r.Lock();
            return c && c->gameObject() == characterToDestroy->gameObject();
        });
    // Leaves before the count is touched, so a second request for a member already removed changes
    // nothing.
    if (found == listCharacter.rend()) return;
    // Read before the erase, which invalidates `found`.
    Character* member = found->Lock();
    const DataSystem::IntChangeData data{m_characterNumber, m_characterNumber - 1};
    m_characterNumber -= 1;
    // The base of a reverse iterator lies one past its element, so stepping on once and taking the
    // base gives the forward iterator to the member found.
    listCharacter.erase(std::next(found).base());
    member->Destroy(useVfx);
    onCharacterNumberChange.Invoke(data);
    soundDie.Play();
}

// Caps the request at the count, so subtracting 50 from 12 members removes 12. The list is tested
// again on each pass because it can run out before the count does: RemoveFromList shortens it
// without lowering the count, and listeners may change it.
void CharacterManager::DestroyCharacters(std::int64_t numberSubtract, bool useVfx) {
    const std::int64_t k = std::min<std::int64_t>(numberSubtract, m_characterNumber);
    if (listCharacter.empty() || k <= 0) return;
    for (std::int64_t i = 0; i < k && !listCharacter.empty(); ++i)
        DestroyOneParticularCharacter(listCharacter.back().Lock(), useVfx);
}

Character* CharacterManager::GetCharacterPrefabByType(CharacterType characterType) const {
    for (const platform::Ref<Character>& prefab : characterPrefabs)
        if (Character* model = prefab.Lock(); model && model->characterType == characterType) return model;
    return nullptr;
}

Pool<Character>* CharacterManager::GetPoolByType(CharacterType characterType) const {
    Character* prefab = GetCharacterPrefabByType(characterType);
    if (!prefab) return nullptr;
    // The template's address is the pool's id, so this must be the same object that InitPool
    // registered.
    return PoolManager::Instance()->GetPool<Character>(prefab);
}

void CharacterManager::TurnCharacter(float turnAngle) {
    const LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    if (!level || level->gameState != LevelSystem::GameState::Run) return;
    // Applied as a local rotation, so the yaw is relative to this object; members that have an
    // enemy keep their own facing.
    const platform::Quaternion rotation = platform::Math::Euler({0, turnAngle, 0});
    for (const platform::Ref<Character>& ref : listCharacter)
        if (Character* m = ref.Lock(); m && !m->isHavingEnemy) m->transform()->set_localRotation(rotation);
}

float CharacterManager::GetFurthestCharacterOffsetXRight() const {
    // Starting from 0 also covers an empty crowd. Free members at local x -1.2, 0.4 and 2.0 give
    // 2.0 here and -1.2 for the left side.
    float right = 0;
    for (const platform::Ref<Character>& ref : listCharacter)
        if (const Character* m = ref.Lock(); m && !m->isHavingEnemy)
            right = std::max(right, m->transform()->localPosition().x);
    return right;
}

float CharacterManager::GetFurthestCharacterOffsetXLeft() const {
    float left = 0;
    for (const platform::Ref<Character>& ref : listCharacter)
        if (const Character* m = ref.Lock(); m && !m->isHavingEnemy)
            left = std::min(left, m->transform()->localPosition().x);
    return left;
}

// Compares resolved pointers, so a null argument drops the entries whose member no longer exists.
void CharacterManager::RemoveFromList(Character* character) {
    std::erase_if(listCharacter,
                  [character](const platform::Ref<Character>& r) { return r.Lock() == character; });
}

}  // namespace CharacterSystem
