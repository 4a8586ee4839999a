// The crowd: the starting crowd, placement around the pivot and its limits,
// removal from the end of the list with one callback per member, the death
// routine's return to the pool, turning and the lateral extent, and types
// without a template.

#include <gtest/gtest.h>

#include <set>

#include "framework/pool/PoolManager.h"
#include "game/character/CharacterLevelManager.h"
#include "game/character/NormalCharacter.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/CrowdFixture.h"

namespace CharacterSystem {
namespace {

using platform::Vector3;

class CharacterManagerTest : public gametest::CrowdFixture {
protected:
    Morvane::PoolSystem::Pool<Character>* MeleePool() {
        return Morvane::PoolSystem::PoolManager::Instance()->GetPool<Character>(Template("Prefab/Melee"));
    }
};

TEST_F(CharacterManagerTest, StartingCrowdStandsAroundThePlayerRootFirstMemberAtTheRoot) {
    platform::LogCapture log;
    CharacterManager* crowd = MakeCrowd(5, 6, {2, 1, 3});
    ASSERT_EQ(crowd->CharacterNumber(), 5);
    ASSERT_EQ(crowd->listCharacter.size(), 5u);
    std::vector<Character*> members = Members(crowd);
    EXPECT_EQ(members[0]->transform()->position(), Vector3(2, 1, 3));
    for (std::size_t i = 0; i < members.size(); ++i) {
        Character* m = members[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(m->id, std::to_string(i + 1));
        EXPECT_EQ(m->characterType, CharacterType::Melee);
        EXPECT_EQ(m->transform()->parent(), crowd->transform());
        EXPECT_FLOAT_EQ(m->actualY, 1);
        EXPECT_TRUE(m->gameObject()->activeInTree());
        EXPECT_EQ(m->GetComponent<platform::Rigidbody>()->constraints,
                  platform::RigidbodyConstraints::FreezeAll);
        EXPECT_FALSE(m->characterPool.expired());
    }
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[4].oldNumber, 4);
    EXPECT_EQ(changes[4].newNumber, 5);
    EXPECT_EQ(text->text(), "5");

    // A reload sends every member back to its pool and spawns the starting crowd again.
    changes.clear();
    crowd->InitCharacter();
    EXPECT_EQ(crowd->CharacterNumber(), 5);
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[0].oldNumber, 0);
    EXPECT_EQ(MeleePool()->CountAll(), 5);  // the same five, reused
}

TEST_F(CharacterManagerTest, PlacementStaysWithinTheRadiusFactorsAndKeepsTwoRadiiApart) {
    // Radius factors 2..9 with size 0.5: candidates reach at most 4.5 from the pivot.
    CharacterManager* crowd = MakeCrowd(1, 10, {0, 2, 0});
    crowd->AddCharacters({0, 2, 0}, 40, CharacterType::Melee, 0);
    std::vector<Character*> members = Members(crowd);
    ASSERT_EQ(members.size(), 41u);
    int atPivot = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        const Vector3 p = members[i]->transform()->position();
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_LE(glm::length(platform::Vector2(p.x, p.z)), 4.5f + 1e-4f);
        if (p == Vector3(0, 2, 0)) {
            ++atPivot;
            continue;
        }
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(members[j]->transform()->position(), p), 1.0f - 1e-5f);
    }
    // Most find room; the rest fall back to the pivot.
    EXPECT_LT(atPivot, 25);
}

TEST_F(CharacterManagerTest, ALargeCrowdIsPlacedAsTestingEveryMemberWouldPlaceItWithTheSameDraws) {
    // Past 32 members the test goes through a grid; replaying the placement
    // with the test against every member must give the same positions.
    CharacterManager* crowd = MakeCrowd(1, 8, {3, 0, -2});
    const Vector3 pivot{3, 0, -2};
    platform::Random::InitState(99);
    crowd->AddCharacters(pivot, 400, CharacterType::Melee, 0);
    const float nextDraw = platform::Random::value();
    std::vector<Character*> members = Members(crowd);
    ASSERT_EQ(members.size(), 401u);

    platform::Random::InitState(99);
    std::vector<Vector3> placed{members[0]->transform()->position()};
    int atPivot = 0;
    for (std::size_t i = 1; i < members.size(); ++i) {
        Vector3 expected = pivot;
        for (int j = 2; j < 8; ++j) {
            const Vector3 u = platform::Random::insideUnitSphere();
            const Vector3 candidate{pivot.x + 0.5f * u.x * j, pivot.y, pivot.z + 0.5f * u.z * j};
            bool free = true;
            for (const Vector3& p : placed) free = free && !(glm::distance(p, candidate) < 1.0f);
            if (free) {
                expected = candidate;
                break;
            }
        }
        atPivot += expected == pivot;
        ASSERT_EQ(members[i]->transform()->position(), expected) << i;
        placed.push_back(members[i]->transform()->position());
    }
    EXPECT_EQ(platform::Random::value(), nextDraw);
    EXPECT_GT(atPivot, 200);  // the area fills up: later members fall back to the pivot
}

