// Localization: choosing a language, text lookups and their logs, the text
// components (format, casing, listeners), fonts per language, the dispatcher.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/localization/LocalizationEventDispatcher.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationModule.h"
#include "framework/localization/LocalizationSetting.h"
#include "framework/localization/TextLabelLocalization.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempAssets.h"

namespace Morvane::LocalizationSystem {
namespace {

using LocalizationComponents::TextLocalization;
using platform::LogCapture;
using platform::LogLevel;

// Drives localization from asset files to what a label shows. SetLanguage checks the id against
// the setting, loads the texts and fonts for it, then notifies the listeners, first the persistent
// ones and then those of the scene; text components are persistent listeners that look up their
// key again. The manager's state is static and shared by all of these, so the fixture resets it
// around each test. Assets are written in SetUp but the engine is made only in Start, which leaves
// room for a test to replace a file in between.
constexpr const char* kSetting = R"({"type": "LocalizationSetting", "fields": {
    "localizationTextProvider": {"asset": "Morvane/LocalizationSystem/Texts"}}})";

// Several rows lack a Vietnamese cell so that the fallback to English can be seen, and "bad" asks
// for parameter 2 to provoke a format error. Only groups 0 and 1 exist here, although the setting
// also knows group 2.
constexpr const char* kTexts = R"({"type": "LocalizationTextProviderAsset", "fields": {"listGroup": [
    {"groupId": 0, "listRow": [
        {"key": "hello", "listColumn": [{"languageId": "en", "text": "Hello"}, {"languageId": "vi", "text": "Xin chào"}]},
        {"key": "ratio", "listColumn": [{"languageId": "en", "text": "{0}/{1}"}, {"languageId": "vi", "text": "{0} trên {1}"}]},
        {"key": "bad", "listColumn": [{"languageId": "en", "text": "{2}"}]},
        {"key": "only_en", "listColumn": [{"languageId": "en", "text": "English only"}]},
        {"key": "words", "listColumn": [{"languageId": "en", "text": "hello  big world"}]}]},
    {"groupId": 1, "listRow": [
        {"key": "hero", "listColumn": [{"languageId": "en", "text": "Knight"}, {"languageId": "vi", "text": "Hiệp sĩ"}]}]}]}})";

// The first list maps names to ids, the second maps ids to assets for each language. Vietnamese
// has no material 1, and " Outline " carries blanks that a lookup by name has to ignore.
constexpr const char* kFonts = R"({"type": "FontLocalizationSetting", "fields": {
    "listFontInfo": [{"id": 0, "name": "Default", "listMaterialInfo": [{"id": 0, "name": "Default"}, {"id": 1, "name": " Outline "}]}],
    "listFontLocalization": [
        {"languageId": "en", "listFont": [{"id": 0, "fontAsset": {"asset": "Fonts/Latin"},
            "listMaterial": [{"id": 0, "material": {"asset": "Fonts/Latin Plain"}}, {"id": 1, "material": {"asset": "Fonts/Latin Outline"}}]}]},
        {"languageId": "vi", "listFont": [{"id": 0, "fontAsset": {"asset": "Fonts/Viet"},
            "listMaterial": [{"id": 0, "material": {"asset": "Fonts/Viet Plain"}}]}]}]}})";

