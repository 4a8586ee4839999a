// The sorting allocator: the layer table's start orders, the panel opened
// last on top of its layer, canvases that are nested, hidden, closed or drawn
// by a camera, and the failures of a missing layer or table.

#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/view/ViewSortingDatabase.h"
#include "framework/ui/window/WindowSortingDatabase.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/framework/ui/UiFixture.h"

namespace Morvane::UiTesting {
namespace {

using platform::Canvas;
using WindowSystem::Window;

// The tests open real windows on canvases and read the order each canvas was given. An open puts
// the panel at the end of its layer's list and numbers the list upwards from the layer's start
// order, so every expected value is a start plus a position. Overlay and camera canvases are kept
// in separate lists. Only opens are seen to renumber, which is why several tests open a panel
// merely to refresh the others.
class PanelSortingTest : public UiTest {
protected:
    void WriteAssets(testsupport::TempAssets& a) override {
        // Only the windows' table ships here: views find none.
        a.Resource("Morvane/WindowSystem/Window Sorting Database",
                   R"({ "type": "WindowSortingDatabase", "fields": {} })");
    }
    // Borrowed pointers to components of one scene object, valid only while that object lives.
    struct Panel {
        Window* window;
        Canvas* canvas;
        int order() const { return canvas->sortingOrder; }
    };
    Panel MakePanel(const std::string& name, int layer = 2, platform::SceneObject* parent = nullptr) {
        platform::SceneObject* o = MakeObject(name);
        // Done before the canvas is added, so a canvas under a parent is nested from the start.
        if (parent) o->transform()->SetParent(parent->transform(), false);
        Canvas* canvas = o->AddComponent<Canvas>();
        Window* w = o->AddComponent<Window>();
        // Panels are open or closed as soon as the call returns, with no need to move the clock.
        w->openDuration = w->closeDuration = 0;
        w->sortingConfig.useWindowSorting = true;
        w->sortingConfig.windowSortingLayerId = layer;
        return {w, canvas};
    }
};

TEST_F(PanelSortingTest, TheDefaultTableStartsEachLayerAboveTheOnesBelow) {
    WindowSystem::WindowSortingDatabase* table = WindowSystem::WindowSortingDatabase::Instance();
    ASSERT_NE(table, nullptr);
    // Pairs of layer id and expected start. The steps are 25 apart from 5, so layer 2 starts at 5
    // + 2 * 25 = 55, the base for most tests below.
    const std::vector<std::pair<int, int>> starts = {{0, 5}, {1, 30}, {2, 55}, {3, 80}};
    for (auto [layer, start] : starts) EXPECT_EQ(table->GetStartOrderInLayer(layer), start) << layer;
    EXPECT_EQ(table->GetLayerIndexById(3), 3);
    EXPECT_EQ(table->GetLayerIndexById(7), -1);
    EXPECT_EQ(table->GetStartOrderInLayer(7), 0);
    // Both lookups of id 7 log the line, although one answers -1 and the other 0.
    EXPECT_EQ(log.Count("Không tìm thấy index với window sorting layer id: 7"), 2);
}

TEST_F(PanelSortingTest, ThePanelOpenedLastIsOnTopOfItsLayer) {
    Panel a = MakePanel("A"), b = MakePanel("B");
    a.window->Open();
    EXPECT_EQ(a.order(), 55);
    b.window->Open();
    EXPECT_EQ(a.order(), 55);
    EXPECT_EQ(b.order(), 56);
    a.window->Open();  // already open: nothing changes but the order
    // Opening A again moves it behind B in the list, and renumbering from 55 gives B 55 and A 56.
    EXPECT_EQ(a.order(), 56);
    EXPECT_EQ(b.order(), 55);
}

TEST_F(PanelSortingTest, ANestedCanvasWithoutItsOwnSortingIsLeftAlone) {
    platform::SceneObject* root = MakeObject("Root", true);
    root->AddComponent<Canvas>();
    Panel nested = MakePanel("Nested", 2, root);
    // A value outside layer 2's range, so any renumbering would be visible.
    nested.canvas->sortingOrder = 3;
    nested.window->Open();
    EXPECT_EQ(nested.order(), 3);
    nested.window->Close();
    nested.canvas->overrideSorting = true;
    // The canvas has to be opened again after overrideSorting is set, since the order is given
    // during an open.
    nested.window->Open();
    EXPECT_EQ(nested.order(), 55);
}

TEST_F(PanelSortingTest, ClosedPanelsKeepTheirOrderAndParentHiddenOnesDropToTheStart) {
    platform::SceneObject* holder = MakeObject("Holder", true);
    Panel x = MakePanel("X"), b = MakePanel("B", 2, holder), a = MakePanel("A");
    x.window->Open();
    b.window->Open();
    a.window->Open();
    EXPECT_EQ(std::vector<int>({x.order(), b.order(), a.order()}), std::vector<int>({55, 56, 57}));
    a.window->Close();  // deactivated: keeps 57
    holder->SetActive(false);
    // Opening X renumbers the layer. A is closed and is skipped, so it keeps 57. B is still open
    // but hidden by its parent, so it goes to the start, 55, without using up a number, and X, the
    // only one showing, gets 55 as well.
    x.window->Open();
    EXPECT_EQ(a.order(), 57);
    EXPECT_EQ(b.order(), 55);
    EXPECT_EQ(x.order(), 55);
}

TEST_F(PanelSortingTest, ACameraCanvasWithoutACameraSortsAsAnOverlay) {
    Panel cam = MakePanel("Cam"), other = MakePanel("Other");
    cam.canvas->renderMode = platform::RenderMode::ScreenSpaceCamera;
    cam.window->Open();
    auto& sorting = Window::Sorting();
    // The list is indexed by layer, here 2. Without a worldCamera the canvas is filed under
    // overlay despite its render mode.
    ASSERT_EQ(sorting.overlay[2].size(), 1u);
    EXPECT_EQ(cam.order(), 55);
    auto* camera = MakeObject("Camera", true)->AddComponent<platform::Camera>();
    cam.canvas->worldCamera = camera;
    other.window->Open();  // renumbers the overlay list: the camera canvas leaves it
    // Still one entry, now Other instead of Cam. Setting the camera moved nothing by itself; the
    // next open in the layer dropped the canvas that no longer belongs.
    EXPECT_EQ(sorting.overlay[2].size(), 1u);
    EXPECT_EQ(other.order(), 55);
    EXPECT_EQ(cam.order(), 55);
    // Leaving the overlay list does not enter Cam in the camera list; it takes an open of its own
    // to do that.
    cam.window->Close();
    cam.window->Open();
    EXPECT_EQ(sorting.camera["Default"][2].size(), 1u);
    EXPECT_EQ(Window::Sorting().GetCanvasRenderMode(*cam.canvas), platform::RenderMode::ScreenSpaceCamera);
}

TEST_F(PanelSortingTest, AnUnknownLayerSortsFromZero) {
    Panel p = MakePanel("P", 9);
    p.window->Open();
    // The missing id gives start order 0, and as the first panel in its list P gets exactly that.
    EXPECT_EQ(p.order(), 0);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Error, "Không tìm thấy index với window sorting layer id: 9"));
}

TEST_F(PanelSortingTest, WithoutATableTheViewOpensUnsorted) {
    platform::SceneObject* o = MakeObject("V");
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 4;
    auto* view = o->AddComponent<ViewAnimSystem::ViewAnimInstant>();
    view->sortingConfig.useViewSorting = true;
    // Id 2 exists in the windows' table, so the failure comes from the views' missing table and
    // not from the id.
    view->sortingConfig.viewSortingLayerId = 2;
    view->Open();
    EXPECT_EQ(view->GetViewStatus(), PanelSystem::PanelState::Opened);
    // Sorting is given up without touching the canvas, and the open still goes through.
    EXPECT_EQ(canvas->sortingOrder, 4);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Cannot found View Sorting Database at path: "
                             "Morvane/ViewAnimSystem/View Sorting Database.asset"));
}

}  // namespace
}  // namespace Morvane::UiTesting
