// A member's walk to a board cell and the health-bar holder above a fighter.

#include <gtest/gtest.h>

#include "game/character/NormalCharacter.h"
#include "game/ui/CharacterCanvas.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/CrowdFixture.h"

namespace CharacterSystem {
namespace {

using platform::Vector3;

// Members come from a crowd of one. The walk is timed by stepping the engine just short of its end
// and then past it; the health-bar test builds its holder and camera by hand.
class NormalCharacterTest : public gametest::CrowdFixture {};

TEST_F(NormalCharacterTest, TheWalkToACellFacesItTakesThreeQuartersOfASecondAndThenCallsBack) {
    CharacterManager* crowd = MakeCrowd(1);
    auto* member = dynamic_cast<NormalCharacter*>(Members(crowd)[0]);
    ASSERT_NE(member, nullptr);
    int arrived = 0;
    member->MoveToPositionCallback({3, 0, 0}, [&arrived] { ++arrived; });
    // The target lies along +x, which is a yaw of 90 degrees; the turn is done before any frame
    // runs.
    EXPECT_NEAR(member->transform()->eulerAngles().y, 90, 1e-3f);
    engine->AdvanceSeconds(0.7f);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(member->transform()->position().x, 3);
    // 0.7 s is short of the 0.75 s walk and 0.8 s is past it, so the callback fires between the
    // two, once.
    engine->AdvanceSeconds(0.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(member->transform()->position(), Vector3(3, 0, 0));

    member->MoveToPosition({3, 0, 5});
    // The time is fixed, not the speed: at the first walk's 4 units per second, these 5 units
    // would take 1.25 s.
    engine->AdvanceSeconds(0.8f);
    EXPECT_EQ(member->transform()->position(), Vector3(3, 0, 5));
}

TEST_F(NormalCharacterTest, TheHealthBarSitsAtItsLevelsHeightAndFacesTheCamera) {
    CharacterManager* crowd = MakeCrowd(1);
    Character* member = Members(crowd)[0];
    member->SetLevel(1);
    platform::SceneObject* cameraObject = engine->CreateObject("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<platform::Camera>();
    cameraObject->transform()->set_eulerAngles({30, 0, 0});

    platform::SceneObject* holder = engine->CreateObject("Health");
    // The holder stays inactive until the canvas has its member, bar and offsets, so that its
    // start-up finds them set.
    holder->SetActive(false);
    holder->transform()->SetParent(member->transform(), false);
    holder->transform()->set_localPosition({0, 2, 0});
    auto* bar = engine->CreateObject("Bar")->AddComponent<platform::RectTransform>();
    bar->transform()->SetParent(holder->transform(), false);
    bar->set_anchoredPosition({5, 0});
    auto* canvas = holder->AddComponent<UI::CharacterCanvas>();
    canvas->character = member;
    canvas->healthBar = bar;
    canvas->listHeightOffset = {100, 140};
    holder->SetActive(true);
    // Level 1 picks the second offset, 140, for y; x keeps its 5.
    EXPECT_EQ(bar->anchoredPosition(), platform::Vector2(5, 140));
    EXPECT_EQ(canvas->originalPosition, Vector3(0, 2, 0));

    member->transform()->set_localRotation(platform::Math::Euler({0, 90, 0}));
    // Turning the member and shifting the holder disturb both rotation and position, so the canvas
    // has to restore each of them.
    holder->transform()->set_localPosition({1, 1, 1});
    engine->RunFrames(2);
    // The dot product of two unit quaternions is 1 when they are equal.
    EXPECT_NEAR(glm::dot(holder->transform()->rotation(), cameraObject->transform()->rotation()), 1, 1e-5f);
    EXPECT_EQ(holder->transform()->localPosition(), Vector3(0, 2, 0));
}

}  // namespace
}  // namespace CharacterSystem