// A text component that keeps its text in a field.
class PlainTextLocalization : public TextLocalization {
public:
    // A recognisable start value: if a test still finds it, the component never wrote its text.
    std::string shown = "(engine data)";
    // Counts writes, so a test can prove that none happened even where the text would look the
    // same.
    int updates = 0;
    std::string text() const override { return shown; }
    void set_text(std::string value) override {
        shown = std::move(value);
        ++updates;
    }
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationManager::ResetForTests();
        WriteDefaultAssets();
    }
    void WriteDefaultAssets() {
        assets.Resource("Morvane/LocalizationSystem/Localization_Setting", kSetting);
        assets.Resource("Morvane/LocalizationSystem/Texts", kTexts);
        assets.Resource("Morvane/LocalizationSystem/Font_Localization_Setting", kFonts);
        // Fonts and materials need no content, because the tests only compare which asset a label
        // points to.
        for (const char* name : {"Latin", "Viet"})
            assets.Resource(std::string("Fonts/") + name, R"({"type": "FontAsset", "fields": {}})");
        for (const char* name : {"Latin Plain", "Latin Outline", "Viet Plain"})
            assets.Resource(std::string("Fonts/") + name, R"({"type": "Material", "fields": {}})");
    }
    // Types are registered before a scene is loaded, since the loader needs them to build
    // components. Passing false leaves the scene to the caller, who can then install start-up
    // hooks first.
    void Start(bool loadScene = true) {
        platform::EngineOptions options;
        options.assetsFolder = assets.root();
        engine = std::make_unique<platform::Engine>(options);
        platform::RegisterUiTypes(engine->registry());
        RegisterLocalizationTypes(engine->registry());
        engine->registry().Register<PlainTextLocalization>("PlainTextLocalization");
        if (loadScene) engine->LoadEmptyScene("Main");
    }
    void TearDown() override {
        // Components remove their listeners when they are destroyed, so the engine goes before the
        // static state is cleared.
        engine.reset();
        LocalizationManager::ResetForTests();
    }
    // Sets the fields directly, which triggers no update; the text is first looked up when the
    // next frame starts the component. A test can therefore change other fields before that frame.
    PlainTextLocalization* MakeText(const std::string& key, int group = 0) {
        auto* object = engine->CreateObject("Label " + key);
        auto* t = object->AddComponent<PlainTextLocalization>();
        t->m_key = key;
        t->m_groupId = group;
        return t;
    }

    // Declared before the engine so that it is destroyed after it, and the asset files exist as
    // long as the engine does.
    testsupport::TempAssets assets;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(LocalizationTest, SetLanguageTrimsAndLowerCasesTheIdAndRefusesUnknownOrEmptyIds) {
    Start();
    // The rows run in order on the same state: after "  VI " is accepted, the three refused ids
    // must leave "vi" and its texts in place. "e n" shows that only the outer blanks are trimmed.
    struct Case {
        const char* id;
        const char* current;  // expected CurrentLanguageId afterwards ("" = absent)
        const char* error;    // expected error line ("" = none)
        const char* hello;    // GetText("hello") afterwards (nullptr = no text)
    } cases[] = {
        {"  VI ", "vi", "", "Xin chào"},
        {"fr", "vi", "No has this language in setting: fr", "Xin chào"},
        {"   ", "vi", "Cannot change language because languageId empty: ", "Xin chào"},
        {"", "vi", "Cannot change language because languageId empty: ", "Xin chào"},
        {"En", "en", "", "Hello"},
        {"e n", "en", "No has this language in setting: e n", "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LogCapture capture;
        LocalizationManager::SetLanguage(c.id);
        EXPECT_EQ(LocalizationManager::CurrentLanguageId.value_or(""), c.current);
        // An empty expected string means that no error line at all may appear, not merely that a
        // certain one is absent.
        if (*c.error)
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.error));
        else
            EXPECT_TRUE(capture.Texts(LogLevel::Error).empty());
        EXPECT_EQ(LocalizationManager::GetText("hello").value_or("<none>"), c.hello);
    }
}

TEST_F(LocalizationTest, MissingGroupAndMissingKeyLogDifferentLinesAndGiveNoText) {
    Start();
    {
        // No language has been chosen, so no group is loaded and even the UI group counts as
        // missing.
        LogCapture capture;
        EXPECT_FALSE(LocalizationManager::GetText("hello").has_value());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot found group with id: 0"));
    }
    LocalizationManager::SetLanguage("en");
    LogCapture capture;
    EXPECT_FALSE(LocalizationManager::GetText("nothing", TextGroup::UI).has_value());
    // A missing key is logged as information in red, whereas a missing group is an error.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "<color=red>Cannot found text with key: nothing</color>"));
    EXPECT_FALSE(LocalizationManager::GetText("hello", 7).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot found group with id: 7"));
    EXPECT_EQ(LocalizationManager::GetText("hero", TextGroup::Name), "Knight");
    // A group the setting lists but the provider lacks is an empty group, not a missing one.
    EXPECT_TRUE(LocalizationManager::localizationTextData.count(2));
}

TEST_F(LocalizationTest, RowWithoutACellForTheLanguageKeepsTheDefaultLanguagesTextAndSaysSo) {
    Start();
    LogCapture capture;
    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(LocalizationManager::GetText("only_en"), std::optional<std::string>("English only"));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning,
                         "Missing translation of key \"only_en\" (group 0) for language \"vi\": the text of "
                         "the default language \"en\" is kept"));
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Xin chào");  // a translated row is its own
    // A component bound to that key shows the default language's text, not a blank.
    PlainTextLocalization* label = MakeText("only_en");
    // The first frame starts the component, which then looks up its key.
    engine->RunFrame();
    EXPECT_EQ(label->shown, "English only");
}

