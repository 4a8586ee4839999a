#pragma once
// Combat stats per character type and level, read from
// "Database/Character Combat Table": levels 0..9 are reached by merging,
// 10..12 are special characters given within a range of played levels. Each
// read by (type, level) logs "can't find this row <Type><level>" and gives a
// neutral value when the row is missing. Main thread.

#include <string>

#include "framework/datatable/SoTableTwoId.h"
#include "game/character/CharacterType.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace DataSystem {

struct CharacterCombatRow {
    std::string type;  // "melee" or "range"
    int level = 0;
    float damagePerHit = 0;
    float health = 0;
    float secondsBetweenHits = 0;
    float coinReward = 0;  // the fighter's coin value in a battle
    std::string linkIcon;  // the icon's name under "Characters/Icon"
    bool isSpecial = false;
    int levelAppearLow = 0;  // played levels in which a special character can be given
    int levelAppearHigh = 0;
    platform::Ref<platform::Sprite> icon;  // loaded on first read; not engine data

    void Fields(platform::FieldVisitor& v) {
        v("type", type);
        v("level", level);
        v("damagePerHit", damagePerHit);
        v("health", health);
        v("secondsBetweenHits", secondsBetweenHits);
        v("coinReward", coinReward);
        v("linkIcon", linkIcon);
        v("isSpecial", isSpecial);
        v("levelAppearLow", levelAppearLow);
        v("levelAppearHigh", levelAppearHigh);
    }
};

class CharacterCombatTable final
    : public Morvane::DataTableSystem::SoTableSystem::SoTableTwoId<CharacterCombatTable, CharacterCombatRow,
                                                                   CharacterSystem::CharacterType, int> {
public:
    static constexpr int maxCharacterLevel = 9;  // the highest level reached by merging
    static constexpr const char* iconFolder = "Characters/Icon";

    std::string InstancePath() const override { return "Database/Character Combat Table"; }
    void GetRowId(const CharacterCombatRow& row, CharacterSystem::CharacterType& type,
                  int& level) const override;

    static float GetHealth(CharacterSystem::CharacterType ct, int level);
    static float GetDamagePerHit(CharacterSystem::CharacterType ct, int level);
    static float GetSecondsPerHits(CharacterSystem::CharacterType ct, int level);
    static float GetCoinReward(CharacterSystem::CharacterType ct, int level);
    // The row's icon, loaded from "Characters/Icon/<linkIcon>" on the first
    // read and kept on the row; nullptr when the row or the sprite is missing.
    static platform::Sprite* GetIcon(CharacterSystem::CharacterType ct, int level);
    static bool GetSpecialStatus(CharacterSystem::CharacterType ct, int level);

    // The special level (10, 11 or 12) whose appear range holds the played
    // level; 12 beyond the level-12 row's range; -1 otherwise or when a
    // special row is missing (logged).
    static int GetSpecialLevel(CharacterSystem::CharacterType ct, int currentLevelPlaying);

private:
    // The row, or nullptr after the missing-row log.
    static RowPtr FindRow(CharacterSystem::CharacterType ct, int level);
};

}  // namespace DataSystem
