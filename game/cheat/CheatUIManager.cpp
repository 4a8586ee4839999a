/*
 * Connects the menu's buttons to their handlers in Start and carries out each cheat on the system
 * it concerns: saved flags, coins, current level, ads, materials or fog. Plain buttons go through
 * AddClick, and colour buttons, whose event brings a colour, through AddPick. Handlers that affect
 * the running level store their change first and then call ReloadLevel. References left empty in
 * engine data are tolerated: the button or material concerned is skipped.
 */
#include "game/cheat/CheatUIManager.h"

#include <optional>
#include <string>
#include <string_view>

#include "ads/policy/AdsDI.h"
#include "framework/toast/ToastMultiple.h"
#include "game/campaign/LevelDI.h"
#include "game/cheat/CheatDI.h"
#include "game/level/LevelController.h"
#include "game/money/MoneyDI.h"
#include "platform/core/ExceptionText.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/sdk/mediation/MediationSdk.h"
#include "platform/values/NumberText.h"

namespace CheatSystem {

namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

void Toast(const std::string& message) {
    Morvane::ToastSystem::ToastMultiple::Show(message);
}

// "#RRGGBB" (or "#RRGGBBAA"), hex digits of either case.
std::optional<platform::Color> ParseHtmlColor(std::string_view text) {
    // The length check leaves whole pairs of digits after the '#', three or four of them, so the
    // loop below never reads half a pair or writes past channels[3].
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    // Alpha starts at 1 and is replaced only when a fourth pair is given.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int byte = 0;
        for (char h : text.substr(i, 2)) {
            const int digit = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            // The first digit of a pair weighs 16: in "#13ed01" the pairs give 1 * 16 + 3 = 19, 14
            // * 16 + 13 = 237 and 1, which become about 0.075, 0.929 and 0.004 after the division
            // by 255.
            byte = byte * 16 + digit;
        }
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    return platform::Color{channels[0], channels[1], channels[2], channels[3]};
}

// The listener keeps a Ref rather than the raw pointer, so a tap that comes after the manager is
// gone does nothing.
template <class Manager>
void AddClick(const platform::Ref<platform::Button>& button, Manager* manager, void (Manager::*handler)()) {
    platform::Button* b = button.Lock();
    if (!b) return;
    const platform::Ref<Manager> self(manager);
    b->onClick.AddListener([self, handler] {
        if (Manager* m = self.Lock()) (m->*handler)();
    });
}

// Works as AddClick does, but listens to the swatch button's own onClick, which passes the colour
// on to the handler.
template <class Manager>
void AddPick(const platform::Ref<ButtonWithPickColor>& button, Manager* manager,
             void (Manager::*handler)(const platform::Color&)) {
    ButtonWithPickColor* b = button.Lock();
    if (!b) return;
    const platform::Ref<Manager> self(manager);
    b->onClick.AddListener([self, handler](platform::Color color) {
        if (Manager* m = self.Lock()) (m->*handler)(color);
    });
}

}  // namespace

void CheatUIManager::Fields(platform::FieldVisitor& v) {
    v("buttonEnableCheat", buttonEnableCheat);
    v("buttonAddCoins", buttonAddCoins);
    v("buttonDisableAds", buttonDisableAds);
    v("buttonSelectLevel", buttonSelectLevel);
    v("buttonShowDebug", buttonShowDebug);
    v("buttonSetBackgroundToGreen", buttonSetBackgroundToGreen);
    v("levelSelected", levelSelected);
    v("buttonPickColorBattleBoard", buttonPickColorBattleBoard);
    v("buttonPickColorBackgroundUpperSky", buttonPickColorBackgroundUpperSky);
    v("buttonPickColorBackgroundLowerSky", buttonPickColorBackgroundLowerSky);
    v("buttonPickColorFog", buttonPickColorFog);
    v("battleBoardMat", battleBoardMat);
    v("skyBoxMat", skyBoxMat);
}

// Each call adds listeners and removes none, so a second Start on the same object would make every
// tap act twice, and the on/off buttons would then cancel themselves out.
void CheatUIManager::Start() {
    AddClick(buttonEnableCheat, this, &CheatUIManager::OnClickEnableCheat);
    AddClick(buttonAddCoins, this, &CheatUIManager::OnClickAddCoins);
    AddClick(buttonDisableAds, this, &CheatUIManager::OnClickDisableAds);
    AddClick(buttonSelectLevel, this, &CheatUIManager::OnClickSelectLevel);
    AddClick(buttonShowDebug, this, &CheatUIManager::OnClickShowDebug);
    AddClick(buttonSetBackgroundToGreen, this, &CheatUIManager::OnClickSetBackgroundToGreen);
    AddPick(buttonPickColorBattleBoard, this, &CheatUIManager::OnPickColorBattleBoard);
    AddPick(buttonPickColorBackgroundUpperSky, this, &CheatUIManager::OnPickColorUpperSky);
    AddPick(buttonPickColorBackgroundLowerSky, this, &CheatUIManager::OnPickColorLowerSky);
    AddPick(buttonPickColorFog, this, &CheatUIManager::OnPickColorFog);
}

