// The gates: each operation on counts 0, 1, a typical count and the cap, with
// the count and the label after it; colours, labels and pairs; and a small
// crowd running through gates on the virtual clock, touching them through
// the physics world's triggers.

#include <gtest/gtest.h>

#include "game/collect/ItemDoorRedBlue.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/game/CrowdFixture.h"

namespace CollectSystem {
namespace {

using CharacterSystem::CharacterManager;
using CharacterSystem::CharacterType;
using platform::Vector3;

class ItemDoorRedBlueTest : public gametest::CrowdFixture {
protected:
    void WriteMoreAssets() override {
        assets.Resource("Materials/Red", R"({ "type": "Material", "fields": {} })");
        assets.Resource("Materials/Blue", R"({ "type": "Material", "fields": {} })");
    }
    // A gate across x in [centerX - 2, centerX + 2] at z, started.
    ItemDoorRedBlue* MakeGate(ItemDoorCalculation calculation, int number, float centerX = 0, float z = 0,
                              CharacterType type = CharacterType::Melee) {
        platform::SceneObject* o = engine->CreateObject("Gate");
        o->transform()->set_position({centerX, 0, z});
        auto* box = o->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = {4, 3, 0.2f};
        box->center = {0, 1.5f, 0};
        auto* gate = o->AddComponent<ItemDoorRedBlue>();
        gate->itemDoorCalculation = calculation;
        gate->number = number;
        gate->characterType = type;
        gate->redMaterial = engine->resources().Load<platform::Material>("Materials/Red");
        gate->blueMaterial = engine->resources().Load<platform::Material>("Materials/Blue");
        gate->doorMeshRenderer = o->AddComponent<platform::MeshRenderer>();
        platform::SceneObject* labelObject = engine->CreateObject("Label");
        labelObject->transform()->SetParent(o->transform(), false);
        gate->textNumber = labelObject->AddComponent<platform::TextLabel>();
        platform::SceneObject* vfx = engine->CreateObject("Vfx");
        vfx->transform()->SetParent(o->transform(), false);
        gate->vfxGameObject = vfx;
        engine->RunFrame();  // Start: colour and label
        return gate;
    }
    // Touches the gate as a member of `crowd` would; with no members, an
    // object inside the crowd stands in for one.
    void Touch(ItemDoorRedBlue* gate, CharacterManager* crowd) {
        platform::SceneObject* activator =
            crowd->listCharacter.empty() ? crowd->gameObject() : crowd->listCharacter.back()->gameObject();
        gate->Activate(TriggerInfo{activator, gate->gameObject(), gate->transform()->position()});
    }
};

TEST_F(ItemDoorRedBlueTest, EachOperationOnEmptySingleTypicalAndFullCrowds) {
    constexpr int kCap = 1000;
    struct Case {
        ItemDoorCalculation calculation;
        int number;
        int before;
        int after;
        bool capLogged;
    };
    using C = ItemDoorCalculation;
    const std::vector<Case> cases{
        {C::Plus, 3, 0, 3, false},
        {C::Plus, 3, 1, 4, false},
        {C::Plus, 3, 7, 10, false},
        {C::Plus, 3, kCap, kCap, true},
        {C::Plus, 5000, 7, kCap, true},
        {C::Plus, -2, 7, 7, false},
        // Into an empty crowd the first member always comes.
        {C::Multiply, 3, 0, 1, false},
        {C::Multiply, 3, 1, 3, false},
        {C::Multiply, 3, 5, 15, false},
        {C::Multiply, 1, 5, 5, false},
        {C::Multiply, 0, 5, 5, false},
        {C::Multiply, -2, 5, 5, false},
        {C::Multiply, 2, kCap, kCap, true},
        // 7 x 2,000,000,000 - 7 does not fit 32 bits.
        {C::Multiply, 2'000'000'000, 7, kCap, true},
        {C::Multiply, 1'000'000'000, 7, kCap, true},
        {C::Subtract, 3, 0, 0, false},
        {C::Subtract, 3, 1, 0, false},
        {C::Subtract, 3, 7, 4, false},
        {C::Subtract, 10, 4, 0, false},
        {C::Subtract, 3, kCap, kCap - 3, false},
        {C::Divide, 2, 0, 0, false},
        {C::Divide, 3, 1, 0, false},
        {C::Divide, 2, 7, 3, false},
        {C::Divide, 1, 7, 7, false},
        {C::Divide, 0, 7, 7, false},
        {C::Divide, 2, kCap, kCap / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.calculation)) + " " + std::to_string(c.number) +
                     " on " + std::to_string(c.before));
        engine->LoadEmptyScene("Game");
        level = engine->CreateObject("Level")->AddComponent<LevelSystem::LevelController>();
        changes.clear();
        // Radius factor 2 alone: every member at the pivot, so large crowds place fast.
        CharacterManager* crowd = MakeCrowd(c.before, 3, {0, 0, 0}, kCap);
        if (c.before == 0) crowd->DestroyCharacters(1, false);  // the starting crowd has its first member
        ASSERT_EQ(crowd->CharacterNumber(), c.before);
        // Away from the crowd, so that only the touch below reaches it.
        ItemDoorRedBlue* gate = MakeGate(c.calculation, c.number, 0, 50);
        changes.clear();
        text->set_text("unchanged");
        platform::LogCapture log;
        Touch(gate, crowd);
        EXPECT_TRUE(gate->isActivated);
        EXPECT_EQ(crowd->CharacterNumber(), c.after);
        EXPECT_EQ(static_cast<int>(crowd->listCharacter.size()), c.after);
        // One callback per member added or removed; the label shows the last count.
        EXPECT_EQ(static_cast<int>(changes.size()), std::abs(c.after - c.before));
        EXPECT_EQ(text->text(), c.after == c.before ? "unchanged" : std::to_string(c.after));
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning,
                               "The crowd is at its maximum of 1000 members: " +
                                   std::to_string(static_cast<std::int64_t>(
                                                      c.calculation == C::Plus
                                                          ? c.number
                                                          : std::int64_t{c.before} * c.number - c.before) -
                                                  (kCap - c.before)) +
                                   " not added"),
                  c.capLogged);
        EXPECT_EQ(log.Contains(platform::LogLevel::Error, "wtf sao chia cho 0 được"),
                  c.calculation == C::Divide && c.number == 0);
    }
}

