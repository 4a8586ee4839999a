// Toasts: stacking over time on the virtual clock, the canvas switched off
// after the last toast, the single toast's queue, the fly-up toast, missing
// templates, duplicates; the UI camera holder and the canvas camera retry.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/toast/GUICamera.h"
#include "framework/toast/ToastFlyUp.h"
#include "framework/toast/ToastModule.h"
#include "framework/toast/ToastMultiple.h"
#include "framework/toast/ToastSetting.h"
#include "framework/toast/ToastSingle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "tests/framework/toast/ToastFixture.h"

namespace Morvane::ToastSystem {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::RectTransform;

TEST_F(ToastTest, ThreeToastsStackAboveTheNewestOneAndSlideOnRealTime) {
    platform::Time::set_timeScale(0);  // the game is paused: the slides still run
    ToastMultiple::Show(Message("first", 5));
    ToastMultiple::Show(Message("second", 5));
    ToastMultiple::Show(Message("third", 5));
    ToastMultiple* toast = ToastMultiple::Instance();
    ASSERT_NE(toast, nullptr);
    ASSERT_EQ(toast->m_listViewMessageShowing.size(), 3u);
    RectTransform* model = RectOf(toast->m_messageModel.Lock());
    // The model's own place is where the newest toast belongs, and one step is its height plus the
    // spacing. All expected heights are counted from these two.
    const float base = model->anchoredPosition().y;
    const float step = model->sizeDelta().y + ToastMultiple::kSpacing;

    // 0.15 s falls inside the slide, so the second toast must be strictly between its start and
    // its final place. At 0.35 s in total the slides are over and exact places can be checked.
    engine->AdvanceSeconds(0.15f);
    std::vector<float> mid = ShowingY(*toast);
    EXPECT_GT(mid[1], base);
    EXPECT_LT(mid[1], base + step);

    engine->AdvanceSeconds(0.2f);
    std::vector<float> ys = ShowingY(*toast);
    EXPECT_NEAR(ys[2], base, 1e-3);             // the newest at the model's place
    EXPECT_NEAR(ys[1], base + step, 1e-3);      // the second above it
    EXPECT_NEAR(ys[0], base + 2 * step, 1e-3);  // the first above the second
    // Reads the label of each toast in list order. The list keeps the order of the Show calls, so
    // the text order runs opposite to the heights, where the newest is lowest.
    auto texts = [&] {
        std::vector<std::string> out;
        for (auto& r : toast->m_listViewMessageShowing)
            out.push_back(r.Lock()->gameObject()->GetComponentInChildren<platform::TextLabel>()->text());
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ToastTest, AClosedToastLeavesAGapUntilTheNextShowAndTheLastSwitchesTheCanvasOff) {
    ToastMultiple::Show(Message("a", 3));
    ToastMultiple::Show(Message("b", 0.5f));
    ToastMultiple::Show(Message("c", 3));
    ToastMultiple* toast = ToastMultiple::Instance();
    RectTransform* model = RectOf(toast->m_messageModel.Lock());
    const float base = model->anchoredPosition().y;
    const float step = model->sizeDelta().y + ToastMultiple::kSpacing;
    platform::SceneObject* canvasObject = toast->m_canvas.Lock()->gameObject();

    // At 1.2 s b has been gone for about half a second, while a and c still have most of their 3 s
    // left. The list closes up, so index 1 is now c.
    engine->AdvanceSeconds(1.2f);  // b: 0.5 s shown, then a 0.2 s close
    ASSERT_EQ(toast->m_listViewMessageShowing.size(), 2u);
    std::vector<float> ys = ShowingY(*toast);
    EXPECT_NEAR(ys[0], base + 2 * step, 1e-3);
    EXPECT_NEAR(ys[1], base, 1e-3);  // the gap at base + step stays
    EXPECT_TRUE(canvasObject->activeFlag());

    // The new toast takes the base place and pushes c up by one step into the gap. The gap absorbs
    // the push, so a stays at base + 2 * step and does not move to a fourth place.
    ToastMultiple::Show(Message("d", 1));
    engine->AdvanceSeconds(0.35f);
    ys = ShowingY(*toast);
    EXPECT_NEAR(ys[0], base + 2 * step, 1e-3);
    EXPECT_NEAR(ys[1], base + step, 1e-3);
    EXPECT_NEAR(ys[2], base, 1e-3);

    // About 5 s have passed by then. The longest toasts, a and c, needed 3 s plus the close, and d
    // ended before them, so the list must be empty.
    engine->AdvanceSeconds(3.5f);
    EXPECT_TRUE(toast->m_listViewMessageShowing.empty());
    EXPECT_FALSE(canvasObject->activeFlag());
    // Only the model is left in the container.
    EXPECT_EQ(toast->m_container.Lock()->children().size(), 1u);

    // The next toast switches it on again.
    ToastMultiple::Show("again");
    EXPECT_TRUE(canvasObject->activeFlag());
}

TEST_F(ToastTest, CreateMessageTakesTheDefaults) {
    // Fetching the instance creates the toast whose default fields the messages are compared with.
    ToastMultiple* toast = ToastMultiple::Instance();
    ASSERT_NE(toast, nullptr);
    ToastMultiple::Message withBg = ToastMultiple::CreateMessage(true);
    // Without a background the message gets the clear colour instead of the toast's default; its
    // text starts empty in either case.
    ToastMultiple::Message without = ToastMultiple::CreateMessage(false);
    EXPECT_EQ(withBg.duration, toast->m_defaultDuration);
    EXPECT_EQ(withBg.textColor, toast->m_defaultTextColor);
    EXPECT_EQ(withBg.backgroundColor, toast->m_defaultBGColor);
    EXPECT_EQ(without.backgroundColor, platform::Color::Clear());
    EXPECT_EQ(without.message, "");
}

TEST_F(ToastTest, ToastsLiveAcrossSceneLoadsAndADuplicateDestroysItself) {
    ToastMultiple* toast = ToastMultiple::Instance();
    // The same pointer after the load means that the toast was kept, not made again for the new
    // scene.
    ASSERT_TRUE(engine->LoadScene("Other"));
    EXPECT_EQ(ToastMultiple::Instance(), toast);

    LogCapture capture;
    // The copy is expected to destroy itself, so it is watched through a Ref; a raw pointer could
    // not tell whether it is still alive. The capture starts before the copy is made, to catch
    // what it logs on the way, and the frame lets the destruction finish.
    platform::Ref<ToastMultiple> duplicate(engine->Instantiate(toast));
    engine->RunFrame();
    // The Vietnamese text says that only one Toast Multiple instance may exist and that this one
    // is deleted.
    EXPECT_TRUE(capture.Contains(
        LogLevel::Info, "<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>"));
    EXPECT_FALSE(duplicate.IsAlive());
    EXPECT_EQ(ToastMultiple::Instance(), toast);
}

TEST_F(ToastTest, LocalizedToastShowsTheKeysText) {
    // The setting leads to the text provider by its asset path, and the provider holds the row for
    // the key. Both must be among the assets before the first localized call below.
    assets.Resource("Morvane/LocalizationSystem/Localization_Setting",
                    R"({"type": "LocalizationSetting", "fields": {
        "localizationTextProvider": {"asset": "Morvane/LocalizationSystem/Texts"}}})");
    assets.Resource("Morvane/LocalizationSystem/Texts",
                    R"({"type": "LocalizationTextProviderAsset", "fields": {"listGroup": [
        {"groupId": 0, "listRow": [{"key": "coins", "listColumn": [{"languageId": "en", "text": "+{0} coins"}]}]}]}})");
    LocalizationSystem::LocalizationManager::SetLanguage("en");
    // The argument 25 fills {0} of the English text, giving +25 coins.
    ToastMultiple::Show_L_UI("coins", {25});
    ToastMultiple* toast = ToastMultiple::Instance();
    EXPECT_EQ(toast->m_textMessage.Lock()->text(), "+25 coins");
    LogCapture capture;
    // A key without a text is logged, and the label then holds an empty text, neither the key nor
    // the previous message.
    ToastMultiple::Show_L("missing");
    EXPECT_TRUE(capture.Contains("<color=red>Cannot found text with key: missing</color>"));
    EXPECT_EQ(toast->m_textMessage.Lock()->text(), "");
}