TEST_F(CharacterManagerTest, WithoutRoomOrRadiusFactorsMembersGoExactlyToThePivot) {
    for (int maxRadius : {0, 2, 3}) {
        SCOPED_TRACE(maxRadius);
        // Factor 2 alone reaches less than two radii from the first member: always rejected.
        CharacterManager* crowd = MakeCrowd(6, maxRadius, {1, 0, 1});
        for (Character* m : Members(crowd)) EXPECT_EQ(m->transform()->position(), Vector3(1, 0, 1));
    }
}

TEST_F(CharacterManagerTest, AnEmptyCrowdGetsItsFirstMemberAtThePivotEvenWhenAskedForNone) {
    for (std::int64_t asked : {0, -3}) {
        CharacterManager* crowd = MakeCrowd(0);
        ASSERT_EQ(crowd->CharacterNumber(), 1);  // the starting crowd of 0 has its first member
        crowd->DestroyCharacters(1, false);
        ASSERT_EQ(crowd->CharacterNumber(), 0);
        crowd->AddCharacters({4, 0, 4}, asked, CharacterType::Range, 1);
        ASSERT_EQ(crowd->CharacterNumber(), 1);
        Character* m = Members(crowd)[0];
        EXPECT_EQ(m->transform()->position(), Vector3(4, 0, 4));
        EXPECT_EQ(m->characterType, CharacterType::Range);
        EXPECT_EQ(m->level, 1);
        // Only the model of its level shows.
        auto* levels = m->GetComponent<CharacterLevelManager>();
        EXPECT_FALSE(levels->GetCharacterAtLevel(0)->activeFlag());
        EXPECT_TRUE(levels->GetCharacterAtLevel(1)->activeFlag());
        crowd->AddCharacters({4, 0, 4}, asked, CharacterType::Range, 1);
        EXPECT_EQ(crowd->CharacterNumber(), 1);
    }
}

TEST_F(CharacterManagerTest, RemovalTakesTheNewestMembersFirstOneCallbackAndSoundEach) {
    CharacterManager* crowd = MakeCrowd(6);
    std::vector<Character*> before = Members(crowd);
    changes.clear();
    crowd->DestroyCharacters(2, true);
    EXPECT_EQ(crowd->CharacterNumber(), 4);
    EXPECT_EQ(Members(crowd), std::vector<Character*>(before.begin(), before.begin() + 4));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].oldNumber, 6);
    EXPECT_EQ(changes[0].newNumber, 5);
    EXPECT_EQ(changes[1].newNumber, 4);
    EXPECT_EQ(text->text(), "4");

    // One given member, wherever it stands in the list.
    crowd->DestroyOneParticularCharacter(before[1], false);
    EXPECT_EQ(crowd->CharacterNumber(), 3);
    EXPECT_EQ(Members(crowd), (std::vector<Character*>{before[0], before[2], before[3]}));

    // A member not in the list (already removed), or none, changes nothing.
    changes.clear();
    crowd->DestroyOneParticularCharacter(before[5], false);
    crowd->DestroyOneParticularCharacter(nullptr, false);
    crowd->DestroyCharacters(0, false);
    crowd->DestroyCharacters(-4, false);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(crowd->CharacterNumber(), 3);

    // More than there are: the count stops at 0.
    crowd->DestroyCharacters(10, false);
    EXPECT_EQ(crowd->CharacterNumber(), 0);
    EXPECT_TRUE(crowd->listCharacter.empty());
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(text->text(), "0");
}

TEST_F(CharacterManagerTest, ARemovedMemberVanishesAtOnceAndReturnsToItsPoolAfterTheEffectLessThreeQuarters) {
    CharacterManager* crowd = MakeCrowd(3);
    Character* last = Members(crowd)[2];
    auto* levels = last->GetComponent<CharacterLevelManager>();
    crowd->DestroyCharacters(1, false);
    EXPECT_TRUE(last->gameObject()->activeFlag());
    EXPECT_FALSE(levels->GetCharacterAtLevel(0)->activeFlag());
    EXPECT_FALSE(levels->GetCharacterAtLevel(1)->activeFlag());
    EXPECT_EQ(MeleePool()->CountUsing(), 3);
    // 1.25 s - 0.75 s of real time, even with the game paused.
    engine->time().timeScale = 0;
    engine->AdvanceSeconds(0.45f);
    EXPECT_TRUE(last->gameObject()->activeFlag());
    engine->AdvanceSeconds(0.1f);
    EXPECT_FALSE(last->gameObject()->activeFlag());
    EXPECT_EQ(MeleePool()->CountUsing(), 2);
    EXPECT_EQ(MeleePool()->CountNotUsing(), 1);
    // The next addition reuses it, reset.
    crowd->AddCharacters({0, 0, 0}, 1, CharacterType::Melee, 0);
    EXPECT_EQ(Members(crowd)[2], last);
    EXPECT_TRUE(levels->GetCharacterAtLevel(0)->activeFlag());
}

