// The floor button through the physics triggers: members of its layers
// press it once; it raises the TNTs, which explode once on the first touch of
// their manager's trigger and remove the members around them; it swaps a
// bridge's removing triggers and swings the bridge up.

#include <gtest/gtest.h>

#include "game/collect/DestructiveTriggerable.h"
#include "game/obstacle/BridgeWithButton.h"
#include "game/obstacle/ItemButton.h"
#include "game/obstacle/TNT.h"
#include "game/obstacle/TNTManager.h"
#include "platform/render/Renderer.h"
#include "tests/game/RoadObjectFixture.h"

namespace ObstacleBehaviourSystem {
namespace {

using ItemWithButton::BridgeWithButton;
using ItemWithButton::ItemButton;

class ItemButtonTest : public gametest::RoadObjectFixture {
protected:
    ItemButton* MakeButton(float z) {
        platform::SceneObject* o = TriggerBox("Button", z, 12);
        auto* button = o->AddComponent<ItemButton>();
        button->layerMask = 1;  // the members' layer (Default)
        platform::SceneObject* top = engine->CreateObject("Top");
        top->transform()->SetParent(o->transform(), false);
        top->transform()->set_localPosition({0, 0.3f, 0});
        button->button = top->transform();
        button->heightButtonPressed = 0.05f;
        button->pressTime = 0.2f;
        return button;
    }
    TNT* MakeTnt(platform::Transform* group, platform::Vector3 at) {
        platform::SceneObject* o = engine->CreateObject("TNT");
        o->transform()->SetParent(group, false);
        o->transform()->set_localPosition(at);
        o->AddComponent<platform::MeshRenderer>();
        auto* tnt = o->AddComponent<TNT>();
        tnt->heightHidden = -2;
        tnt->heightShown = 0;
        tnt->showDuration = 0.3f;
        tnt->affectRadius = 3;
        tnt->layerAffect = 1;
        return tnt;
    }
};

TEST_F(ItemButtonTest, TheButtonShowsTheTntsWhichExplodeOnceAroundTheirManager) {
    MakePlayer(10);
    // A group passed before the button: its touch does nothing and leaves it ready.
    platform::SceneObject* early = TriggerBox("Early Group", 2, 12);
    auto* earlyManager = early->AddComponent<TNTManager>();
    TNT* earlyTnt = MakeTnt(early->transform(), {30, 0, 0});
    earlyManager->listTNT = {earlyTnt};
    ItemButton* button = MakeButton(6);
    platform::SceneObject* group = TriggerBox("TNT Group", 14, 12);
    auto* manager = group->AddComponent<TNTManager>();
    TNT* near = MakeTnt(group->transform(), {0, 0, 0});
    TNT* far = MakeTnt(group->transform(), {30, 0, 0});  // nobody within its radius
    manager->listTNT = {near, far};
    button->associatedObject = {near->gameObject(), far->gameObject(), earlyTnt->gameObject()};
    engine->RunFrame();  // starts: hidden, below the road
    EXPECT_FALSE(near->GetComponent<platform::Renderer>()->enabled());
    EXPECT_FLOAT_EQ(near->transform()->localPosition().y, -2);

    Run(0.7f);  // through the early group
    EXPECT_FALSE(earlyManager->isActivated);
    EXPECT_FALSE(earlyTnt->isExploded);
    Run(0.6f);  // over the button, every member of the crowd on it
    EXPECT_TRUE(button->isPressed);
    EXPECT_TRUE(manager->bombShowed && earlyManager->bombShowed);
    EXPECT_TRUE(near->GetComponent<platform::Renderer>()->enabled());
    EXPECT_NEAR(button->button->position().y, 0.05f, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(near->transform()->localPosition().y, 0, 1e-3);
    const int before = crowd->CharacterNumber();
    Run(1.5f);  // into the group's trigger: every member touches it, it explodes once
    EXPECT_TRUE(manager->isActivated);
    EXPECT_TRUE(near->isExploded && far->isExploded);
    EXPECT_FALSE(earlyTnt->isExploded);  // the early group was passed before it showed
    EXPECT_LT(crowd->CharacterNumber(), before);
    EXPECT_GT(crowd->CharacterNumber(), 0);
    engine->AdvanceSeconds(2);
    EXPECT_FALSE(near->gameObject()->activeFlag());
}

TEST_F(ItemButtonTest, TheButtonRaisesTheBridgeAndSwapsItsRemovingTriggers) {
    MakePlayer(3);
    platform::SceneObject* o = engine->CreateObject("Bridge");
    auto* bridge = o->AddComponent<BridgeWithButton>();
    platform::SceneObject* gap = TriggerBox("Gap Death", 12, 12);
    gap->AddComponent<CollectSystem::DestructiveTriggerable>();
    platform::SceneObject* raised = TriggerBox("Raised Death", 12, 2, 8);  // off the road, beside the bridge
    raised->AddComponent<CollectSystem::DestructiveTriggerable>();
    platform::Transform* plank = engine->CreateObject("Plank")->transform();
    plank->set_localEulerAngles({90, 0, 0});
    bridge->triggerDeathNotActivated = {gap};
    bridge->triggerDeathActivated = {raised};
    bridge->bridges = {plank};
    bridge->rotationActivated = 0;
    bridge->appearDuration = 0.3f;
    ItemButton* button = MakeButton(3);
    button->associatedObject = {o};
    engine->RunFrame();
    EXPECT_TRUE(gap->activeFlag());
    EXPECT_FALSE(raised->activeFlag());
    Run(1);
    EXPECT_TRUE(bridge->isActivated);
    EXPECT_FALSE(gap->activeFlag());
    EXPECT_TRUE(raised->activeFlag());
    Run(0.5f);
    EXPECT_NEAR(plank->localEulerAngles().x, 0, 1e-2);
    Run(2);  // over the raised bridge
    EXPECT_EQ(crowd->CharacterNumber(), 3);
}

TEST_F(ItemButtonTest, WithoutTheButtonTheGapTakesTheCrowd) {
    MakePlayer(3);
    platform::SceneObject* o = engine->CreateObject("Bridge");
    auto* bridge = o->AddComponent<BridgeWithButton>();
    platform::SceneObject* gap = TriggerBox("Gap Death", 6, 12);
    gap->AddComponent<CollectSystem::DestructiveTriggerable>();
    bridge->triggerDeathNotActivated = {gap};
    engine->RunFrame();
    Run(2);
    EXPECT_FALSE(bridge->isActivated);
    EXPECT_EQ(crowd->CharacterNumber(), 0);
}

}  // namespace
}  // namespace ObstacleBehaviourSystem
