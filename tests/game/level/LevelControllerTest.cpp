// The level controller as the scene's one holder of the game state: a second
// controller destroys its own object, and a destroyed one clears Instance.

#include <gtest/gtest.h>

#include "game/level/LevelController.h"
#include "game/level/LevelModule.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "tests/support/TempAssets.h"

namespace LevelSystem {
namespace {

constexpr const char* kScene = R"({ "objects": [
    { "id": 1, "name": "Level Controller", "components": [ { "type": "LevelController", "fields": {} } ] },
    { "id": 2, "name": "Second Controller", "components": [ { "type": "LevelController", "fields": {} } ] } ] })";

TEST(LevelControllerTest, TheFirstControllerHoldsTheStateAndASecondDestroysItself) {
    testsupport::TempAssets assets;
    assets.Scene("SandBox", kScene);
    platform::Engine engine(platform::EngineOptions{assets.root()});
    RegisterLevelTypes(engine.registry());
    ASSERT_TRUE(engine.LoadScene("SandBox"));
    engine.RunFrame();
    LevelController* controller = LevelController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->name(), "Level Controller");
    EXPECT_EQ(controller->gameState, GameState::WaitInput);
    EXPECT_EQ(engine.GetRootObjects(engine.activeScene()).size(), 1u);
    controller->gameState = GameState::Merge;
    EXPECT_EQ(LevelController::Instance()->gameState, GameState::Merge);

    ASSERT_TRUE(engine.LoadEmptyScene("Elsewhere"));  // the controller goes with its scene
    engine.RunFrame();
    EXPECT_EQ(LevelController::Instance(), nullptr);
}

}  // namespace
}  // namespace LevelSystem
