/*
 * Runs a battle from gathering the teams to announcing the result. StartFight fills both lists,
 * loads the stats and either settles the battle at once or hands out targets. After that control
 * comes back through the nearest-opponent queries and OnCharacterDie, and whichever of them finds
 * a team empty ends the battle. The two lists and the coin total are shared by all these paths,
 * and levelOver lets only the first result through to Complete.
 */
#include "game/battle/CombatController.h"

#include <algorithm>
#include <limits>

#include "game/battle/CharacterCombat.h"
#include "game/board/BattleBoardManager.h"
#include "game/board/BattleGift.h"
#include "game/board/BattleLevelManager.h"
#include "game/campaign/GlobalStream.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/ui/UIController.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace CombatSystem {

using CharacterSystem::Character;
using CharacterSystem::CharacterAnimType;
using Team = std::vector<platform::Ref<Character>>;

namespace {

CharacterCombat* CombatOfCharacter(const Character* c) {
    return c ? c->GetComponent<CharacterCombat>() : nullptr;
}

}  // namespace

void CombatController::Fields(platform::FieldVisitor& v) {
    v("surface", surface);
    v("confetti", confetti);
}

void CombatController::Awake() {
    if (CombatController* current = Instance(); current && current != this) {
        // A second controller never becomes the instance, and this mark keeps its OnDestroy from
        // clearing the one in charge.
        m_duplicate = true;
        platform::Engine::Require().Destroy(gameObject());
        return;
    }
    instance = this;
    if (platform::SceneObject* c = confetti.Lock()) c->SetActive(false);
    // Cleared here and not in StartFight, which leaves the flag as it finds it.
    levelOver = false;
}

void CombatController::OnDestroy() {
    if (!m_duplicate && Instance() == this) instance.Reset();
}

void CombatController::RebuildNavMesh() {
    if (platform::NavMeshSurface* s = surface.Lock()) s->BuildNavMesh();
}

void CombatController::ReadStatsAndDropDead(Team& team) {
    for (auto& ref : team)
        if (CharacterCombat* combat = CombatOfCharacter(ref.Lock())) {
            // Has to come before the death test: it sets the current health that IsDeath reads.
            combat->GetAllProperties();
            // Without health it could never be hit again, so the battle could never end: it
            // counts as dead, leaves its team and pays no reward (it was never beaten).
            if (combat->IsDeath()) combat->UpdateHealthUI();
        }
    // Also drops entries whose character is gone or carries no fighter. AssignTarget depends on
    // this, as it uses the fighter of each listed character without a null check.
    std::erase_if(team, [](const platform::Ref<Character>& ref) {
        const CharacterCombat* combat = CombatOfCharacter(ref.Lock());
        return !combat || combat->IsDeath();
    });
}

void CombatController::StartFight() {
    totalCoinEarned = 0;
    RebuildNavMesh();
    listPlayerCharacter.clear();
    if (BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance())
        for (Character* c : board->GetListCharacterOnBoard()) listPlayerCharacter.emplace_back(c);
    // The turn comes before the stats are read, so player fighters that are about to be dropped
    // for having no health are turned as well.
    for (auto& ref : listPlayerCharacter)
        if (CharacterCombat* combat = CombatOfCharacter(ref.Lock()))
            if (platform::SceneObject* model = combat->CurrentModel())
                platform::Tweens::LocalRotate(model->transform(), {0, 0, 0}, 0.5f,
                                              platform::RotateMode::Fast);
    ReadStatsAndDropDead(listPlayerCharacter);

    listEnemyCharacter.clear();
    // The enemies come from the level manager found below this object. Without one the enemy list
    // stays empty, and a battle with living players is won at once.
    if (auto* levels = GetComponentInChildren<BattleBoardSystem::BattleLevelManager>(true))
        for (Character* c : levels->GetListEnemy()) listEnemyCharacter.emplace_back(c);
    const bool cheat = CheatSystem::CheatDI::CheatStatus();
    for (auto& ref : listEnemyCharacter)
        if (CharacterCombat* combat = CombatOfCharacter(ref.Lock()); combat && cheat)
            if (platform::SceneObject* model = combat->CurrentModel())
                model->transform()->set_localRotation(platform::Quaternion(1, 0, 0, 0));
    ReadStatsAndDropDead(listEnemyCharacter);

    // An empty team ends the battle at once, even when the other one is empty too.
    if (listPlayerCharacter.empty())
        OnLoose();
    else if (listEnemyCharacter.empty())
        OnWin();
    else
        AssignTarget();

    // Reached on every path, so the gifts are also hidden when the battle was settled just above.
    if (BattleBoardSystem::BattleBoardManager* board = BattleBoardSystem::BattleBoardManager::Instance()) {
        board->HideCoinGift();
        if (UI::UIController* ui = UI::UIController::Instance()) ui->SetEnableCoinGiftButton(false);
        board->HideCharacterGift();
        if (UI::UIController* ui = UI::UIController::Instance()) ui->SetEnableCharacterGiftButton(false);
    }
}

