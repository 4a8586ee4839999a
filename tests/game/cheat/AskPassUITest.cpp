// The password prompt: confirming always closes it, and only the exact cheat
// password (case included) opens the cheat menu. Neither the typed text nor
// the password reaches the log, also when the setting that holds it is
// damaged; a missing, unreadable or blank setting leaves the default password.

#include <gtest/gtest.h>

#include <string>

#include "game/cheat/AskPassUI.h"
#include "game/cheat/CheatSetting.h"
#include "platform/core/Resources.h"
#include "platform/ui/InputField.h"
#include "tests/game/cheat/CheatFixture.h"

namespace CheatSystem {
namespace {

constexpr const char* kPassword = "pim rolu fax drey";

// True when no log line so far holds `secret`.
bool LogKeeps(const platform::LogCapture& log, const std::string& secret) {
    for (const std::string& text : log.Texts())
        if (text.find(secret) != std::string::npos) return false;
    return true;
}

class AskPassUITest : public gametest::CheatTest {
protected:
    // Opens the prompt from its template; its component.
    AskPassUI* OpenPrompt() {
        Morvane::ViewAnimSystem::ViewAnim* view =
            Morvane::ViewAnimSystem::ViewManager::OpenView("Ask Pass UI");
        if (!view) return nullptr;
        engine->AdvanceSeconds(0.5f);
        return view->gameObject()->GetComponent<AskPassUI>();
    }
    // Types `text` into the open prompt and confirms.
    void Confirm(const std::string& text) {
        AskPassUI* prompt = OpenPrompt();
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(prompt->inputField.IsAlive());
        prompt->inputField->set_text(text);
        Click(prompt->buttonConfirm);
        engine->AdvanceSeconds(0.5f);
        EXPECT_FALSE(IsUp("Ask Pass UI")) << "the prompt closes whatever was typed";
    }
};

TEST_F(AskPassUITest, TheExactPasswordOpensTheCheatMenu) {
    Confirm(kPassword);
    EXPECT_TRUE(IsUp("Cheat UI"));
}

TEST_F(AskPassUITest, AnyOtherTextOpensNothing) {
    for (const char* typed : {"Pim rolu fax drey", "PIM ROLU FAX DREY", "pim rolu fax drey ",
                              " pim rolu fax drey", "pim rolu fax", ""}) {
        SCOPED_TRACE(typed);
        Confirm(typed);
        EXPECT_FALSE(IsUp("Cheat UI"));
    }
}

TEST_F(AskPassUITest, NeitherTheTypedTextNorThePasswordIsLogged) {
    Confirm("wrong guess 1234");
    Confirm(kPassword);
    ASSERT_TRUE(IsUp("Cheat UI"));
    EXPECT_TRUE(LogKeeps(log, "wrong guess 1234"));
    EXPECT_TRUE(LogKeeps(log, kPassword));
}

// The setting itself, on a throw-away asset tree: a prompt made in code and a bare cheat menu view.
class CheatSettingTest : public gametest::CheatTest {
protected:
    std::filesystem::path AssetsFolder() const override { return assets.root(); }
    void SetUp() override {
        CheatTest::SetUp();
        assets.Resource("View/Cheat UI", R"({ "objects": [ { "id": 1, "name": "Cheat UI", "active": false,
            "components": [ { "type": "RectTransform" }, { "type": "ViewAnimTween" } ] } ] })");
        platform::SceneObject* o = engine->CreateObject("Ask Pass UI");
        o->AddComponent<platform::RectTransform>();
        prompt = o->AddComponent<AskPassUI>();
        prompt->inputField = o->AddComponent<platform::InputField>();
        prompt->buttonConfirm = o->AddComponent<platform::Button>();
        engine->RunFrame();
    }
    // Whether `typed` opens the cheat menu (which is closed again after).
    bool Opens(const std::string& typed) {
        prompt->inputField->set_text(typed);
        Click(prompt->buttonConfirm);
        const bool opened = IsUp("Cheat UI");
        if (opened) Morvane::ViewAnimSystem::ViewManager::CloseView("Cheat UI");
        engine->AdvanceSeconds(1);
        return opened;
    }
    platform::Ref<AskPassUI> prompt;
};

TEST_F(CheatSettingTest, ADamagedOrBlankSettingLeavesTheDefaultPasswordAndLogsNoPassword) {
    struct Case {
        const char* name;
        const char* resource;  // nullptr: no setting at all
        const char* password;  // the one in force
        platform::LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"missing", nullptr, kPassword, platform::LogLevel::Warning,
         "The cheat setting \"Settings/Cheat Setting\" is missing; the default password applies"},
        {"not json", R"({ "type": "CheatSetting", "fields": { "password": "open sesame" )", kPassword,
         platform::LogLevel::Error,
         "The cheat setting \"Settings/Cheat Setting\" cannot be read as a CheatSetting; the default "
         "password "
         "applies"},
        {"cut short", R"({ "type": "CheatSetting", "fields": { "password": "open sesame)", kPassword,
         platform::LogLevel::Error,
         "The cheat setting \"Settings/Cheat Setting\" cannot be read as a CheatSetting; the default "
         "password "
         "applies"},
        {"blank", R"({ "type": "CheatSetting", "fields": { "password": "   " } })", kPassword,
         platform::LogLevel::Error,
         "The cheat setting \"Settings/Cheat Setting\" has a blank password; the default password applies"},
        {"own", R"({ "type": "CheatSetting", "fields": { "password": "open sesame" } })", "open sesame",
         platform::LogLevel::Info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->resources().UnloadAll();
        std::filesystem::remove(assets.root() / "resources/Settings/Cheat Setting.json");
        if (c.resource) assets.Resource("Settings/Cheat Setting", c.resource);
        log.Clear();
        EXPECT_FALSE(Opens("open sesame ")) << "a near miss";
        EXPECT_TRUE(Opens(c.password));
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.level, c.line));
        }
        EXPECT_TRUE(LogKeeps(log, "open sesame"));
        EXPECT_TRUE(LogKeeps(log, kPassword));
    }
}

}  // namespace
}  // namespace CheatSystem
