// The content checker: every scene and every resource of the tree's assets
// loads with the player's registry (every component type registered, every
// field known, every reference resolved), and the crowd's and the gates'
// templates hold what the game reads from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "framework/animation/AnimationEventAdapter.h"
#include "game/character/CharacterAnimController.h"
#include "game/character/CharacterAnimType.h"
#include "game/character/CharacterLevelManager.h"
#include "game/character/CharacterManager.h"
#include "game/character/CharacterUIManager.h"
#include "game/character/CharacterVfxManager.h"
#include "game/character/NormalCharacter.h"
#include "game/collect/ItemDoorRedBlue.h"
#include "game/collect/TriggerActivator.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineData.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/ui/Canvas.h"
#include "reactive/ReactiveModule.h"
#include "tests/support/SourceDir.h"

namespace {

namespace fs = std::filesystem;
using namespace CharacterSystem;

// Every test here gets its own engine over the real asset folder, so nothing one test loads or
// sets on the engine is seen by the next. Loading depends on the registry, which is why SetUp
// fills it before a test body touches a scene or resource.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { player::RegisterAllTypes(engine.registry()); }

    static fs::path Assets() { return test::SourceDir() / "assets"; }
    // Reads the whole file through its stream buffer. A file that can't be opened gives an empty
    // string and no exception, so the failure only shows in what the caller makes of the text.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    platform::Resources& resources() { return engine.resources(); }

    // The initialiser runs when the fixture is constructed, before SetUp, and can call Assets
    // because that function is static.
    platform::Engine engine{platform::EngineOptions{Assets()}};
};