TEST_F(LocalizationTest, RowWithoutACellForTheLanguageOrTheDefaultOneGivesTheEmptyText) {
    // Replaces the default texts before Start, with a row that only has French, a language the
    // setting does not list.
    assets.Resource("Morvane/LocalizationSystem/Texts",
                    R"({"type": "LocalizationTextProviderAsset", "fields": {
        "listGroup": [{"groupId": 0, "listRow": [{"key": "fr_only", "listColumn": [{"languageId": "fr", "text": "Salut"}]}]}]}})");
    Start();
    LogCapture capture;
    LocalizationManager::SetLanguage("vi");
    // The result holds an empty string: the key was found but has no words, which differs from the
    // nullopt given for an unknown key.
    EXPECT_EQ(LocalizationManager::GetText("fr_only"), std::optional<std::string>(""));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Missing translation of key \"fr_only\" (group 0) for language "
                                 "\"vi\" and for the default language \"en\""));
}

TEST_F(LocalizationTest, AListenerThatChangesTheLanguageAgainLeavesEveryListenerWithTheNewOneLast) {
    Start();
    std::map<std::string, std::string> last;  // listener -> the id it heard last
    std::vector<std::string> heard;
    // Keeps both the last id for each listener and the full order of calls, since the order
    // decides whether an old id arrives late.
    auto record = [&](const std::string& who, const std::string& id) {
        last[who] = id;
        heard.push_back(who + ":" + id);
    };
    LocalizationManager::ListenOnLanguageChangedPersistent(
        [&] { record("persistent", LocalizationManager::CurrentLanguageId.value_or("")); });
    LocalizationManager::ListenOnLanguageChangedPersistent([&](const std::string& id) {
        record("switcher", id);
        // This nested call runs a complete round for "en" before it returns; the outer round for
        // "vi" then stops, so "after" and "scene" never hear "vi". The test on the id ends the
        // recursion, because the inner round passes "en".
        if (id == "vi") LocalizationManager::SetLanguage("en");  // the user's choice wins over the default
    });
    LocalizationManager::ListenOnLanguageChangedPersistent(
        [&](const std::string& id) { record("after", id); });
    LocalizationManager::ListenOnLanguageChanged([&](const std::string& id) { record("scene", id); });
    PlainTextLocalization* label = MakeText("hello");
    // The label registers as a listener in this frame, and so takes part in the switch below.
    engine->RunFrame();

    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(LocalizationManager::CurrentLanguageId, "en");
    for (const char* who : {"persistent", "switcher", "after", "scene"}) EXPECT_EQ(last[who], "en") << who;
    EXPECT_EQ(label->shown, "Hello");
    // Nobody hears the overtaken language after the newer one.
    EXPECT_EQ(heard, (std::vector<std::string>{"persistent:vi", "switcher:vi", "persistent:en", "switcher:en",
                                               "after:en", "scene:en"}));
}

TEST_F(LocalizationTest, GroupsAndLanguagesOfTheSetting) {
    Start();
    // The setting file names neither languages nor groups, so the values checked in this test are
    // the setting's own defaults.
    EXPECT_EQ(LocalizationManager::GetListLanguageId(), (std::vector<std::string>{"vi", "en"}));
    EXPECT_EQ(LocalizationManager::GetDefaultLanguageId(), "en");
    EXPECT_EQ(LocalizationManager::GetGroupTextIdByName("Name"), -1);  // nothing loaded yet
    LocalizationManager::SetLanguage("en");
    // Names are compared without outer blanks or case. An unknown name gives -1 and an unknown id
    // gives an empty name, neither of which is a valid group.
    EXPECT_EQ(LocalizationManager::GetGroupTextIdByName("  DESCRIPTION "), 2);
    EXPECT_EQ(LocalizationManager::GetGroupTextIdByName("Nope"), -1);
    EXPECT_EQ(LocalizationManager::GetGroupTextNameById(1), "Name");
    EXPECT_EQ(LocalizationManager::GetGroupTextNameById(9), "");
}

