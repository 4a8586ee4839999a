// The crowd-count label hides for screenshots while the saved cheat flag
// says so.

#include <gtest/gtest.h>

#include "game/cheat/CheatDI.h"
#include "platform/ui/Image.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "savegame/tree/SaveGame.h"
#include "tests/game/CrowdFixture.h"

namespace CharacterSystem {
namespace {

using Morvane::SaveGameSystem::SaveGame;

// Adds a save to the crowd fixture, because the label takes the hide flag from saved data. The
// tests write the flag through CheatDI, call UpdateOpacity themselves and then look at the label's
// text and at an image below it.
class CharacterUIManagerTest : public gametest::CrowdFixture {
protected:
    // The data path and the writer-thread setting come before Login, which opens the save.
    void SetUp() override {
        SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(false);
        gametest::CrowdFixture::SetUp();
        SaveGame::Login();
    }
    void TearDown() override {
        // The save is reset while the temporary folder still exists; the member is destroyed only
        // after TearDown.
        SaveGame::ResetForTesting();
        gametest::CrowdFixture::TearDown();
    }
    testsupport::TempFolder data;
};

TEST_F(CharacterUIManagerTest, HidingTheUIClearsImagesAndDisablesTextsKeepingColours) {
    MakeCrowd(2);
    // A child of the label, so the test also covers images further down the tree.
    platform::SceneObject* badge = engine->CreateObject("Badge");
    badge->transform()->SetParent(label->transform(), false);
    auto* image = badge->AddComponent<platform::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};

    CheatSystem::CheatDI::IsHidingUI(true);
    label->UpdateOpacity();
    // Only alpha changes: green stays 0.4, and showing the UI again brings alpha back to 1.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FALSE(text->enabled());

    CheatSystem::CheatDI::IsHidingUI(false);
    label->UpdateOpacity();
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_TRUE(text->enabled());

    // An edited save whose flag is a text reads as not hiding.
    platform::LogCapture log;
    (*CheatSystem::CheatDI::CheatNode())[CheatSystem::CheatDI::hideUI_key]->SetString("yes");
    label->UpdateOpacity();
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Cannot read the saved value \"cheat/hideUI\": Node value is not number"));
}

}  // namespace
}  // namespace CharacterSystem