// Walks the scene folder itself, so a new scene is covered without being listed here. A missing
// folder makes the directory iterator throw, which fails the test.
TEST_F(ContentTest, EverySceneBuildsWithThePlayersRegistry) {
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(Assets() / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        const std::string label = "scenes/" + entry.path().filename().string();
        SCOPED_TRACE(label);
        // Parsing and building are both inside the try, and a failure is recorded with its text
        // while the loop goes on. One run thus reports every broken scene, not just the first.
        try {
            nlohmann::json document = platform::ParseEngineData(Read(entry.path()), label);
            platform::BuildObjects(document, label, engine.registry(), resources(), true);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        ++scenes;
    }
    // Guards against a pass with nothing checked: an empty folder, or one without .json files,
    // would otherwise go through the loop without a single failure.
    EXPECT_GE(scenes, 2);
}

TEST_F(ContentTest, EveryResourceLoadsWithThePlayersRegistry) {
    const std::vector<std::string> paths = resources().ListPaths("");
    // At least 31 paths must be listed. The loop below can't notice missing resources, so a
    // listing that came back empty or short has to stop the test here.
    ASSERT_GT(paths.size(), 30u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // A resource in a module's own format is read by that module.
        if (path == "Settings/Simulated SDKs") {
            // With exceptions turned off, malformed JSON comes back as a discarded value, which
            // the next line tests before the settings are used.
            nlohmann::json settings = nlohmann::json::parse(*resources().ReadText(path), nullptr, false);
            ASSERT_FALSE(settings.is_discarded());
            EXPECT_NO_THROW(platform::sdk::SimulatedSdks::ApplySettings(settings));
            // Applying the settings changes state shared by the whole process, so it is put back
            // at once and later tests start from the defaults.
            platform::sdk::SimulatedSdks::ResetAll();
            continue;
        }
        std::string error;
        // EXPECT rather than ASSERT, so the remaining resources are still loaded after a failure;
        // the error text filled in by the call says what went wrong with this one.
        EXPECT_NE(resources().LoadAny(path, &error), nullptr) << error;
    }
}

TEST_F(ContentTest, TheGamesLayersAreNamed) {
    engine.Module<platform::PhysicsWorld>();  // reads the settings
    // An index of 7 or lower, including a negative one, fails, and the message names the layer
    // concerned.
    for (const char* layer : {"Character", "Obstacle", "Ground", "Board", "Enemy"})
        EXPECT_GE(platform::LayerMask::NameToLayer(layer), 8) << layer;
}

// Checks the loaded templates themselves, without cloning them or running a frame. The event
// string is paired with each template because the two kinds of member must fire different events
// from an attack state of the same name.
TEST_F(ContentTest, MemberTemplatesHaveThirteenAnimatedLevelsWhoseAttacksCallTheAdapter) {
    for (auto [path, type, event] :
         {std::tuple{"Prefab/Character/Melee Character", CharacterType::Melee, "punch"},
          std::tuple{"Prefab/Character/Range Character", CharacterType::Range, "fire bullet"}}) {
        SCOPED_TRACE(path);
        auto* member = resources().Load<NormalCharacter>(path);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->characterType, type);
        EXPECT_GT(member->GetSize(), 0);
        EXPECT_NE(member->GetComponent<CollectSystem::TriggerActivator>(), nullptr);
        ASSERT_TRUE(member->dieVfx.IsAlive());
        // The comparison is strict: a duration of exactly 0.75 fails.
        EXPECT_GT(member->dieVfx->main.duration, 0.75f);
        CharacterLevelManager* levels = member->characterLevelManager.Lock();
        ASSERT_NE(levels, nullptr);
        // ASSERT here, because the loop below asks for levels 0 to 12 and makes no sense with
        // fewer. The list of heads is only expected to match, as each head is checked again by
        // level.
        ASSERT_EQ(levels->listLevel.size(), 13u);
        EXPECT_EQ(levels->listLevelHead.size(), 13u);
        for (int level = 0; level < 13; ++level) {
            SCOPED_TRACE(level);
            platform::SceneObject* model = levels->GetCharacterAtLevel(level);
            ASSERT_NE(model, nullptr);
            EXPECT_NE(levels->GetCharactersHeadAtLevel(level), nullptr);
            EXPECT_NE(model->GetComponent<AnimationEventAdapter>(), nullptr);
            auto* vfx = model->GetComponent<CharacterVfxManager>();
            ASSERT_NE(vfx, nullptr);
            EXPECT_TRUE(vfx->hitVfx.IsAlive());
            EXPECT_TRUE(vfx->bullet.IsAlive());
            auto* anim = model->GetComponent<CharacterAnimController>();
            ASSERT_NE(anim, nullptr);
            platform::Animator* animator = anim->animator.Lock();
            ASSERT_NE(animator, nullptr);
            const platform::AnimatorController* controller = animator->runtimeAnimatorController.Lock();
            ASSERT_NE(controller, nullptr);
            // The states are searched in layer 0 alone, so exactly one layer is required; a state
            // placed on a second layer would go unseen.
            ASSERT_EQ(controller->layers.size(), 1u);
            // Runs through the enum by value, 0 to 8, which gives nine names. A value added after
            // 8 is not covered until this bound is raised.
            for (int t = 0; t <= 8; ++t) {
                const std::string name =
                    CharacterAnimNameExtension::ToString(static_cast<CharacterAnimType>(t));
                // Stays null when no state bears the name, which the assertion after the search
                // reports. If two states share a name, the later one is used.
                const platform::AnimatorStateData* state = nullptr;
                for (const auto& s : controller->layers[0].states)
                    if (s.name == name) state = &s;
                ASSERT_NE(state, nullptr) << name;
                ASSERT_TRUE(state->clip.IsAlive()) << name;
                if (name != "attack") continue;
                // Exactly one event: with none an attack would do nothing, and with two it would
                // act twice in each pass of the clip.
                ASSERT_EQ(state->clip->events.size(), 1u);
                EXPECT_EQ(state->clip->events[0].functionName, "FireEvent");
                // The parameter is the name listeners subscribe to on the adapter, so a changed
                // spelling in the clip would leave them silent. The next test subscribes with the
                // same two strings.
                EXPECT_EQ(state->clip->events[0].stringParameter, event);
            }
        }
    }
}

