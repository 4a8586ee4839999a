/*
 * Looks up combat stats by character type and level and turns a missing row into a logged error
 * plus a neutral value. The static getters go through FindRow, which does the logging for them.
 * GetIcon also writes to the row, keeping a reference to the sprite it loads, and GetSpecialLevel
 * tries the rows for levels 10 to 12 in order.
 */
#include "game/data/CharacterCombatTable.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace DataSystem {

namespace {

using CharacterSystem::CharacterType;

// The enumeration name, as the missing-row log shows it.
std::string TypeName(CharacterType ct) {
    switch (ct) {
        case CharacterType::Null:
            return "Null";
        case CharacterType::Melee:
            return "Melee";
        case CharacterType::Range:
            return "Range";
    }
    // A value outside the enumeration is shown as its number.
    return std::to_string(static_cast<int>(ct));
}

}  // namespace

void CharacterCombatTable::GetRowId(const CharacterCombatRow& row, CharacterType& type, int& level) const {
    type = CharacterSystem::CharacterTypeExtension::FromString(row.type);
    level = row.level;
}

CharacterCombatTable::RowPtr CharacterCombatTable::FindRow(CharacterType ct, int level) {
    RowPtr row = GetRowById(ct, level);
    if (!row) platform::Log::Error("can't find this row " + TypeName(ct) + std::to_string(level));
    return row;
}

float CharacterCombatTable::GetHealth(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    return row ? row->health : 0;
}
float CharacterCombatTable::GetDamagePerHit(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    return row ? row->damagePerHit : 0;
}
float CharacterCombatTable::GetSecondsPerHits(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    return row ? row->secondsBetweenHits : 0;
}
float CharacterCombatTable::GetCoinReward(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    return row ? row->coinReward : 0;
}
bool CharacterCombatTable::GetSpecialStatus(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    return row && row->isSpecial;
}

platform::Sprite* CharacterCombatTable::GetIcon(CharacterType ct, int level) {
    RowPtr row = FindRow(ct, level);
    if (!row) return nullptr;
    // The row's reference can be empty, so it is locked on each call and the sprite is loaded when
    // nothing is held.
    if (platform::Sprite* kept = row->icon.Lock()) return kept;
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    row->icon = engine->resources().Load<platform::Sprite>(std::string(iconFolder) + "/" + row->linkIcon);
    return row->icon.Lock();
}

int CharacterCombatTable::GetSpecialLevel(CharacterType ct, int currentLevelPlaying) {
    RowPtr last;
    // The lowest level wins if ranges overlap. With ranges 5-9, 10-14 and 15-19, played level 12
    // gives 11, 25 gives 12 and 3 gives -1.
    for (int level = 10; level <= 12; ++level) {
        last = FindRow(ct, level);
        if (!last) return -1;
        if (last->levelAppearLow <= currentLevelPlaying && currentLevelPlaying <= last->levelAppearHigh)
            return last->level;
    }
    // Here last is the level 12 row, since a missing row has already returned.
    return currentLevelPlaying > last->levelAppearHigh ? 12 : -1;
}

}  // namespace DataSystem
