// The battle on the virtual clock: melee fighters walk on the navigation
// mesh and hit on "punch", ranged ones fire their bullet on "fire bullet";
// deaths leave their team, the result is latched once, and every way a
// battle could hang ends it instead.

#include "game/campaign/GlobalStream.h"
#include "game/character/CharacterAnimController.h"
#include "reactive/SubscribeExtension.h"
#include "tests/game/BoardFixture.h"

namespace {

using namespace CombatSystem;
using CharacterSystem::CharacterType;
using CharacterSystem::NormalCharacter;

class CombatControllerTest : public gametest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(6);
        controller = CombatController::Instance();
        formation = engine->CreateObject("Formation");
        formation->transform()->SetParent(
            board()->GetComponentInChildren<BattleBoardSystem::BattleLevelManager>()->transform(), false);
        board()->GetComponentInChildren<BattleBoardSystem::BattleLevelManager>()->currentLevel = formation;
        results = Morvane::RxSystem::Subscribe(
            DataSystem::GlobalStream::Player::onPlayerCompleteLevel(),
            [this](const DataSystem::LevelCompleteInfo& info) { emitted.push_back(info); });
    }
    void TearDown() override {
        if (results) results->Dispose();
        BoardTest::TearDown();
    }
    // A player fighter in cell `id`.
    NormalCharacter* Player(int id, CharacterType type, int lv) {
        cell(id)->SetCellInfo({type, lv}, false);
        return static_cast<NormalCharacter*>(cell(id)->GetCurrentActiveCharacter());
    }
    NormalCharacter* Enemy(CharacterType type, int lv, platform::Vector3 at) {
        NormalCharacter* e =
            Fighter(type == CharacterType::Melee ? "Prefab/Melee Enemy" : "Prefab/Range Enemy",
                    formation->transform(), at);
        e->SetLevel(lv);
        return e;
    }
    void Fight() {
        level->gameState = LevelSystem::GameState::Fight;
        controller->StartFight();
    }
    // Frames until a result or `seconds` of game time.
    void RunUntilResult(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60) && emitted.empty(); ++f) engine->RunFrame();
    }
    static CharacterCombat* CombatOf(CharacterSystem::Character* c) {
        return c->GetComponent<CharacterCombat>();
    }
    static std::string Anim(NormalCharacter* c) {
        return c->characterLevelManager->GetCharacterAtLevel(c->level)
            ->GetComponent<CharacterSystem::CharacterAnimController>()
            ->currentAnim;
    }
    static AnimationEventAdapter* Adapter(NormalCharacter* c) {
        return c->characterLevelManager->GetCharacterAtLevel(c->level)->GetComponent<AnimationEventAdapter>();
    }

    CombatController* controller = nullptr;
    platform::SceneObject* formation = nullptr;
    Morvane::RxSystem::DisposablePtr results;
    std::vector<DataSystem::LevelCompleteInfo> emitted;
};

TEST_F(CombatControllerTest, AMeleeFighterWalksOnTheMeshAndHitsOnPunch) {
    NormalCharacter* player = Player(2, CharacterType::Melee, 0);  // at x = -1
    NormalCharacter* enemy = Enemy(CharacterType::Melee, 0, {-1, 0, 8});
    enemy->GetComponent<platform::NavMeshAgent>()->speed = 0;  // stands still
    Fight();
    EXPECT_EQ(Anim(player), "walk");
    Frames(60);
    EXPECT_GT(player->transform()->position().z, 2.0f);  // walked along the mesh
    auto* melee = player->GetComponent<MeleeCombat>();
    for (int f = 0; f < 240 && !melee->isFighting; ++f) engine->RunFrame();
    ASSERT_TRUE(melee->isFighting);
    EXPECT_EQ(Anim(player), "attack");
    EXPECT_LT(glm::distance(player->transform()->position(), enemy->transform()->position()), 1.2f);
    const float before = CombatOf(enemy)->currentHealth;
    // The attack clip raises "punch" once in each 0.5 s loop: one hit of 10 per event.
    while (CombatOf(enemy)->currentHealth == before) engine->RunFrame();
    EXPECT_FLOAT_EQ(CombatOf(enemy)->currentHealth, before - 10);
    // Entering range again and again still deals one hit per event (with no
    // pause between hits, so a second subscription would show as a second hit).
    melee->coolDownDuration = 0;
    melee->Fight();
    melee->Fight();
    const float now = CombatOf(enemy)->currentHealth;
    Adapter(player)->FireEvent("punch");
    EXPECT_FLOAT_EQ(CombatOf(enemy)->currentHealth, now - 10);
}

