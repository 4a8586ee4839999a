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
    // The group first: touching it before the button did nothing and left it ready.
    platform::SceneObject* group = TriggerBox("TNT Group", 12, 12);
    auto* manager = group->AddComponent<TNTManager>();
    TNT* near = MakeTnt(group->transform(), {0, 0, 0});
    TNT* far = MakeTnt(group->transform(), {30, 0, 0});  // nobody within its radius
    manager->listTNT = {near, far};
    ItemButton* button = MakeButton(4);
    button->associatedObject = {near->gameObject(), far->gameObject()};
    engine->RunFrame();  // starts: hidden, below the road
    EXPECT_FALSE(near->GetComponent<platform::Renderer>()->enabled());
    EXPECT_FLOAT_EQ(near->transform()->localPosition().y, -2);
    manager->Activate({crowd->listCharacter[0]->gameObject(), group, {}});
    EXPECT_FALSE(manager->isActivated);

    Run(1);  // over the button
    EXPECT_TRUE(button->isPressed);
    EXPECT_TRUE(manager->bombShowed);
    EXPECT_TRUE(near->GetComponent<platform::Renderer>()->enabled());
    EXPECT_NEAR(button->button->position().y, 0.05f, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(near->transform()->localPosition().y, 0, 1e-3);
    const int before = crowd->CharacterNumber();
    Run(1.5f);  // into the group's trigger
    EXPECT_TRUE(manager->isActivated);
    EXPECT_TRUE(near->isExploded && far->isExploded);
    EXPECT_LT(crowd->CharacterNumber(), before);
    const int after = crowd->CharacterNumber();
    manager->isActivated = false;  // even a second explosion order finds nobody new to take
    engine->AdvanceSeconds(2);
    EXPECT_FALSE(near->gameObject()->activeFlag());
    EXPECT_EQ(crowd->CharacterNumber(), after);
}

TEST_F(ItemButtonTest, TheButtonRaisesTheBridgeOnceAndSwapsItsRemovingTriggers) {
    MakePlayer(3);
    platform::SceneObject* o = engine->CreateObject("Bridge");
    auto* bridge = o->AddComponent<BridgeWithButton>();
    platform::SceneObject* gap = TriggerBox("Gap Death", 40, 12);
    gap->AddComponent<CollectSystem::DestructiveTriggerable>();
    platform::SceneObject* raised = TriggerBox("Raised Death", 40, 12);
    raised->AddComponent<CollectSystem::DestructiveTriggerable>();
    raised->transform()->set_position({20, 0, 40});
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
    // A second press does nothing more.
    button->isPressed = false;
    gap->SetActive(true);
    Run(0.1f);
    button->OnTriggerEnter(crowd->listCharacter[0]->GetComponent<platform::Collider>());
    EXPECT_TRUE(gap->activeFlag());
    Run(7);                                  // over the raised bridge
    EXPECT_EQ(crowd->CharacterNumber(), 0);  // the test re-armed the gap's trigger
}

}  // namespace
}  // namespace ObstacleBehaviourSystem
