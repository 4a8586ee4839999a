#pragma once
// The cheat tools on the shipped engine data: a fresh save, the UI, view,
// window and toast types with the game's, the views, windows and toasts made
// from the tree's templates, and helpers that read what the tester sees.
// Buttons are driven by their click call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/toast/ToastModule.h"
#include "framework/toast/ToastMultiple.h"
#include "framework/ui/FrameworkUiTypes.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/window/WindowManager.h"
#include "game/GameModule.h"
#include "game/cheat/CheatDI.h"
#include "game/cheat/CheatUIManager.h"
#include "game/money/MoneyDI.h"
#include "platform/core/Time.h"
#include "platform/sdk/SimulatedSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "reactive/ReactiveModule.h"
#include "tests/game/GameSaveFixture.h"
#include "tests/support/SourceDir.h"

namespace gametest {

class CheatTest : public GameSaveTest {
protected:
    void SetUp() override {
        ResetStatics();
        GameSaveTest::SetUp();
    }
    void TearDown() override {
        GameSaveTest::TearDown();
        ResetStatics();
    }
    std::filesystem::path AssetsFolder() const override { return ::test::SourceDir() / "assets"; }
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        platform::RegisterUiTypes(registry);
        Morvane::RxSystem::RegisterReactiveTypes(registry);
        Morvane::RegisterFrameworkUiTypes(registry);
        Morvane::LocalizationSystem::RegisterLocalizationTypes(registry);
        Morvane::ToastSystem::RegisterToastTypes(registry);
        Game::RegisterGameTypes(registry);
    }
    static void ResetStatics() {
        Morvane::ViewAnimSystem::ViewManager::ResetForTests();
        Morvane::WindowSystem::WindowManager::ResetForTests();
        Morvane::LocalizationSystem::LocalizationManager::ResetForTests();
        CheatSystem::CheatDI::onCheatStatusChanged().ResetForTests();
        DataSystem::Money::MoneyDI::onTransaction().ResetForTests();
        CheatSystem::CheatUIManager::reloadLevel = nullptr;
        platform::sdk::SimulatedSdks::ResetAll();
        platform::Time::set_timeScale(1);
    }

    // The view of that name when it has been made, else nullptr.
    static Morvane::ViewAnimSystem::ViewAnim* View(const std::string& name) {
        if (!Morvane::ViewAnimSystem::ViewManager::IsHasViewInstance(name)) return nullptr;
        return Morvane::ViewAnimSystem::ViewManager::GetView(name);
    }
    // True when the view exists and is opening or open.
    static bool IsUp(const std::string& name) {
        const Morvane::ViewAnimSystem::ViewAnim* view = View(name);
        return view && (view->IsOpening() || view->IsOpened());
    }
    // The texts of the toasts on screen, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        auto* toast = Morvane::ToastSystem::ToastMultiple::Instance();
        if (!toast) return out;
        for (auto& r : toast->m_listViewMessageShowing)
            if (auto* rect = r.Lock())
                out.push_back(rect->gameObject()->GetComponentInChildren<platform::TextLabel>()->text());
        return out;
    }
    // Opens the view "Cheat UI" and lets it start; its menu.
    CheatSystem::CheatUIManager* OpenCheatMenu() {
        Morvane::ViewAnimSystem::ViewAnim* view = Morvane::ViewAnimSystem::ViewManager::OpenView("Cheat UI");
        if (!view) return nullptr;
        engine->AdvanceSeconds(0.5f);
        return view->gameObject()->GetComponent<CheatSystem::CheatUIManager>();
    }
    static void Click(const platform::Ref<platform::Button>& button) {
        ASSERT_TRUE(button.IsAlive());
        EXPECT_TRUE(button.Lock()->Click());
    }
};

}  // namespace gametest