TEST_F(ItemDoorRedBlueTest, RedHalvesTakeBlueHalvesGiveEachWithItsSymbol) {
    struct Case {
        ItemDoorCalculation calculation;
        int number;
        const char* label;
        const char* material;
        bool vfxShown;
    };
    using C = ItemDoorCalculation;
    for (const Case& c : std::vector<Case>{{C::Plus, 12, "+12", "Materials/Blue", true},
                                           {C::Multiply, 2, "x2", "Materials/Blue", true},
                                           {C::Subtract, 5, "-5", "Materials/Red", false},
                                           {C::Divide, 3, "÷3", "Materials/Red", false}}) {
        SCOPED_TRACE(c.label);
        ItemDoorRedBlue* gate = MakeGate(c.calculation, c.number);
        EXPECT_EQ(gate->textNumber->text(), c.label);
        EXPECT_EQ(gate->doorMeshRenderer->sharedMaterial.Lock(),
                  engine->resources().Load<platform::Material>(c.material));
        EXPECT_EQ(gate->vfxGameObject->activeFlag(), c.vfxShown);
    }
    platform::LogCapture log;
    EXPECT_EQ(ItemDoorCalculationExtension::ToString(static_cast<ItemDoorCalculation>(9)), std::nullopt);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "This type of calculation doesn't exist"));
}

TEST_F(ItemDoorRedBlueTest, OnlyTheFirstTouchOfAPairCountsAndATouchWithoutACrowdLeavesTheGateUnused) {
    CharacterManager* crowd = MakeCrowd(4, 3);
    ItemDoorRedBlue* left = MakeGate(ItemDoorCalculation::Plus, 5, -2, 50);
    ItemDoorRedBlue* right = MakeGate(ItemDoorCalculation::Subtract, 3, 2, 50);
    left->nextDoor = right;
    right->nextDoor = left;

    platform::SceneObject* stranger = engine->CreateObject("Stranger");
    left->Activate(TriggerInfo{stranger, left->gameObject(), {}});
    EXPECT_FALSE(left->isActivated);
    EXPECT_FALSE(right->isActivated);

    Touch(left, crowd);
    EXPECT_EQ(crowd->CharacterNumber(), 9);
    EXPECT_TRUE(right->isActivated);
    Touch(right, crowd);
    Touch(left, crowd);
    EXPECT_EQ(crowd->CharacterNumber(), 9);
}

TEST_F(ItemDoorRedBlueTest, ARunningCrowdTouchesGatesThroughThePhysicsTriggers) {
    // A crowd of 3 on the left half of the road, 10 units per second along z:
    // a pair (+5 left, -2 right) at z 4, then x3 across the road at z 10, then
    // a pair (-4 left, ÷2 right) at z 16.
    CharacterManager* crowd = MakeCrowd(3, 3, {-2, 0, 0});
    platform::Transform* player = crowd->transform()->parent();
    ItemDoorRedBlue* plus = MakeGate(ItemDoorCalculation::Plus, 5, -2, 4);
    ItemDoorRedBlue* minus = MakeGate(ItemDoorCalculation::Subtract, 2, 2, 4);
    plus->nextDoor = minus;
    minus->nextDoor = plus;
    ItemDoorRedBlue* times = MakeGate(ItemDoorCalculation::Multiply, 3, 0, 10);
    times->gameObject()->GetComponent<platform::BoxCollider>()->size = {8, 3, 0.2f};
    ItemDoorRedBlue* subtract = MakeGate(ItemDoorCalculation::Subtract, 4, -2, 16);
    ItemDoorRedBlue* divide = MakeGate(ItemDoorCalculation::Divide, 2, 2, 16);
    subtract->nextDoor = divide;
    divide->nextDoor = subtract;

    std::vector<int> counts;
    for (int frame = 0; frame < 60 * 2; ++frame) {
        player->Translate({0, 0, 10.0f / 60.0f});
        engine->RunFrame();
        if (counts.empty() || counts.back() != crowd->CharacterNumber())
            counts.push_back(crowd->CharacterNumber());
    }
    EXPECT_EQ(counts, (std::vector<int>{3, 8, 24, 20}));
    EXPECT_TRUE(plus->isActivated && minus->isActivated && times->isActivated);
    EXPECT_TRUE(subtract->isActivated && divide->isActivated);
    EXPECT_EQ(text->text(), "20");
    // The members added at a gate run on with the crowd.
    for (const auto& m : crowd->listCharacter) EXPECT_GT(m->transform()->position().z, 18);
}

}  // namespace
}  // namespace CollectSystem
