/*
 * Holds what both fighter kinds share: loading stats, losing health, drawing the bar and replacing
 * a dead target. GetAllProperties must run before the fight, since a fighter starts with zero
 * health and counts as dead until then. Damage goes through ApplyDamage, which leaves the dying
 * itself to the ICombat side of the derived class. New targets come from CombatController, and
 * asking it for one can end the battle.
 */
#include "game/battle/CharacterCombat.h"

#include "game/battle/CombatController.h"
#include "game/character/NormalCharacter.h"
#include "game/data/CharacterCombatTable.h"
#include "game/level/LevelController.h"

namespace CombatSystem {

void CharacterCombat::Fields(platform::FieldVisitor& v) {
    v("character", character);
    v("healthBarPlayer", healthBarPlayer);
    v("healthBarEnemy", healthBarEnemy);
    v("healthBarCanvas", healthBarCanvas);
    v("isOnEnemySide", isOnEnemySide);
}

void CharacterCombat::UpdateHealthUI() {
    if (currentHealth <= 0) {
        // Overkill is cut off: 5 health minus 8 damage gives -3, which is stored as 0.
        currentHealth = 0;
        if (platform::SceneObject* canvas = healthBarCanvas.Lock()) canvas->SetActive(false);
        return;
    }
    platform::Image* bar = (isOnEnemySide ? healthBarEnemy : healthBarPlayer).Lock();
    // The MaxHealth test prevents a division by zero; 75 of 100 health fills the bar to 0.75.
    if (bar && MaxHealth > 0) bar->set_fillAmount(currentHealth / MaxHealth);
}

void CharacterCombat::SetEnableHealthUI(bool flag) {
    if (platform::SceneObject* canvas = healthBarCanvas.Lock()) canvas->SetActive(flag);
    if (!flag) return;
    if (platform::Image* bar = healthBarEnemy.Lock()) bar->gameObject()->SetActive(isOnEnemySide);
    if (platform::Image* bar = healthBarPlayer.Lock()) bar->gameObject()->SetActive(!isOnEnemySide);
}

void CharacterCombat::GetAllProperties() {
    const CharacterSystem::Character* c = character.Lock();
    // Without a character the table is still asked, with type Null and level 0.
    const CharacterSystem::CharacterType type = c ? c->characterType : CharacterSystem::CharacterType::Null;
    const int level = c ? c->level : 0;
    using DataSystem::CharacterCombatTable;
    MaxHealth = CharacterCombatTable::GetHealth(type, level);
    DamagePerHit = CharacterCombatTable::GetDamagePerHit(type, level);
    SecondsBetweenHits = CharacterCombatTable::GetSecondsPerHits(type, level);
    CoinReward = CharacterCombatTable::GetCoinReward(type, level);
    SetEnableHealthUI(true);
    // Must follow the MaxHealth lookup. A row with zero health leaves the fighter dead from the
    // start, which the controller checks for when it builds the teams.
    currentHealth = MaxHealth;
}

platform::SceneObject* CharacterCombat::CurrentModel() const {
    auto* normal = dynamic_cast<CharacterSystem::NormalCharacter*>(character.Lock());
    CharacterSystem::CharacterLevelManager* levels = normal ? normal->characterLevelManager.Lock() : nullptr;
    return levels ? levels->GetCharacterAtLevel(normal->level) : nullptr;
}

bool CharacterCombat::CheckTargetDead(void (*retarget)(CharacterCombat&, platform::Transform*)) {
    CharacterCombat* opponent = CombatOf(target.Lock());
    // A result of true does not promise a new target: here, without a controller, or with no
    // opponent left, the old one stays.
    if (!opponent) return true;
    if (opponent->currentHealth > 0) return false;
    CombatController* controller = CombatController::Instance();
    if (!controller) return true;
    const platform::Vector3 at = transform()->position();
    // The fighter's side picks the opposing list. If that list is empty, the call settles the
    // battle and returns nullptr.
    platform::Transform* next =
        isOnEnemySide ? controller->GetNearestPlayerCharacter(at) : controller->GetNearestEnemyCharacter(at);
    if (next) retarget(*this, next);
    return true;
}

void CharacterCombat::ApplyDamage(float amount) {
    currentHealth -= amount;
    // Runs before Die(), so a dying fighter already has exactly 0 health and a hidden bar when
    // Die() is called.
    UpdateHealthUI();
    if (currentHealth <= 0)
        if (ICombat* combat = Combat()) combat->Die();
}

bool CharacterCombat::InFight() {
    const LevelSystem::LevelController* level = LevelSystem::LevelController::Instance();
    // A missing level controller counts as not fighting.
    return level && level->gameState == LevelSystem::GameState::Fight;
}

CharacterCombat* CombatOf(const platform::SceneObject* object) {
    return object ? object->GetComponent<CharacterCombat>() : nullptr;
}

CharacterCombat* CombatOf(const platform::Transform* transform) {
    return transform ? CombatOf(transform->gameObject()) : nullptr;
}

}  // namespace CombatSystem