TEST_F(ToastTest, SingleToastQueuesMessagesUntilTheViewReportsClosed) {
    // Every message lasts 1 s, which sets the times used below.
    auto message = [](const std::string& text) {
        ToastSingle::Message m = ToastSingle::CreateMessage(true);
        m.message = text;
        m.duration = 1;
        return m;
    };
    ToastSingle::Show(message("one"));
    // The first message is already on show, so this one waits. The list holds only waiting
    // messages, hence the size of 1 after two calls.
    ToastSingle::Show(message("two"));
    ToastSingle* toast = ToastSingle::Instance();
    ASSERT_NE(toast, nullptr);
    platform::TextLabel* label = toast->m_textMessage.Lock();
    EXPECT_EQ(label->text(), "one");
    EXPECT_EQ(toast->m_listMessage.size(), 1u);

    engine->AdvanceSeconds(0.5f);
    EXPECT_EQ(label->text(), "one");
    engine->AdvanceSeconds(0.6f);  // the close of 1 s took over from the opening
    EXPECT_EQ(label->text(), "two");
    // The second message has moved from the list to m_messageShowing. With nothing left to wait,
    // that field is emptied when this message closes, 1.1 s later.
    EXPECT_TRUE(toast->m_listMessage.empty());
    ASSERT_TRUE(toast->m_messageShowing.has_value());
    engine->AdvanceSeconds(1.1f);
    EXPECT_FALSE(toast->m_messageShowing.has_value());
}