// Covers at run time what the template checks can't: that the animator really plays the clip and
// its event arrives at a subscriber. Only the model of level 0 is tried for each type.
TEST_F(ContentTest, AnAttackOfEachMemberReachesItsEventAdapter) {
    Morvane::RxSystem::RegisterReactiveHooks(engine);  // the streams' dispatcher
    engine.LoadEmptyScene("Content");
    for (auto [path, event] : {std::pair{"Prefab/Character/Melee Character", "punch"},
                               std::pair{"Prefab/Character/Range Character", "fire bullet"}}) {
        SCOPED_TRACE(path);
        // A clone is used, since the animation has to play on an object of the running scene and
        // the template should stay as loaded.
        auto* member = engine.Instantiate(resources().Load<NormalCharacter>(path));
        ASSERT_NE(member, nullptr);
        platform::SceneObject* model = member->characterLevelManager->GetCharacterAtLevel(0);
        int heard = 0;
        auto subscription =
            model->GetComponent<AnimationEventAdapter>()->Subscribe(event, [&heard] { ++heard; });
        // The subscription is made before the attack starts, so even an event early in the clip is
        // counted.
        member->SetAnim(CharacterAnimType::Attack);
        engine.AdvanceSeconds(0.7f);
        EXPECT_GE(heard, 1);
        // The attack loops, so a fighter keeps hitting until it is stopped.
        const int first = heard;
        engine.AdvanceSeconds(2.0f);
        // Compares with the count at 0.7 seconds instead of a fixed number. If one hit was heard
        // by then, a second must follow within the next 2 seconds, and the exact length of the
        // clip doesn't matter.
        EXPECT_GT(heard, first);
    }
}

TEST_F(ContentTest, TheCrowdTemplateNamesItsMembersSoundsAndACapOfAtLeastAThousand) {
    auto* crowd = resources().Load<CharacterManager>("Prefab/Character/Crowd");
    ASSERT_NE(crowd, nullptr);
    EXPECT_GE(crowd->maxCharacterNumber, 1000);
    // The size is fixed before the lookups because their results are dereferenced directly. Each
    // lookup must then return a prefab of the type asked for, which fails if an entry carries the
    // wrong type.
    ASSERT_EQ(crowd->characterPrefabs.size(), 2u);
    EXPECT_EQ(crowd->GetCharacterPrefabByType(CharacterType::Melee)->characterType, CharacterType::Melee);
    EXPECT_EQ(crowd->GetCharacterPrefabByType(CharacterType::Range)->characterType, CharacterType::Range);
    // Looks up the group behind each sound, so a name that the sound bank doesn't know fails here
    // and is printed.
    for (const auto* sound : {&crowd->soundSpawn, &crowd->soundDie})
        EXPECT_NE(platform::SoundBank::GetSoundGroup(sound->soundBankData), nullptr)
            << sound->soundBankData.soundName;
    auto* label = crowd->GetComponentInChildren<CharacterUIManager>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textCharacterNumber.IsAlive());
}

TEST_F(ContentTest, GateTemplatesShowTheirNumbersOnWorldSpaceCanvasesAndPairUp) {
    for (const char* path : {"Prefab/Door/Item Door Red Blue", "Prefab/Door/Item Door Pair"}) {
        SCOPED_TRACE(path);
        auto* root = engine.resources().Load<platform::SceneObject>(path);
        ASSERT_NE(root, nullptr);
        auto gates = root->GetComponentsInChildren<CollectSystem::ItemDoorRedBlue>(true);
        // Without this check a template with no gates would skip the loop and pass.
        ASSERT_FALSE(gates.empty());
        for (auto* gate : gates) {
            EXPECT_TRUE(gate->redMaterial.IsAlive());
            EXPECT_TRUE(gate->blueMaterial.IsAlive());
            EXPECT_TRUE(gate->doorMeshRenderer.IsAlive());
            auto* collider = gate->GetComponent<platform::BoxCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger);
            ASSERT_TRUE(gate->textNumber.IsAlive());
            // The canvas is searched upwards from the number's text, so it is the one the text
            // belongs to and not just some canvas in the template.
            const platform::Canvas* canvas = gate->textNumber->GetComponentInParent<platform::Canvas>(true);
            ASSERT_NE(canvas, nullptr);
            EXPECT_EQ(canvas->renderMode, platform::RenderMode::WorldSpace);
            // Only a template of two gates must link them. There each gate has to name its
            // neighbour, so a link in one direction alone fails; a single gate has none to name.
            if (gates.size() == 2) {
                EXPECT_TRUE(gate->nextDoor.IsAlive());
            }
        }
    }
}

}  // namespace
