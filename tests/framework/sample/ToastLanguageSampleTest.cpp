// The toast sample: a toast at start, then the language switched.

#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"
#include "framework/sample/FrameworkSampleModule.h"
#include "framework/toast/ToastMultiple.h"
#include "platform/ui/TextLabel.h"
#include "tests/framework/toast/ToastFixture.h"

namespace Morvane::ToastSystem {
namespace {

// Plays the toast sample from start to language switch and checks that both a toast and a
// localized label follow it. The shipped language setting and text table are copied in first,
// because the expected sentences come from them. The first frame must show the English toast and
// title; after that the test only advances the clock and the sample does the switching.
TEST_F(ToastTest, SampleShowsAToastAndSwitchesLanguage) {
    for (const char* path :
         {"Morvane/LocalizationSystem/Localization_Setting", "Morvane/LocalizationSystem/Localization_Text"})
        assets.Resource(path, ShippedResource(path));
    assets.Scene("Sample", R"({ "objects": [
      { "id": 1, "name": "Sample", "components": [
          { "type": "ToastLanguageSample", "fields": { "keyMessage": "sample_toast", "switchAfterSeconds": 0.25 } } ] },
      { "id": 2, "name": "Title", "components": [ { "type": "RectTransform" }, { "type": "TextLabel" },
          { "type": "TextLabelLocalization", "fields": { "m_key": "sample_title", "m_useFontLocalization": false } } ] }
    ] })");
    RegisterFrameworkSampleTypes(engine->registry());
    ASSERT_TRUE(engine->LoadScene("Sample"));
    engine->RunFrame();
    namespace L = LocalizationSystem;
    EXPECT_EQ(L::LocalizationManager::CurrentLanguageId, "en");
    ToastMultiple* toast = ToastMultiple::Instance();
    ASSERT_EQ(toast->m_listViewMessageShowing.size(), 1u);
    EXPECT_EQ(toast->m_textMessage.Lock()->text(), "Welcome to Morvane");
    platform::TextLabel* title = engine->Find("Title")->GetComponent<platform::TextLabel>();
    EXPECT_EQ(title->text(), "Language: English");

    // The switch is due 0.25 seconds after the start, so 0.3 seconds passes it with a small
    // margin.
    engine->AdvanceSeconds(0.3f);
    EXPECT_EQ(L::LocalizationManager::CurrentLanguageId, "vi");
    // The first toast is still listed, so the one shown by the switch makes two.
    EXPECT_EQ(toast->m_listViewMessageShowing.size(), 2u);
    EXPECT_EQ(toast->m_textMessage.Lock()->text(), "Chào mừng đến Morvane");
    // The title has changed although the test never touched it, so the label itself reacts to the
    // language change.
    EXPECT_EQ(title->text(), "Ngôn ngữ: Tiếng Việt");
}

}  // namespace
}  // namespace Morvane::ToastSystem
