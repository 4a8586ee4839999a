// The window and view managers: lookups by lower-cased name, templates by
// path, registration, counting, preloading, the request to open after a
// scene load, the single manager object, and their exact log lines.

#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/view/ViewCompanions.h"
#include "framework/ui/window/WindowCompanions.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using PanelSystem::PanelState;
using ViewAnimSystem::ViewManager;
using WindowSystem::WindowManager;

// The tests drive the managers' static calls against small templates written as resources, then
// check the returned instance, its state and the log. A first lookup makes an instance from the
// template and registers it; later lookups return that one until it is destroyed. Scene loads
// matter twice: they destroy ordinary instances, and they serve a pending request to open. The
// templates open and close without running time, so most states can be checked right after the
// call.
class PanelManagerTest : public UiTest {
protected:
    void WriteAssets(testsupport::TempAssets& a) override {
        // Zero durations let Open and Close finish inside the call, so tests that use this window
        // need not move the clock.
        a.Resource("Window/hello", R"({ "objects": [ { "id": 1, "name": "Hello", "active": false,
            "components": [ { "type": "Window", "fields": { "openDuration": 0, "closeDuration": 0 } } ] } ] })");
        // Template files whose names carry capitals.
        a.Resource("Window/No Internet", R"({ "objects": [ { "id": 1, "name": "NoInternet", "active": false,
            "components": [ { "type": "Window", "fields": { "openDuration": 0, "closeDuration": 0 } } ] } ] })");
        a.Resource("View/Consent", R"({ "objects": [ { "id": 1, "name": "Consent", "active": false,
            "components": [ { "type": "ViewAnimInstant" } ] } ] })");
        a.Resource("View/shop", R"({ "objects": [ { "id": 1, "name": "Shop", "active": false,
            "components": [ { "type": "ViewAnimInstant" } ] } ] })");
        // A view whose template registers itself under the name it is fetched by.
        a.Resource("View/self", R"({ "objects": [ { "id": 1, "name": "Self",
            "components": [ { "type": "ViewAnimInstant", "fields": { "m_firstAction": { "m_actionType": "CloseInstant",
                                                                         "m_fireEvent": false } } },
                            { "type": "AddToViewManagerRuntime",
                              "fields": { "viewName": "Self", "viewAnim": { "ref": 1, "component": "ViewAnimInstant" } } } ] } ] })");
    }
};

TEST_F(PanelManagerTest, GetWindowCreatesFromTheTemplateByLowerCasedName) {
    WindowSystem::Window* w = WindowManager::GetWindow("HELLO");
    ASSERT_NE(w, nullptr);
    // Gives the same pointer, so the second lookup found the registered instance and did not make
    // another.
    EXPECT_EQ(WindowManager::GetWindow("hello"), w);
    EXPECT_TRUE(WindowManager::IsHasWindowInstance("Hello"));
    EXPECT_EQ(WindowManager::OpenWindow("Hello"), w);
    EXPECT_EQ(w->windowState(), PanelState::Opened);
    EXPECT_EQ(WindowManager::CountWindowOpen(), 1);
    // Passing the open window's own name, here in mixed case, gives 0 where the call without a
    // name gave 1. The argument therefore does not mean "count this window".
    EXPECT_EQ(WindowManager::CountWindowOpen("HeLLo"), 0);
    WindowManager::CloseWindow("hello");
    EXPECT_EQ(w->windowState(), PanelState::Closed);
    // Closing switches the object off but does not destroy it; w stays valid for the checks.
    EXPECT_FALSE(w->gameObject()->activeFlag());
    EXPECT_EQ(WindowManager::CountWindowOpen(), 0);
}