TEST_F(LocalizationTest, MissingSettingIsLoggedAtEachAccessAndEveryIdIsRefused) {
    testsupport::TempAssets empty;
    // The file is present but cannot be parsed, which ends in the same message as a missing
    // setting.
    assets.Resource("Morvane/LocalizationSystem/Localization_Setting", "{ not json");
    Start();
    LogCapture capture;
    LocalizationManager::SetLanguage("en");
    EXPECT_FALSE(LocalizationManager::CurrentLanguageId.has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "No has this language in setting: en"));
    // One SetLanguage call reports the missing setting once, although it needs the setting for
    // more than one step.
    EXPECT_EQ(capture.Count("Localization setting not found! Please create in Localization Window!"), 1);
    // The bad file is named before the usual line.
    EXPECT_GE(capture.Texts(LogLevel::Error).size(), 3u);
    EXPECT_TRUE(LocalizationManager::GetListLanguageId().empty());
    // The failed load is not remembered: the next access tries again and logs a second time.
    EXPECT_EQ(capture.Count("Localization setting not found! Please create in Localization Window!"), 2);
    EXPECT_FALSE(LocalizationSetting::HasInstance());
}

TEST_F(LocalizationTest, MissingProviderKeepsThePreviousLanguagesTexts) {
    Start();
    LocalizationManager::SetLanguage("en");
    // Clears the reference on the loaded setting, so the language is still known but its texts
    // have no source.
    LocalizationSetting::Instance()->localizationTextProvider.Reset();
    LogCapture capture;
    LocalizationManager::SetLanguage("vi");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot load text data because text provider null!"));
    // The id changes before the texts are loaded and is not rolled back. The manager therefore
    // reports "vi" while the lookup still answers in English.
    EXPECT_EQ(LocalizationManager::CurrentLanguageId, "vi");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
}

TEST_F(LocalizationTest, DuplicateKeyFailsTheTextStepWhichIsLoggedAndTheFontStepStillRuns) {
    assets.Resource("Morvane/LocalizationSystem/Texts",
                    R"({"type": "LocalizationTextProviderAsset", "fields": {"listGroup": [
        {"groupId": 0, "listRow": [{"key": "a", "listColumn": []}, {"key": "a", "listColumn": []}]}]}})");
    Start();
    LogCapture capture;
    LocalizationManager::SetLanguage("en");
    // The exception is caught inside the text step and logged, so SetLanguage itself does not
    // throw.
    EXPECT_TRUE(
        capture.Contains(LogLevel::Exception, "An item with the same key has already been added. Key: a"));
    // No half-filled table remains: the first "a" is gone as well.
    EXPECT_TRUE(LocalizationManager::localizationTextData.empty());
    EXPECT_NE(LocalizationManager::GetFontAsset(0), nullptr);
}

TEST_F(LocalizationTest, TextComponentFormatsItsParametersAndKeepsTheTextOnAFormatError) {
    Start();
    LocalizationManager::SetLanguage("en");
    PlainTextLocalization* t = MakeText("ratio");
    // Only stores the parameters; the frame that starts the component does the first formatting.
    t->SetParametersNoUpdate({"5", "10"});
    engine->RunFrame();  // Start: updates
    EXPECT_EQ(t->shown, "5/10");

    LogCapture capture;
    // The text asks for index 2 while the two parameters have indexes 0 and 1. Formatting fails,
    // one exception is logged and the raw text is shown.
    t->set_key("bad");
    EXPECT_EQ(t->shown, "{2}");
    EXPECT_EQ(capture.Texts(LogLevel::Exception).size(), 1u);

    // With the list emptied, "{0}/{1}" is shown as it stands and does not count as a format error.
    t->SetParameters({});
    t->set_key("ratio");
    EXPECT_EQ(t->shown, "{0}/{1}");  // no parameters: the text is not formatted
}

