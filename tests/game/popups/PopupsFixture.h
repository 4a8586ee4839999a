#pragma once
// The game's popups as the game scene holds them: the shipped assets, and a
// scene made of the game scene's popup objects and its screen controller
// (whose other views are left out), with the campaign's live counters and
// the online services of GameServicesTest. A test may edit the popup objects
// before the scene loads (EditScene). Header-only, for the popups' tests.

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "framework/toast/ToastMultiple.h"
#include "framework/ui/view/ViewAnim.h"
#include "game/board/BattleBoardManager.h"
#include "game/campaign/LevelDI.h"
#include "game/campaign/LevelManager.h"
#include "game/money/MoneyDI.h"
#include "game/ui/UIController.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "platform/values/DateClock.h"
#include "tests/game/GameServicesFixture.h"
#include "tests/support/SourceDir.h"

namespace popupstest {

class PopupsTest : public gametest::GameServicesTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(::test::SourceDir() / "assets/resources", assets.root() / "resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(::test::SourceDir() / "assets/scenes/SandBox.json");
        const nlohmann::json sandBox = nlohmann::json::parse(in);
        for (const nlohmann::json& o : sandBox["objects"]) {
            const int id = o["id"].get<int>();
            if (id >= 3000 && id <= 3999) scene.push_back(o);
            if (id == 1000) {
                nlohmann::json controller = o;
                // Only the popups' views: the rest belongs to other screens.
                for (auto& [key, value] : controller["components"][0]["fields"].items())
                    if (value.is_object() &&
                        (value["ref"].get<int>() < 3000 || value["ref"].get<int>() > 3999))
                        value = nullptr;
                scene.push_back(controller);
            }
        }
        GameServicesTest::SetUp();
    }
    void RegisterTypes(platform::ComponentRegistry& registry) override {
        GameServicesTest::RegisterTypes(registry);
        player::RegisterAllTypes(registry);
    }

    // The object of the popups' block with this id in the scene to be loaded.
    nlohmann::json& Object(int id) {
        for (nlohmann::json& o : scene)
            if (o["id"].get<int>() == id) return o;
        throw std::out_of_range("no object " + std::to_string(id));
    }
    // The fields of the first component of `type` on object `id`.
    nlohmann::json& FieldsOf(int id, const std::string& type) {
        for (nlohmann::json& c : Object(id)["components"])
            if (c["type"] == type) return c["fields"];
        throw std::out_of_range("no " + type + " on " + std::to_string(id));
    }
    // Loads the scene and adds the campaign's live counters.
    void StartScene() {
        assets.Scene("Popups", nlohmann::json{{"objects", scene}}.dump());
        ASSERT_TRUE(engine->LoadScene("Popups"));
        engine->RunFrame();
        levelManager = engine->CreateObject("Level Manager")->AddComponent<DataSystem::LevelManager>();
        engine->RunFrame();
        log.Clear();
    }
    // The shipped merge board, placed in the scene.
    BattleBoardSystem::BattleBoardManager* NewBoard() {
        engine->Module<platform::PhysicsWorld>();  // reads the layer names
        std::string error;
        auto* model = dynamic_cast<platform::SceneObject*>(
            engine->resources().LoadAny("Prefab/Board/Battle Board", &error));
        EXPECT_NE(model, nullptr) << error;
        if (!model) return nullptr;
        engine->Instantiate(model);
        engine->RunFrame();
        return BattleBoardSystem::BattleBoardManager::Instance();
    }
    static UI::UIController& ui() { return *UI::UIController::Instance(); }
    template <class T>
    T* Find() {
        return engine->FindObjectOfType<T>(true);
    }
    // Runs frames of `step` seconds (real and scaled) for `seconds`.
    void RunSeconds(float seconds, float step = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine->RunFrame(step);
    }
    // Moves the local date clock and the engine's clock together.
    void PassTime(double seconds, float step = 0.05f) {
        for (double t = 0; t < seconds - 1e-6; t += step) {
            platform::DateClock::Advance(platform::TimeSpan::FromSeconds(step));
            engine->RunFrame(step);
        }
    }
    static void SetPrices(int meleePurchases, int rangePurchases) {
        for (int i = 0; i < meleePurchases; ++i)
            DataSystem::LevelDI::IncreasePrice(CharacterSystem::CharacterType::Melee);
        for (int i = 0; i < rangePurchases; ++i)
            DataSystem::LevelDI::IncreasePrice(CharacterSystem::CharacterType::Range);
    }
    static double Coins() { return DataSystem::Money::MoneyDI::Coin().Amount().ToDouble(); }
    static std::string Text(const platform::Ref<platform::TextLabel>& label) {
        const platform::TextLabel* l = label.Lock();
        return l ? l->text() : std::string("<no label>");
    }
    static bool Shown(const platform::SceneObject* o) { return o && o->activeInTree(); }
    template <class T>
    static bool Shown(const platform::Ref<T>& ref) {
        const T* c = ref.Lock();
        if constexpr (std::is_same_v<T, platform::SceneObject>)
            return Shown(c);
        else
            return c && c->gameObject()->activeInTree();
    }
    static Morvane::ViewAnimSystem::ViewStatus Status(const UI::UIController::View& view) {
        return view.Lock()->GetViewStatus();
    }
    // The texts of the toasts showing, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        auto* toast = Morvane::ToastSystem::ToastMultiple::Instance();
        if (!toast) return out;
        for (auto& r : toast->m_listViewMessageShowing)
            if (auto* rect = r.Lock())
                out.push_back(rect->gameObject()->GetComponentInChildren<platform::TextLabel>(true)->text());
        return out;
    }
    // The analytics events of one name.
    static int EventCount(const std::string& name) {
        int n = 0;
        for (const std::string& e : Events()) n += e.rfind("LogEvent(\"" + name + "\"", 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<nlohmann::json> scene;
    DataSystem::LevelManager* levelManager = nullptr;
};

}  // namespace popupstest