TEST_F(PanelManagerTest, TemplatesAreFoundWhateverTheCaseOfTheirFileNames) {
    WindowSystem::Window* w = WindowManager::OpenWindow("No Internet");
    ASSERT_NE(w, nullptr);
    // The resource is called "No Internet" and the object inside it "NoInternet". The lookup goes
    // by the resource path, and the object's name plays no part in it.
    EXPECT_EQ(w->gameObject()->name(), "NoInternet(Clone)");
    EXPECT_TRUE(w->IsOpened());
    EXPECT_EQ(WindowManager::GetWindow("NO INTERNET"), w);
    ViewAnimSystem::ViewAnim* v = ViewManager::OpenView("consent");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsOpened());
    // The name that matches no file's exact spelling must not leave an error behind on the way to
    // the right template.
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(PanelManagerTest, MissingNamesAndTemplatesAreLoggedAndGiveNone) {
    // A close only looks for an existing instance. It never tries the template, so its message
    // differs from that of the open below.
    WindowManager::CloseWindow("Nope");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "<color=red>Không tìm thấy Window: nope</color>"));
    EXPECT_EQ(WindowManager::OpenWindow("Nope"), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error,
                     "<color=red>Cannot load the template of window: nope</color>\nPath: Window/nope"));
    ViewManager::CloseView("Nope");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "<color=red>Không tìm thấy View: nope</color>"));
    // Views report a template that cannot be loaded at Info level, whereas windows report it as an
    // Error.
    EXPECT_EQ(ViewManager::OpenView("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "<color=red>Không thể load view từ resource: nope</color>\nPath: View/nope"));
}

TEST_F(PanelManagerTest, ALiveRegistrationIsNotReplaced) {
    platform::SceneObject* a = MakeObject("A");
    auto* first = a->AddComponent<WindowSystem::Window>();
    auto* second = MakeObject("B")->AddComponent<WindowSystem::Window>();
    EXPECT_TRUE(WindowManager::RegisterWindow("Popup", first));
    EXPECT_FALSE(WindowManager::RegisterWindow("POPUP", second));
    // Refused even though it is the very same window: what counts is that the name has a live
    // entry, not which object is offered. Together with the refusal above this makes the two log
    // lines counted next.
    EXPECT_FALSE(WindowManager::RegisterWindow("popup", first));
    EXPECT_EQ(log.Count("<color=red>Window này đã tồn tại</color>"), 2);
    EXPECT_EQ(WindowManager::GetWindow("popup"), first);
    // Destroys the window but does not unregister it, so the name still has an entry when it is
    // registered again.
    engine->DestroyImmediate(a);
    EXPECT_TRUE(WindowManager::RegisterWindow("popup", second));  // the dead entry counts as missing
    auto* view = MakeObject("V")->AddComponent<ViewAnimSystem::ViewAnimInstant>();
    EXPECT_TRUE(ViewManager::RegisterView("v", view));
    EXPECT_FALSE(ViewManager::RegisterView("V", view));
    EXPECT_TRUE(log.Contains("<color=red>View này đã tồn tại</color>"));
}

TEST_F(PanelManagerTest, AWindowMadeInOneSceneIsMadeAgainAfterItDied) {
    WindowSystem::Window* w = WindowManager::OpenWindow("hello");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(WindowManager::CountWindowOpen(), 1);
    // The load destroys the window, so w must not be used from here on. The managers have to
    // notice the dead entry, both when looking up and when counting.
    ASSERT_TRUE(engine->LoadScene("Other"));
    EXPECT_FALSE(WindowManager::IsHasWindowInstance("hello"));
    EXPECT_EQ(WindowManager::CountWindowOpen(), 0);
    WindowSystem::Window* again = WindowManager::GetWindow("hello");
    ASSERT_NE(again, nullptr);
    // Null, neither Closed nor Opened: GetWindow makes the instance but starts no action on it.
    EXPECT_EQ(again->windowState(), PanelState::Null);
}

TEST_F(PanelManagerTest, PreLoadClosesAtOnceWithoutEvents) {
    WindowSystem::Window* w = WindowManager::OpenWindow("hello");
    int events = 0;
    // Added after the open, so only what PreLoadWindow raises can be counted.
    w->windowEvents.onClose.AddListener([&](WindowSystem::WindowEventData) { ++events; });
    w->windowEvents.onClosed.AddListener([&](WindowSystem::WindowEventData) { ++events; });
    WindowManager::PreLoadWindow("hello");
    EXPECT_EQ(w->windowState(), PanelState::Closed);
    EXPECT_FALSE(w->gameObject()->activeFlag());
    EXPECT_EQ(events, 0);
    // The window above already existed and was open; this view has no instance yet. Preloading has
    // to cover both cases and leave the panel Closed.
    ViewManager::PreLoadView("shop");
    // An assertion, because GetView below would otherwise make a view itself and hide that
    // preloading had not.
    ASSERT_TRUE(ViewManager::IsHasViewInstance("SHOP"));
    EXPECT_EQ(ViewManager::GetView("shop")->GetViewStatus(), PanelState::Closed);
}

TEST_F(PanelManagerTest, AViewThatRegistersItselfIsReturnedWithItsOneEntry) {
    ViewAnimSystem::ViewAnim* v = ViewManager::GetView("self");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(log.Contains("Trên view vừa instant có AddToViewManagerRuntime"));
    // The component registers the view while GetView is still making it. GetView must accept that
    // entry and not add a second one for the same view.
    EXPECT_EQ(ViewManager::dictViewInstance().entries.size(), 1u);
    EXPECT_EQ(ViewManager::GetView("SELF"), v);
}

TEST_F(PanelManagerTest, OnlyTheLastSceneLoadRequestOpens) {
    // This name has no template, so serving the request would log an error. The check for that
    // line below shows that the second request replaced this one.
    WindowManager::OpenWindowWhenSceneLoaded("nope", 0, true);
    WindowManager::OpenWindowWhenSceneLoaded("hello", 0, true);
    EXPECT_NE(engine->Find("Window Manager"), nullptr);
    ASSERT_TRUE(engine->LoadScene("Other"));
    WindowSystem::Window* w = WindowManager::GetWindow("hello");
    ASSERT_NE(w, nullptr);
    // The state is the real proof. GetWindow makes a missing window by itself, but that window
    // would be in state Null, not Opened.
    EXPECT_EQ(w->windowState(), PanelState::Opened);
    EXPECT_FALSE(
        log.Contains(platform::LogLevel::Error,
                     "<color=red>Cannot load the template of window: nope</color>\nPath: Window/nope"));
    // Served once: the next load opens nothing.
    WindowManager::CloseWindow("hello");
    ASSERT_TRUE(engine->LoadScene("Main"));
    // The window from the previous scene died with it, so an instance here could only come from
    // the request being served again.
    EXPECT_FALSE(WindowManager::IsHasWindowInstance("hello"));
}

TEST_F(PanelManagerTest, ASceneLoadRequestWaitsItsDelayOnItsClock) {
    // With scaled time frozen, the delay can run out only on the unscaled clock, which is what
    // passing true as the last argument selects.
    platform::Time::set_timeScale(0);
    WindowManager::OpenWindowWhenSceneLoaded("hello", 0.5f, true);
    ASSERT_TRUE(engine->LoadScene("Other"));
    EXPECT_FALSE(WindowManager::IsHasWindowInstance("hello"));
    // 0.6 s passes the 0.5 s delay, which had not run out right after the load.
    engine->AdvanceSeconds(0.6f);
    ASSERT_TRUE(WindowManager::IsHasWindowInstance("hello"));
    EXPECT_EQ(WindowManager::GetWindow("hello")->windowState(), PanelState::Opened);
    // The time scale is static, so it is put back before the test ends.
    platform::Time::set_timeScale(1);
}

TEST_F(PanelManagerTest, TheViewRequestNeedsAManagerObject) {
    // Unlike the window request, this one does not create the manager object. The first load
    // therefore opens nothing, but the request is kept and the next load serves it once Instance()
    // has made a manager.
    ViewManager::OpenViewWhenSceneLoaded("shop", 0, true);
    ASSERT_TRUE(engine->LoadScene("Other"));
    EXPECT_FALSE(ViewManager::IsHasViewInstance("shop"));
    ViewManager::Instance();
    ASSERT_TRUE(engine->LoadScene("Main"));
    ASSERT_TRUE(ViewManager::IsHasViewInstance("shop"));
    EXPECT_EQ(ViewManager::GetView("shop")->GetViewStatus(), PanelState::Opened);
}

TEST_F(PanelManagerTest, ASecondManagerDestroysItself) {
    WindowManager* first = WindowManager::Instance();
    EXPECT_EQ(WindowManager::Instance(), first);
    MakeObject("Extra", true)->AddComponent<WindowManager>();
    // The extra manager removes itself during play, so a frame has to run before Find can miss it.
    engine->RunFrame();
    EXPECT_EQ(engine->Find("Extra"), nullptr);
    EXPECT_TRUE(log.Contains("Chỉ có một Window Manager được tồn tại ---> Xóa"));
    ViewManager::Instance();
    MakeObject("Extra View", true)->AddComponent<ViewManager>();
    engine->RunFrame();
    EXPECT_EQ(engine->Find("Extra View"), nullptr);
    EXPECT_TRUE(log.Contains("Chỉ có một View Manager được tồn tại ---> Xóa"));
    // Kept across loads.
    ASSERT_TRUE(engine->LoadScene("Other"));
    EXPECT_EQ(WindowManager::Instance(), first);
}

TEST_F(PanelManagerTest, ShortcutsOpenAndCloseByName) {
    // The shortcuts are components with ordinary methods in front of the static managers, so the
    // managers' own counts show whether a call got through.
    auto* shortcut = MakeObject("S", true)->AddComponent<WindowSystem::WindowManagerMethodShortcut>();
    shortcut->OpenWindow("Hello");
    EXPECT_EQ(WindowManager::CountWindowOpen(), 1);
    shortcut->CloseWindow("Hello");
    EXPECT_EQ(WindowManager::CountWindowOpen(), 0);
    auto* viewShortcut = MakeObject("VS", true)->AddComponent<ViewAnimSystem::ViewManagerMethodShortcut>();
    viewShortcut->OpenView("shop");
    EXPECT_EQ(ViewManager::CountViewOpen(), 1);
    viewShortcut->CloseView("shop");
    EXPECT_EQ(ViewManager::CountViewOpen(), 0);
}

}  // namespace
}  // namespace Morvane::UiTesting