TEST_F(LocalizationTest, TextComponentFollowsLanguageChangesAndKeepsItsTextWithoutOne) {
    Start();
    PlainTextLocalization* t = MakeText("hero", 1);
    {
        LogCapture capture;
        engine->RunFrame();
        EXPECT_TRUE(capture.Contains("Cannot found group with id: 1"));
    }
    // The failed lookup writes nothing, yet the component is already listening, which is why the
    // next SetLanguage reaches it.
    EXPECT_EQ(t->shown, "(engine data)");
    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(t->shown, "Hiệp sĩ");
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(t->shown, "Knight");
    // Key and group change together before the update; "hello" would not be found in group 1.
    t->SetKey("hello", TextGroup::UI);
    EXPECT_EQ(t->shown, "Hello");
}

TEST_F(LocalizationTest, TextComponentWithoutKeyOrSwitchedOffDoesNothing) {
    Start();
    LocalizationManager::SetLanguage("en");
    PlainTextLocalization* noKey = MakeText("");
    PlainTextLocalization* off = MakeText("hello");
    // Has to be set before the first frame, because that is when the component would fetch its
    // text.
    off->m_useTextLocalization = false;
    LogCapture capture;
    engine->RunFrame();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Haven't entered the key for this text component: Label "));
    EXPECT_EQ(noKey->updates, 0);
    EXPECT_EQ(off->updates, 0);
}

TEST_F(LocalizationTest, DestroyedComponentReleasesItsListener) {
    Start();
    PlainTextLocalization* kept = MakeText("hello");
    PlainTextLocalization* gone = MakeText("hello");
    engine->RunFrame();
    // Each component added one listener when it started in the frame above.
    EXPECT_EQ(LocalizationEventDispatcher::listActionPersistent().size(), 2u);
    // The plain pointer dangles once the object is gone; the Ref can still be asked whether it is
    // alive.
    platform::Ref<PlainTextLocalization> goneRef(gone);
    engine->Destroy(gone->gameObject());
    engine->RunFrame();
    ASSERT_FALSE(goneRef.IsAlive());
    EXPECT_EQ(LocalizationEventDispatcher::listActionPersistent().size(), 1u);
    LogCapture capture;
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(kept->shown, "Hello");
    // The dispatcher logs this line when it meets a listener whose component is destroyed. A count
    // of zero shows that the component had removed its own.
    EXPECT_EQ(capture.Count("<color=red>Element Language này đã bị destroy ---> Remove Action</color>"), 0);
}