TEST_F(CombatControllerTest, ARangedFighterFiresItsBulletAtTheHeadOnFireBullet) {
    NormalCharacter* player = Player(2, CharacterType::Range, 0);  // damage 14
    NormalCharacter* enemy = Enemy(CharacterType::Melee, 0, {-1, 0, 8});
    enemy->GetComponent<platform::NavMeshAgent>()->speed = 0;
    Fight();
    auto* range = player->GetComponent<RangeCombat>();
    Frames(1);
    EXPECT_TRUE(range->isFighting);
    EXPECT_EQ(Anim(player), "attack");
    Adapter(player)->FireEvent("fire bullet");
    Bullet* bullet = range->bullet.Lock();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->gameObject()->activeInTree());
    const float before = CombatOf(enemy)->currentHealth;
    platform::Vector3 last{0};
    while (bullet->gameObject()->activeInTree() && CombatOf(enemy)->currentHealth == before) {
        last = bullet->transform()->position();
        engine->RunFrame();
    }
    EXPECT_FLOAT_EQ(CombatOf(enemy)->currentHealth, before - 14);
    EXPECT_NEAR(last.y, 1.5f, 0.5f);  // it flew at the head, not the feet
    EXPECT_FALSE(bullet->gameObject()->activeFlag());
    EXPECT_EQ(bullet->transform()->localPosition(), bullet->originalLocalPos);
}

TEST_F(CombatControllerTest, ABulletWhoseTargetDiesInFlightGoesBackUnseen) {
    NormalCharacter* player = Player(2, CharacterType::Range, 0);
    NormalCharacter* enemy = Enemy(CharacterType::Melee, 0, {-1, 0, 8});
    Enemy(CharacterType::Melee, 0, {3, 0, 14});  // keeps the battle going
    Fight();
    Frames(1);
    Adapter(player)->FireEvent("fire bullet");
    Bullet* bullet = player->GetComponent<RangeCombat>()->bullet.Lock();
    Frames(2);
    enemy->GetComponent<MeleeCombat>()->TakeDamage({nullptr, nullptr, 1000});
    Frames(1);
    EXPECT_FALSE(bullet->gameObject()->activeFlag());
    EXPECT_EQ(bullet->transform()->localPosition(), bullet->originalLocalPos);
    EXPECT_FLOAT_EQ(CombatOf(enemy)->currentHealth, 0);  // never below 0
}

TEST_F(CombatControllerTest, ABulletAtATargetWithoutAHeadPointAimsAtTheTarget) {
    NormalCharacter* player = Player(2, CharacterType::Range, 0);
    NormalCharacter* enemy = Enemy(CharacterType::Melee, 0, {-1, 0, 8});
    enemy->GetComponent<platform::NavMeshAgent>()->speed = 0;
    enemy->characterLevelManager->listLevelHead.clear();
    Fight();
    Frames(1);
    Adapter(player)->FireEvent("fire bullet");
    Frames(60);
    EXPECT_FLOAT_EQ(CombatOf(enemy)->currentHealth, 120 - 14);
}