void CheatUIManager::OnClickEnableCheat() {
    // Stored and announced before the reload, so the level starts again with the new flag already
    // in place.
    CheatDI::CheatStatus(!CheatDI::CheatStatus());
    Toast(std::string("cheat status now: ") + TrueFalse(CheatDI::CheatStatus()));
    ReloadLevel();
}

void CheatUIManager::OnClickAddCoins() {
    // The amount is far beyond the 32-bit range, so coinsAdded must stay a long long on its way
    // into the Decimal.
    DataSystem::Money::MoneyDI::Coin().Plus(platform::Decimal(coinsAdded));
    Toast("added " + std::to_string(coinsAdded) + " coins");
}

void CheatUIManager::OnClickDisableAds() {
    CheatDI::DisableAdsStatus(!CheatDI::DisableAdsStatus());
    Morvane::AdsSystem::AdsDI::SetRemovedAdsForeverStatus(true);
    Toast(std::string("ads status now: ") + TrueFalse(CheatDI::DisableAdsStatus()));
}

void CheatUIManager::OnClickSelectLevel() {
    const platform::InputField* input = levelSelected.Lock();
    // A missing input field is treated like an empty one and gets the same toast.
    const std::string text = input ? input->text() : std::string();
    if (text.empty()) {
        Toast("Please select a valid level");
        return;
    }
    const std::optional<std::int32_t> level = platform::ParseInt32(text);
    if (!level) {
        Toast("Level must be a number");
        return;
    }
    // Both ends are allowed: 1 and 60 pass, 0 and 61 are turned down.
    if (*level < minLevel || *level > maxLevel) {
        // The range is written out in this text, so it has to be changed together with minLevel
        // and maxLevel.
        Toast("Level must be in a range of [1, 60]");
        return;
    }
    // The level is set before the reload, which would otherwise run with the old one.
    DataSystem::LevelDI::SetCurrentLevel(*level);
    ReloadLevel();
}

void CheatUIManager::OnClickShowDebug() {
    // An exception thrown by the SDK is logged and stops here, so it does not travel up into the
    // button's event.
    try {
        platform::sdk::MediationSdk::Instance().ShowMediationDebugger();
    } catch (...) {
        platform::LogCurrentException(this);
    }
}

void CheatUIManager::OnClickSetBackgroundToGreen() {
    const std::optional<platform::Color> green = ParseHtmlColor(backgroundGreen);
    platform::Material* sky = skyBoxMat.Lock();
    // Both colours are set or neither, so the sky is never left half green.
    if (!green || !sky) return;
    // These are the two properties that the upper and lower sky pickers write one at a time, so a
    // later pick replaces its half of the green.
    sky->SetColor("_Color", *green);
    sky->SetColor("_Color2", *green);
}

void CheatUIManager::OnPickColorBattleBoard(const platform::Color& color) {
    if (platform::Material* m = battleBoardMat.Lock()) m->set_color(color);
}

void CheatUIManager::OnPickColorUpperSky(const platform::Color& color) {
    if (platform::Material* m = skyBoxMat.Lock()) m->SetColor("_Color", color);
}

void CheatUIManager::OnPickColorLowerSky(const platform::Color& color) {
    if (platform::Material* m = skyBoxMat.Lock()) m->SetColor("_Color2", color);
}

// Fog belongs to the global render settings, not to a material, so there is no reference to check.
void CheatUIManager::OnPickColorFog(const platform::Color& color) {
    platform::RenderSettings::set_fogColor(color);
}

// A reload set in reloadLevel wins over the live level; being static, it holds for every menu
// until it is emptied again. With neither present only a warning is logged, and what the caller
// stored beforehand stays stored.
void CheatUIManager::ReloadLevel() {
    if (reloadLevel) {
        reloadLevel();
        return;
    }
    if (LevelSystem::LevelController* level = LevelSystem::LevelController::Instance()) {
        level->RetryLevel();
        return;
    }
    platform::Log::Warning("CheatUIManager: no level to reload", this);
}

}  // namespace CheatSystem