TEST_F(LocalizationTest, GroupNameThatIsNoGroupSetsMinusOneAndTheUpdateLogsTheMissingGroup) {
    Start();
    LocalizationManager::SetLanguage("en");
    PlainTextLocalization* t = MakeText("hello");
    engine->RunFrame();
    // The lower-case name finds id 1, and the getter turns that id back into the setting's
    // spelling, "Name".
    t->set_groupName("name");
    EXPECT_EQ(t->groupId(), 1);
    EXPECT_EQ(t->groupName(), "Name");
    LogCapture capture;
    // The unknown name is not refused: -1 is stored as the group, and the update that follows
    // fails on it.
    t->set_groupName("Weapons");
    EXPECT_EQ(t->groupId(), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot found group with id: -1"));
}

TEST_F(LocalizationTest, CasingHelpers) {
    struct Case {
        const char* input;
        const char* camel;
        const char* first;
    } cases[] = {
        {"hello  big world", "Hello  Big World", "Hello  big world"},
        {"hELLO", "HELLO", "HELLO"},
        {"", "", ""},
        {" a b", " A B", " a b"},
        {"việt nam đẹp", "Việt Nam Đẹp", "Việt nam đẹp"},
        {"ébc", "Ébc", "Ébc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(TextLocalization::ConvertToCamel(c.input), c.camel);
        EXPECT_EQ(TextLocalization::UpperCaseFirstChar(c.input), c.first);
    }
}

TEST_F(LocalizationTest, CamelAppliesBeforeTheFirstCharacterRule) {
    Start();
    LocalizationManager::SetLanguage("en");
    PlainTextLocalization* t = MakeText("words");
    // With both flags on the result is that of the first, as its output already begins with a
    // capital.
    t->m_camel = true;
    t->m_upperCaseFirstChar = true;
    engine->RunFrame();
    EXPECT_EQ(t->shown, "Hello  Big World");
    t->m_camel = false;
    // Writing the flag field changes nothing on screen by itself, so the text has to be refreshed
    // by hand.
    t->UpdateText();
    EXPECT_EQ(t->shown, "Hello  big world");
}

TEST_F(LocalizationTest, LabelTakesTheLanguagesFontAndMaterial) {
    Start();
    auto& resources = engine->resources();
    auto* object = engine->CreateObject("Title");
    auto* label = object->AddComponent<platform::TextLabel>();
    auto* loc = object->AddComponent<TextLabelLocalization>();
    loc->m_key = "hello";
    LocalizationManager::SetLanguage("en");
    engine->RunFrame();
    EXPECT_EQ(label->text(), "Hello");
    // Compares pointers: loading the same path gives the same asset as the one the label holds.
    EXPECT_EQ(label->font(), resources.Load<platform::FontAsset>("Fonts/Latin"));
    EXPECT_EQ(label->fontSharedMaterial(), resources.Load<platform::Material>("Fonts/Latin Plain"));

    // "outline" matches the stored " Outline " and gives id 1, and the label changes at once
    // without a frame.
    loc->SetFont("DEFAULT", "outline");
    EXPECT_EQ(loc->materialId(), 1);
    EXPECT_EQ(label->fontSharedMaterial(), resources.Load<platform::Material>("Fonts/Latin Outline"));

    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(label->text(), "Xin chào");
    // Vietnamese has no material 1: the font changes only when both are found.
    EXPECT_EQ(label->font(), resources.Load<platform::FontAsset>("Fonts/Latin"));
    // Material 0 exists for Vietnamese, so font and material are both found and replace the Latin
    // pair together.
    loc->SetFont(0, 0);
    EXPECT_EQ(label->font(), resources.Load<platform::FontAsset>("Fonts/Viet"));
    EXPECT_EQ(label->fontSharedMaterial(), resources.Load<platform::Material>("Fonts/Viet Plain"));
}

TEST_F(LocalizationTest, FontLookupsLogWhatIsMissing) {
    Start();
    LogCapture capture;
    // Fonts are filled in by SetLanguage, so before the first call even font 0 is unknown.
    EXPECT_EQ(LocalizationManager::GetFontAsset(0), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "<color=red>Cannot find font asset with id: 0</color>"));
    EXPECT_EQ(LocalizationManager::GetFontMaterialAsset(3, 0), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "<color=red>Cannot find Font with id: 3</color>"));
    LocalizationManager::SetLanguage("vi");
    // Font 0 is found this time and only its material is missing, so the message names both ids.
    EXPECT_EQ(LocalizationManager::GetFontMaterialAsset(0, 1), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Info,
                                 "<color=red>Cannot find material with id: 1 of font with id: 0</color>"));
    // Lookups by name give -1 for an unknown font name and also for a material of an unknown font
    // id.
    EXPECT_EQ(LocalizationManager::GetFontIdByName("nope"), -1);
    EXPECT_EQ(LocalizationManager::GetMaterialIdByName(5, "default"), -1);
}

TEST_F(LocalizationTest, LanguageWithoutFontLocalizationLeavesFontLookupsEmpty) {
    // A valid font file with no entry for any language, unlike a missing or broken one.
    assets.Resource("Morvane/LocalizationSystem/Font_Localization_Setting",
                    R"({"type": "FontLocalizationSetting", "fields": {"listFontLocalization": []}})");
    Start();
    LogCapture capture;
    LocalizationManager::SetLanguage("en");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot find font localization with language id: en"));
    EXPECT_TRUE(LocalizationManager::fontAssetLookup.empty());
    // The failed font step does not undo the texts loaded in the same call.
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
}