TEST_F(CombatControllerTest, TheLastEnemysRewardCountsAndTheWinIsLatchedOnce) {
    Player(2, CharacterType::Melee, 6);  // damage 640: one hit kills a level-0 enemy
    NormalCharacter* first = Enemy(CharacterType::Melee, 0, {-3, 0, 6});
    Enemy(CharacterType::Range, 0, {1, 0, 6});
    Fight();
    RunUntilResult(30);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_TRUE(emitted[0].win);
    EXPECT_FLOAT_EQ(emitted[0].coinEarned, 5 + 6);
    EXPECT_EQ(emitted[0].level, 1);
    EXPECT_TRUE(controller->levelOver);
    // Later lookups on the empty team and later deaths emit nothing.
    EXPECT_EQ(controller->GetNearestEnemyCharacter({0, 0, 0}), nullptr);
    controller->OnCharacterDie(first);
    EXPECT_EQ(emitted.size(), 1u);
    // The level flow stops the fighters on the result; the survivors celebrate when asked, turned round.
    level->gameState = LevelSystem::GameState::WaitInput;
    controller->DoCharacterCelebrate();
    Frames(40);
    auto* survivor = static_cast<NormalCharacter*>(cell(2)->GetCurrentActiveCharacter());
    EXPECT_EQ(Anim(survivor), "celebrate");
    EXPECT_NEAR(platform::Math::EulerAngles(survivor->transform()->localRotation()).y, 180, 0.5f);
}

TEST_F(CombatControllerTest, ALossLetsTheSurvivingEnemiesCelebrate) {
    Player(2, CharacterType::Melee, 0);
    NormalCharacter* enemy = Enemy(CharacterType::Melee, 6, {-1, 0, 6});
    Fight();
    RunUntilResult(30);
    ASSERT_EQ(emitted.size(), 1u);
    EXPECT_FALSE(emitted[0].win);
    EXPECT_FLOAT_EQ(emitted[0].coinEarned, 0);
    EXPECT_EQ(Anim(enemy), "celebrate");
    EXPECT_FALSE(enemy->GetComponent<MeleeCombat>()->isFighting);
}

TEST_F(CombatControllerTest, EqualDistancesGoToTheEarlierEnemy) {
    NormalCharacter* first = Enemy(CharacterType::Melee, 0, {-2, 0, 8});
    NormalCharacter* second = Enemy(CharacterType::Melee, 0, {2, 0, 8});
    controller->listEnemyCharacter = {first, second};
    EXPECT_EQ(
        controller->GetNearestEnemyCharacter(formation->transform()->position() + platform::Vector3{0, 0, 8}),
        first->transform());
    controller->listEnemyCharacter = {second, first};
    EXPECT_EQ(
        controller->GetNearestEnemyCharacter(formation->transform()->position() + platform::Vector3{0, 0, 8}),
        second->transform());
}

TEST_F(CombatControllerTest, EveryBattleEnds) {
    struct Row {
        const char* name;
        int players;     // level-0 melee players
        int enemies;     // level-0 melee enemies
        int healthless;  // enemies of a level the table lacks: no health
        bool win;
    };
    for (const Row& row : std::vector<Row>{{"no players", 0, 2, 0, false},
                                           {"nobody at all", 0, 0, 0, false},
                                           {"no enemies", 2, 0, 0, true},
                                           {"only enemies without health", 1, 0, 2, true},
                                           {"only players without health", 0, 1, 0, false}}) {
        SCOPED_TRACE(row.name);
        emitted.clear();
        TearDown();
        SetUp();
        for (int i = 0; i < row.players; ++i) Player(i, CharacterType::Melee, 0);
        if (std::string(row.name) == "only players without health") {
            Player(0, CharacterType::Melee, 0);
            cell(0)->GetCurrentActiveCharacter()->level = 13;  // no table row
        }
        for (int i = 0; i < row.enemies; ++i) Enemy(CharacterType::Melee, 0, {static_cast<float>(i), 0, 8});
        for (int i = 0; i < row.healthless; ++i)
            Enemy(CharacterType::Range, 0, {static_cast<float>(i), 0, 8})->level = 13;
        Fight();
        // Decided at the start: nothing has to run for it.
        ASSERT_EQ(emitted.size(), 1u);
        EXPECT_EQ(emitted[0].win, row.win);
        EXPECT_FLOAT_EQ(emitted[0].coinEarned, 0);  // a fighter without health pays nothing
        Frames(5);
        EXPECT_EQ(emitted.size(), 1u);
    }
}

}  // namespace