TEST_F(ToastTest, FlyUpToastStartsAtTheTargetAndRisesWhileItCloses) {
    // The target lives on a separate canvas, so the toast has to carry the position over to its
    // own canvas before it can start there.
    auto* canvasObject = engine->CreateObject("Screen");
    canvasObject->AddComponent<RectTransform>()->set_sizeDelta({1080, 1920});
    canvasObject->AddComponent<platform::Canvas>();
    auto* buttonObject = engine->CreateObject("Button");
    auto* button = buttonObject->AddComponent<RectTransform>();
    button->SetParent(canvasObject->transform(), false);
    button->set_anchoredPosition({100, 200});

    ToastFlyUp::Show("+5", button);
    ToastFlyUp* toast = ToastFlyUp::Instance();
    ASSERT_NE(toast, nullptr);
    RectTransform* container = toast->m_container.Lock();
    // Size 1 counts the copy alone, unlike the stacked toast, whose model stays inside its
    // container.
    ASSERT_EQ(container->children().size(), 1u);  // the copy (the model waits beside the container)
    auto* copy = dynamic_cast<RectTransform*>(container->children().back());
    // Carried from canvas to canvas with the same offset from the centre.
    RectTransform* syncer = toast->m_rectSyncer.Lock();
    ASSERT_NE(syncer, nullptr);
    EXPECT_EQ(syncer->gameObject()->name(), ToastFlyUp::kRectSyncerName);
    EXPECT_NEAR(syncer->anchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(syncer->anchoredPosition().y, 200, 1e-3);
    // Taken before any time passes, so it is the height from which the rise is measured.
    const float startY = copy->anchoredPosition().y;
    // The rise lasts for the shown time and the close together. After half of this total the copy
    // has to be half of m_flyDistance higher; the tolerance of 2 leaves room for the clock moving
    // in frames.
    const float total = toast->m_defaultDuration + toast->m_messageModel.Lock()->CloseDuration();

    engine->AdvanceSeconds(total * 0.5f);
    EXPECT_NEAR(copy->anchoredPosition().y, startY + toast->m_flyDistance * 0.5f, 2);
    // The extra 0.1 s carries the clock past the end, when the copy is gone from the container and
    // the canvas is switched off.
    engine->AdvanceSeconds(total * 0.5f + 0.1f);
    EXPECT_TRUE(container->children().empty());
    EXPECT_FALSE(toast->m_canvas.Lock()->gameObject()->activeFlag());
}

TEST_F(ToastTest, ASettingUnderMorvaneNamesTheTemplateToCopy) {
    // A template of its own: the stacked toast of the default one, as a root.
    nlohmann::json doc = nlohmann::json::parse(ShippedTemplate());
    // Only the objects with ids 10 to 13 are copied from the shipped template, so this test
    // depends on those ids: renumbering them there changes what is copied here.
    nlohmann::json custom = {{"objects", nlohmann::json::array()}};
    for (auto& o : doc["objects"]) {
        const int id = o["id"].get<int>();
        if (id < 10 || id > 13) continue;
        // Object 10 is the top of the copied group. Its parent is not copied, so the link is
        // removed to make it a root, and the new name lets the test see which template was used.
        if (id == 10) {
            o.erase("parent");
            o["name"] = "Custom Toast";
        }
        custom["objects"].push_back(o);
    }
    assets.Resource("Morvane/Custom/Custom Toast", custom.dump());
    // The setting must exist before the first Instance call, which is when the template is chosen
    // and copied.
    assets.Resource("Morvane/ToastSystem/Toast Setting", R"({"type": "ToastSetting", "fields": {
        "m_toastMultiple": {"asset": "Morvane/Custom/Custom Toast", "component": "ToastMultiple"}}})");
    ToastMultiple* toast = ToastMultiple::Instance();
    ASSERT_NE(toast, nullptr);
    // The name of the template plus the suffix of an instantiated copy proves that the custom
    // template was taken, not the default one.
    EXPECT_EQ(toast->gameObject()->name(), "Custom Toast(Clone)");
    EXPECT_NE(ToastSetting::Instance(), nullptr);
    // The setting names no single toast: the default template stands in.
    ToastSingle* single = ToastSingle::Instance();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->gameObject()->name(), "Toast Single(Clone)");
}