TEST_F(LocalizationTest, DispatcherCallsPersistentThenSceneListenersAndSurvivesAThrowingOne) {
    Start();
    std::vector<std::string> calls;
    // The listeners are registered in a mixed order on purpose. Calls go by kind: persistent
    // before scene, and within each, those without an id before those that take one.
    LocalizationManager::ListenOnLanguageChanged([&] { calls.push_back("scene"); });
    LocalizationManager::ListenOnLanguageChanged(
        [&](const std::string& id) { calls.push_back("scene:" + id); });
    LocalizationManager::ListenOnLanguageChangedPersistent(
        [&](const std::string& id) { calls.push_back("persistent:" + id); });
    // Registered ahead of "persistent" and without an id like it, so it throws before that one is
    // called; the exception is logged and the round goes on.
    LocalizationManager::ListenOnLanguageChangedPersistent(
        [&] { throw std::runtime_error("listener failed"); });
    // The returned callback identifies the listener and is needed to remove it later.
    auto second =
        LocalizationManager::ListenOnLanguageChangedPersistent([&] { calls.push_back("persistent"); });
    ASSERT_NE(engine->Find("LocalizationEventDispatcher"), nullptr);

    LogCapture capture;
    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "persistent:vi", "scene", "scene:vi"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "listener failed"));

    // The same language again reloads and notifies again.
    calls.clear();
    LocalizationManager::SetLanguage("vi");
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent", "persistent:vi", "scene", "scene:vi"}));

    EXPECT_TRUE(LocalizationManager::UnListenOnLanguageChangedPersistent(second));
    // The first removal took it out, so the second finds nothing and returns false.
    EXPECT_FALSE(LocalizationManager::UnListenOnLanguageChangedPersistent(second));
    calls.clear();
    // The scene-scoped listeners end with their scene.
    engine->LoadEmptyScene("Next");
    // The dispatcher object belonged to the old scene and went with it, while the persistent list
    // lives outside the object.
    EXPECT_EQ(LocalizationEventDispatcher::ExistingInstance(), nullptr);
    LocalizationManager::SetLanguage("en");
    // "persistent" was removed above and the scene listeners are gone, which leaves one recorded
    // call.
    EXPECT_EQ(calls, (std::vector<std::string>{"persistent:en"}));
    // With no dispatcher and an empty callback there is nothing to remove, and the answer is
    // false.
    EXPECT_FALSE(LocalizationManager::UnListenOnLanguageChanged(LanguageChangedCallback{}));
}

TEST_F(LocalizationTest, ListenerRemovedDuringAPostIsNotCalled) {
    Start();
    int laterCalls = 0;
    // Declared first and captured by reference: the remover below needs a callback that only
    // exists after its own registration.
    LanguageChangedCallback later;
    LocalizationManager::ListenOnLanguageChangedPersistent(
        [&] { LocalizationManager::UnListenOnLanguageChangedPersistent(later); });
    // Registered second, so the remover runs first and takes this one out while the round is under
    // way.
    later = LocalizationManager::ListenOnLanguageChangedPersistent([&] { ++laterCalls; });
    LocalizationManager::SetLanguage("en");
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(LocalizationTest, SecondDispatcherDestroysItself) {
    Start();
    // The first access creates the dispatcher, so the one added next is surplus.
    LocalizationEventDispatcher* first = LocalizationEventDispatcher::Instance();
    auto* other = engine->CreateObject("Other")->AddComponent<LocalizationEventDispatcher>();
    // The component removes itself during the next frame, after which the plain pointer must not
    // be used.
    platform::Ref<LocalizationEventDispatcher> otherRef(other);
    engine->RunFrame();
    EXPECT_FALSE(otherRef.IsAlive());
    EXPECT_EQ(LocalizationEventDispatcher::Instance(), first);
}

TEST_F(LocalizationTest, StartUpHookChoosesNoLanguage) {
    assets.Scene("Boot", R"({"objects": []})");
    Start(false);
    // The hooks have to be in place before the scene is loaded, which is why Start was told not to
    // load one.
    RegisterLocalizationHooks(*engine);
    LogCapture capture;
    ASSERT_TRUE(engine->LoadScene("Boot"));
    EXPECT_TRUE(capture.Texts(LogLevel::Warning).empty());
    engine->RunFrame();
    // Neither loading the scene nor the first frame picks the default language; texts stay empty
    // until SetLanguage is called.
    EXPECT_FALSE(LocalizationManager::CurrentLanguageId.has_value());
    EXPECT_TRUE(LocalizationManager::localizationTextData.empty());
}

}  // namespace
}  // namespace Morvane::LocalizationSystem