TEST_F(CharacterManagerTest, AMemberPutBackIntoItsPoolOrDestroyedEndsItsDeathRoutine) {
    CharacterManager* crowd = MakeCrowd(3);
    std::vector<Character*> members = Members(crowd);
    // The level flow walks a member onto the board and destroys it there; it
    // stays in the list, and a reload puts it back into its pool at once.
    members[0]->willMoveToBoard = true;
    members[0]->Destroy(false);
    crowd->InitCharacter();
    ASSERT_EQ(crowd->CharacterNumber(), 3);
    // The new crowd reuses the same three members, the walked one among them.
    std::set<Character*> reused(members.begin(), members.end());
    for (Character* m : Members(crowd)) EXPECT_TRUE(reused.contains(m));
    // The old death routine must not pull the member out of the new crowd.
    engine->AdvanceSeconds(1.0f);
    for (Character* m : Members(crowd)) EXPECT_TRUE(m->gameObject()->activeFlag());
    EXPECT_EQ(MeleePool()->CountUsing(), 3);

    // A member destroyed while its death routine waits takes the routine with it.
    platform::LogCapture log;
    platform::Ref<Character> removed = Members(crowd)[2];
    crowd->DestroyCharacters(1, false);
    engine->Destroy(removed->gameObject());
    engine->AdvanceSeconds(1.0f);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Exception).empty());
    EXPECT_EQ(crowd->CharacterNumber(), 2);
    crowd->AddCharacters({0, 0, 0}, 2, CharacterType::Melee, 0);
    EXPECT_EQ(crowd->CharacterNumber(), 4);
    EXPECT_FALSE(removed.IsAlive());
    for (const auto& m : crowd->listCharacter) EXPECT_TRUE(m.IsAlive() && m->gameObject()->activeFlag());
}

TEST_F(CharacterManagerTest, ATypeWithoutATemplateLogsAndAddsNothing) {
    CharacterManager* crowd = MakeCrowd(2);
    crowd->characterPrefabs = {Template("Prefab/Melee")};
    changes.clear();
    platform::LogCapture log;
    crowd->AddCharacters({0, 0, 0}, 5, CharacterType::Range, 0);
    EXPECT_EQ(crowd->AddCharacterAtPosition({0, 0, 0}, CharacterType::Range, 0), nullptr);
    crowd->AddCharacters({0, 0, 0}, 5, CharacterType::Null, 0);
    EXPECT_EQ(crowd->CharacterNumber(), 2);
    EXPECT_EQ(crowd->listCharacter.size(), 2u);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(log.Count("The crowd has no member template of type 1: no member added"), 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "The crowd has no member template of type -1: no member added"));
    // Nor into an empty crowd.
    crowd->DestroyCharacters(2, false);
    crowd->AddCharacters({0, 0, 0}, 0, CharacterType::Range, 0);
    EXPECT_EQ(crowd->CharacterNumber(), 0);
}

TEST_F(CharacterManagerTest, MembersTurnOnlyWhileTheLevelRunsAndTheExtentSkipsGrabbedMembers) {
    CharacterManager* crowd = MakeCrowd(3, 2);
    std::vector<Character*> m = Members(crowd);
    m[0]->transform()->set_localPosition({-1.5f, 0, 0});
    m[1]->transform()->set_localPosition({2.0f, 0, 0});
    m[2]->transform()->set_localPosition({-3.0f, 0, 0});
    m[2]->isHavingEnemy = true;
    EXPECT_FLOAT_EQ(crowd->GetFurthestCharacterOffsetXLeft(), -1.5f);
    EXPECT_FLOAT_EQ(crowd->GetFurthestCharacterOffsetXRight(), 2.0f);
    m[1]->transform()->set_localPosition({-0.5f, 0, 0});
    EXPECT_FLOAT_EQ(crowd->GetFurthestCharacterOffsetXRight(), 0.0f);  // never below 0

    crowd->TurnCharacter(30);
    EXPECT_NEAR(m[0]->transform()->localEulerAngles().y, 0, 1e-3f);
    level->gameState = LevelSystem::GameState::Run;
    crowd->TurnCharacter(30);
    EXPECT_NEAR(m[0]->transform()->localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(m[1]->transform()->localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(m[2]->transform()->localEulerAngles().y, 0, 1e-3f);

    // The label sits at the mean local x of the members.
    label->UpdatePos();
    EXPECT_FLOAT_EQ(label->transform()->localPosition().x, (-1.5f - 0.5f - 3.0f) / 3);
}

}  // namespace
}  // namespace CharacterSystem