// Runs the same set-up but leaves the toast template out of the assets. The shipped file must
// still be readable, because the base SetUp checks it before it looks at the flag.
class ToastWithoutTemplateTest : public ToastTest {
protected:
    void SetUp() override {
        withTemplate = false;
        ToastTest::SetUp();
    }
};

TEST_F(ToastWithoutTemplateTest, MissingTemplateLogsAnErrorAndShowsNothing) {
    LogCapture capture;
    ToastMultiple::Show("hello");
    ToastSingle::Show("hello");
    ToastFlyUp::Show("hello", nullptr);
    EXPECT_EQ(ToastMultiple::Instance(), nullptr);
    int errors = 0;
    // rfind from position 0 matches only at the start of the text, so this counts messages with
    // that beginning, whatever follows it.
    for (const std::string& text : capture.Texts(LogLevel::Error))
        if (text.rfind("Cannot create the Toast ", 0) == 0) ++errors;
    // A lower bound, not an exact count: the three Show calls give at least one error each, and
    // the Instance call above may try again and log another.
    EXPECT_GE(errors, 3);
    // Some frames are run to show that the failed calls leave nothing behind that breaks a later
    // frame.
    engine->RunFrames(3);
}

// --- the UI camera ---

TEST_F(ToastTest, GUICameraIsKeptAcrossLoadsAndASecondOneDestroysItself) {
    // The camera is added before the holder, which has to report the camera of its own object. The
    // holder is the instance as soon as it is added, before any frame has run.
    auto* object = engine->CreateObject("UI Camera");
    auto* camera = object->AddComponent<platform::Camera>();
    auto* holder = object->AddComponent<UI::GUICamera>();
    EXPECT_EQ(UI::GUICamera::Instance(), holder);
    EXPECT_EQ(holder->Camera(), camera);

    LogCapture capture;
    auto* other = engine->CreateObject("Other Camera");
    other->AddComponent<UI::GUICamera>();
    // The second object will be destroyed during the load or the frame, so its fate is read
    // through a Ref.
    platform::Ref<platform::SceneObject> otherRef(other);
    ASSERT_TRUE(engine->LoadScene("Other"));
    engine->RunFrame();
    // The Vietnamese text says that only one GUICamera may exist and that this one is deleted.
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Chỉ có một GUICamera được tồn tại ---> Xóa"));
    EXPECT_FALSE(otherRef.IsAlive());
    EXPECT_EQ(UI::GUICamera::Instance(), holder);
}

TEST_F(ToastTest, CanvasGetsTheUICameraWhenItAppearsByTheSecondFrameEnd) {
    // The number counts the frames run before the camera appears. With 0 or 1 it is there by the
    // end of the second frame and gets set; with 2 it comes just after that and is too late; -1
    // never equals a frame index, so no camera is made.
    struct Case {
        int cameraAfterFrames;  // -1: never
        bool set;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraAfterFrames);
        ASSERT_TRUE(engine->LoadScene("Main"));
        // The holder survives scene loads, so the one from the previous case has to be destroyed
        // by hand. Left alive, it would be found by the next canvas, and the later cases could not
        // fail to get a camera.
        if (UI::GUICamera* old = UI::GUICamera::Instance()) engine->DestroyImmediate(old->gameObject());
        // A new capture in each round keeps the error of one case out of the check of the next.
        LogCapture capture;
        auto* canvasObject = engine->CreateObject("Canvas");
        auto* canvas = canvasObject->AddComponent<platform::Canvas>();
        canvas->renderMode = platform::RenderMode::ScreenSpaceCamera;
        canvasObject->AddComponent<UI::SetGUICameraForCanvas>();
        platform::Camera* camera = nullptr;
        // Four frames reach beyond the second one, so in the case of 2 the camera exists for two
        // whole frames and must still not be picked up.
        for (int frame = 0; frame < 4; ++frame) {
            if (frame == c.cameraAfterFrames) {
                auto* o = engine->CreateObject("UI Camera");
                camera = o->AddComponent<platform::Camera>();
                o->AddComponent<UI::GUICamera>();
            }
            engine->RunFrame();
        }
        // The check for a non-null camera matters in the case of -1: both pointers are null there,
        // and their equality alone would count as a camera that was set.
        EXPECT_EQ(canvas->worldCamera.Lock() == camera && camera, c.set);
        // The error must appear in exactly those cases where the canvas is left without a camera.
        EXPECT_EQ(
            capture.Contains(LogLevel::Error, "Cannot set GUICamera for canvas because GUICamera not exist!"),
            !c.set);
    }
}

}  // namespace
}  // namespace Morvane::ToastSystem
