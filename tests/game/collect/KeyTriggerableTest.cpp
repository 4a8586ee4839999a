// The key: a crowd running through it collects it once, however many members
// touch it in the same step; its effect plays and the key hides.

#include <gtest/gtest.h>

#include "game/collect/KeyTriggerable.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/RoadObjectFixture.h"

namespace CollectSystem {
namespace {

class KeyTriggerableTest : public gametest::RoadObjectFixture {};

TEST_F(KeyTriggerableTest, ACrowdCollectsTheKeyOnce) {
    MakePlayer(8);
    ASSERT_EQ(crowd->CharacterNumber(), 8);
    platform::SceneObject* o = TriggerBox("Key", 3, 12);
    auto* key = o->AddComponent<KeyTriggerable>();
    platform::SceneObject* model = engine->CreateObject("Key Model");
    model->transform()->SetParent(o->transform(), false);
    key->key = model;
    auto* vfx = engine->CreateObject("Vfx")->AddComponent<platform::ParticleSystem>();
    vfx->main.playOnAwake = false;
    vfx->main.loop = false;
    key->collectVfx = vfx;
    std::vector<int> keys;
    level->onKeyCollected.AddListener([&keys](int n) { keys.push_back(n); });
    // The whole crowd enters the key in one step.
    playerObject()->transform()->set_position({0, 0, 3});
    engine->RunFrames(3);
    Run(1);
    EXPECT_EQ(keys, std::vector<int>{1});
    EXPECT_TRUE(key->isCollected);
    EXPECT_FALSE(model->activeFlag());
    EXPECT_TRUE(vfx->isPlaying());
}

}  // namespace
}  // namespace CollectSystem
