// The run-failed screen as the player meets it: a tip drawn from the tips
// table at each opening, and a retry button pressed once per opening.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/ui/anim/ViewAnimTween.h"
#include "game/ui/LevelFailedUI.h"
#include "platform/core/Random.h"
#include "tests/game/GameServicesFixture.h"

namespace UI {
namespace {

using Morvane::ViewAnimSystem::ViewAnimInstant;
using Morvane::ViewAnimSystem::ViewStatus;

// Builds the run-failed screen by hand from an instant view, a label and a button, and drives it
// through the view's opening and the button's click alone. SetUp puts the tips table in the
// assets, lets one frame run the start callbacks and closes the view, so each test begins from a
// closed screen. The tests then read the label and the button's state straight after a call.
class LevelFailedUITest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        // These two rows are the whole table; the first test compares the tips it saw with exactly
        // these texts, so a change here needs the same change there.
        assets.Resource("Database/Level Failed Info Table", R"({"type": "LevelFailedInfoTable", "fields": {
            "m_listRow": [ { "id": "tip_1", "content": "Pick the bigger gate" },
                           { "id": "tip_2", "content": "Keep away from the saws" } ] }})");
        GameServicesTest::SetUp();
        // A fixed seed makes the draws from platform::Random repeat from run to run.
        platform::Random::InitState(11);
        // Laid out as in the game scene: active until the start callbacks ran, then closed.
        platform::SceneObject* root = engine->CreateObject("Level Failed UI");
        view = root->AddComponent<ViewAnimInstant>();
        platform::SceneObject* text = engine->CreateObject("Text Info");
        text->transform()->SetParent(root->transform(), false);
        textInfo = text->AddComponent<platform::TextLabel>();
        platform::SceneObject* button = engine->CreateObject("Button Retry");
        button->transform()->SetParent(root->transform(), false);
        retry = button->AddComponent<platform::Button>();
        // The references are filled in after AddComponent but before the frame that runs the start
        // callbacks.
        screen = root->AddComponent<LevelFailedUI>();
        screen->viewAnim = view;
        screen->textInfo = textInfo;
        screen->buttonRetry = retry;
        engine->RunFrame();
        view->CloseInstant();
    }

    ViewAnimInstant* view = nullptr;
    LevelFailedUI* screen = nullptr;
    platform::TextLabel* textInfo = nullptr;
    platform::Button* retry = nullptr;
};

TEST_F(LevelFailedUITest, EachOpeningShowsATipFromTheTable) {
    const std::set<std::string> tips{"Pick the bigger gate", "Keep away from the saws"};
    std::set<std::string> shown;
    // The label is read with no frame in between, so the tip has to be set while Open runs. The
    // final comparison needs both tips to turn up within the thirty openings.
    for (int i = 0; i < 30; ++i) {
        view->Open();
        EXPECT_TRUE(tips.count(textInfo->text())) << textInfo->text();
        shown.insert(textInfo->text());
        view->CloseInstant();
    }
    EXPECT_EQ(shown, tips);
}

TEST_F(LevelFailedUITest, RetryCanBePressedOncePerOpening) {
    // The second pass shows that opening the view makes the button pressable again after the first
    // pass used it up.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        view->Open();
        engine->RunFrame();
        EXPECT_TRUE(retry->interactable());
        ASSERT_TRUE(retry->Click());
        EXPECT_FALSE(retry->interactable());
        EXPECT_EQ(view->GetViewStatus(), ViewStatus::Closed);
        EXPECT_FALSE(retry->Click());
    }
}

TEST_F(LevelFailedUITest, AViewThatStaysOpenStillTakesOneRetry) {
    // With this off, the refused second click has to come from the button itself and not from a
    // view that switched its object off on closing.
    view->m_disableWhenClosed = false;
    view->Open();
    ASSERT_TRUE(retry->Click());
    EXPECT_FALSE(retry->Click()) << "the button is no longer interactable";
    view->Open();
    EXPECT_TRUE(retry->Click());
}

}  // namespace
}  // namespace UI