void CombatController::AssignTarget() {
    // Copies: an assignment can end the battle, and a death changes the lists.
    const Team players = listPlayerCharacter;
    for (const auto& ref : players)
        if (Character* c = ref.Lock())
            if (platform::Transform* t = GetNearestEnemyCharacter(c->transform()->position()))
                if (ICombat* combat = CombatOfCharacter(c)->Combat()) combat->SetTarget(t);
    // Copied only after the players have their targets, so an enemy removed during the first loop
    // is not in this copy.
    const Team enemies = listEnemyCharacter;
    for (const auto& ref : enemies)
        if (Character* c = ref.Lock())
            if (platform::Transform* t = GetNearestPlayerCharacter(c->transform()->position()))
                if (ICombat* combat = CombatOfCharacter(c)->Combat()) combat->SetTarget(t);
}

platform::Transform* CombatController::GetNearest(Team& team, const platform::Vector3& position,
                                                  bool enemies) {
    // Removes destroyed characters only, so the Lock() calls below give valid pointers. Fighters
    // that lost their health leave the list through OnCharacterDie.
    std::erase_if(team, [](const platform::Ref<Character>& ref) { return !ref.IsAlive(); });
    // A query can end the battle: no enemies left means a win, no players left a loss, and the
    // caller gets nullptr.
    if (team.empty()) {
        if (enemies)
            OnWin();
        else
            OnLoose();
        return nullptr;
    }
    // The random pick is only a fallback, since the first finite distance replaces it. The index
    // relies on Range leaving out its upper bound.
    Character* best =
        team[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(team.size())))].Lock();
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : team) {
        Character* c = ref.Lock();
        const float d = glm::distance(c->transform()->position(), position);
        // The strict comparison keeps the earlier entry on a tie: with distances 7, 3 and 3 the
        // second one wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best->transform();
}

platform::Transform* CombatController::GetNearestEnemyCharacter(const platform::Vector3& position) {
    return GetNearest(listEnemyCharacter, position, true);
}

platform::Transform* CombatController::GetNearestPlayerCharacter(const platform::Vector3& position) {
    return GetNearest(listPlayerCharacter, position, false);
}

void CombatController::OnCharacterDie(Character* character) {
    const CharacterCombat* combat = CombatOfCharacter(character);
    const auto same = [character](const platform::Ref<Character>& ref) { return ref.Lock() == character; };
    if (combat && combat->isOnEnemySide) {
        // Added before the win check below, so the last enemy's coins are in the reported total:
        // 10 and 15 earned earlier plus a final 15 are sent as 40. It is added without looking the
        // enemy up in the list, so a death has to be reported once.
        totalCoinEarned += combat->CoinReward;
        std::erase_if(listEnemyCharacter, same);
    } else {
        std::erase_if(listPlayerCharacter, same);
    }
    // Loss is tested first, as in StartFight, so two empty teams count as a loss.
    if (listPlayerCharacter.empty())
        OnLoose();
    else if (listEnemyCharacter.empty())
        OnWin();
}

void CombatController::Complete(bool win) {
    // The coins earned so far are sent with a loss as well as with a win.
    DataSystem::GlobalStream::Player::onPlayerCompleteLevel().Emit(
        DataSystem::LevelCompleteInfo{win, DataSystem::LevelDI::GetCurrentLevel(), totalCoinEarned});
}

void CombatController::OnWin() {
    if (levelOver) return;
    // Set before Complete emits, so a subscriber that leads back here cannot produce a second
    // result. The winners do not celebrate from here; that takes a separate call to
    // DoCharacterCelebrate.
    levelOver = true;
    Complete(true);
}

void CombatController::OnLoose() {
    if (levelOver) return;
    levelOver = true;
    // This walks the live list, not a copy as AssignTarget does, so nothing called in the loop may
    // add or remove enemies.
    for (const auto& ref : listEnemyCharacter) {
        Character* c = ref.Lock();
        CharacterCombat* combat = CombatOfCharacter(c);
        // Also guards c: a null character yields no fighter and is skipped before c is used.
        if (!combat || combat->currentHealth <= 0) continue;
        combat->SetEnableHealthUI(false);
        c->SetAnim(CharacterAnimType::Celebrate);
        if (ICombat* fighter = combat->Combat()) fighter->StopCombat();
    }
    Complete(false);
}

void CombatController::DoCharacterCelebrate() {
    if (platform::SceneObject* c = confetti.Lock()) c->SetActive(true);
    for (const auto& ref : listPlayerCharacter) {
        Character* c = ref.Lock();
        CharacterCombat* combat = CombatOfCharacter(c);
        // Players beaten during the fight are passed over, even if one is still listed.
        if (!combat || combat->currentHealth <= 0) continue;
        combat->SetEnableHealthUI(false);
        // Unlike the enemies in OnLoose, the winners get StopFight as well, ahead of the turn and
        // the animation; StopCombat comes last for both sides.
        combat->StopFight();
        platform::Tweens::LocalRotate(c->transform(), {0, 180, 0}, 0.5f, platform::RotateMode::Fast);
        c->SetAnim(CharacterAnimType::Celebrate);
        if (ICombat* fighter = combat->Combat()) fighter->StopCombat();
    }
}

}  // namespace CombatSystem
