/*
 * Fills a component registry with the framework's window, view and progress types, tying C++
 * classes and some of their methods to string names. The public function at the end is the entry
 * point: it checks a marker in the registry, registers the platform and reactive types, then runs
 * the three helpers above it. Within a helper, a class is registered under its name first, after
 * which its methods and its base class are attached. The helpers do not depend on each other, as
 * each base link joins two types registered in the same helper.
 */
#include "framework/ui/FrameworkUiTypes.h"

#include "framework/ui/anim/TweenAnimProvider.h"
#include "framework/ui/anim/ViewAnimTween.h"
#include "framework/ui/anim/ViewAnimator.h"
#include "framework/ui/anim/WindowAnimAnimator.h"
#include "framework/ui/anim/WindowAnimTweens.h"
#include "framework/ui/progress/ProgressTargets.h"
#include "framework/ui/progress/Progressor.h"
#include "framework/ui/view/ViewAnimMask.h"
#include "framework/ui/view/ViewCompanions.h"
#include "framework/ui/view/ViewManager.h"
#include "framework/ui/view/ViewSortingDatabase.h"
#include "framework/ui/window/WindowAvatar.h"
#include "framework/ui/window/WindowCompanions.h"
#include "framework/ui/window/WindowManager.h"
#include "framework/ui/window/WindowSortingDatabase.h"
#include "platform/anim/AnimTypes.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiTypes.h"
#include "reactive/ReactiveModule.h"

namespace Morvane {

namespace {

using platform::ComponentRegistry;

// The using directive stays inside the function, so the names of WindowSystem do not mix with
// those the other helpers bring in. The strings are independent of the C++ names: renaming a class
// does not change the name it is registered under.
void RegisterWindows(ComponentRegistry& r) {
    using namespace WindowSystem;
    r.Register<Window>("Window");
    // The cast picks the overload without parameters, as a bare member pointer would be ambiguous
    // among several. The methods below are passed without a cast, so giving one of them a second
    // overload means adding a cast here too.
    r.Method<Window>("Open", static_cast<void (Window::*)()>(&Window::Open));
    r.Method<Window>("Close", static_cast<void (Window::*)()>(&Window::Close));
    r.Method<Window>("OpenImmediate", &Window::OpenImmediate);
    r.Method<Window>("CloseImmediate", &Window::CloseImmediate);
    r.Method<Window>("OpenSilent", &Window::OpenSilent);
    r.Method<Window>("CloseSilent", &Window::CloseSilent);
    r.Method<Window>("OpenDelay", &Window::OpenDelay);
    r.Method<Window>("CloseDelay", &Window::CloseDelay);
    r.Method<Window>("Reverse", &Window::Reverse);
    r.Register<WindowAvatar>("WindowAvatar");
    // The derived class comes first and the base second. Both are already registered at this
    // point, an order kept throughout these helpers.
    r.SetBase<WindowAvatar, Window>();
    r.Register<WindowManager>("WindowManager");
    r.Register<AddToWindowManagerRuntime>("AddToWindowManagerRuntime");
    r.Register<WindowManagerMethodShortcut>("WindowManagerMethodShortcut");
    r.Method<WindowManagerMethodShortcut>("OpenWindow", &WindowManagerMethodShortcut::OpenWindow);
    r.Method<WindowManagerMethodShortcut>("CloseWindow", &WindowManagerMethodShortcut::CloseWindow);
    r.Register<LibraryWindowTemplate>("LibraryWindowTemplate");
    r.Register<WindowSortingDatabase>("WindowSortingDatabase");

    // The common base of the window animations goes in ahead of the classes linked to it. A new
    // animation needs both lines, its own registration and its link to WindowAnim.
    r.Register<WindowAnim>("WindowAnim");
    r.Register<WindowAnimTweenFade>("WindowAnimTweenFade");
    r.SetBase<WindowAnimTweenFade, WindowAnim>();
    r.Register<WindowAnimTweenFadeAndScaleMirror>("WindowAnimTweenFadeAndScaleMirror");
    r.SetBase<WindowAnimTweenFadeAndScaleMirror, WindowAnim>();
    r.Register<WindowAnimTweenFadeAndScaleUp>("WindowAnimTweenFadeAndScaleUp");
    r.SetBase<WindowAnimTweenFadeAndScaleUp, WindowAnim>();
    r.Register<WindowAnimTweenPingPong>("WindowAnimTweenPingPong");
    r.SetBase<WindowAnimTweenPingPong, WindowAnim>();
    r.Register<WindowAnimAnimator>("WindowAnimAnimator");
    r.SetBase<WindowAnimAnimator, WindowAnim>();
}

// Follows the same pattern as RegisterWindows, with ViewAnim in the place of Window. Here the
// animated variants derive from ViewAnim itself, so their base links point to it and not to a
// separate animation type.
void RegisterViews(ComponentRegistry& r) {
    using namespace ViewAnimSystem;
    r.Register<ViewAnim>("ViewAnim");
    // As with Window, the cast selects the version of Open that takes no arguments; Close needs
    // the same.
    r.Method<ViewAnim>("Open", static_cast<void (ViewAnim::*)()>(&ViewAnim::Open));
    r.Method<ViewAnim>("Close", static_cast<void (ViewAnim::*)()>(&ViewAnim::Close));
    r.Method<ViewAnim>("OpenInstant", &ViewAnim::OpenInstant);
    r.Method<ViewAnim>("CloseInstant", &ViewAnim::CloseInstant);
    r.Method<ViewAnim>("OpenSilent", &ViewAnim::OpenSilent);
    r.Method<ViewAnim>("CloseSilent", &ViewAnim::CloseSilent);
    r.Method<ViewAnim>("OpenDelay", &ViewAnim::OpenDelay);
    r.Method<ViewAnim>("CloseDelay", &ViewAnim::CloseDelay);
    r.Method<ViewAnim>("Reverse", &ViewAnim::Reverse);
    r.Register<ViewAnimator>("ViewAnimator");
    r.SetBase<ViewAnimator, ViewAnim>();
    r.Register<ViewAnimTween>("ViewAnimTween");
    r.SetBase<ViewAnimTween, ViewAnim>();
    r.Register<ViewAnimInstant>("ViewAnimInstant");
    r.SetBase<ViewAnimInstant, ViewAnim>();
    r.Register<ViewAnimMask>("ViewAnimMask");
    r.SetBase<ViewAnimMask, ViewAnim>();
    r.Register<ViewManager>("ViewManager");
    r.Register<AddToViewManagerRuntime>("AddToViewManagerRuntime");
    r.Register<ViewManagerMethodShortcut>("ViewManagerMethodShortcut");
    r.Method<ViewManagerMethodShortcut>("OpenView", &ViewManagerMethodShortcut::OpenView);
    r.Method<ViewManagerMethodShortcut>("CloseView", &ViewManagerMethodShortcut::CloseView);
    r.Register<LibraryViewTemplate>("LibraryViewTemplate");
    r.Register<ViewSortingDatabase>("ViewSortingDatabase");

    r.Register<TweenAnimProvider>("TweenAnimProvider");
    // The registered name leaves out the TweenAnimProviders scope. Since the string carries no
    // namespace, a provider of the same class name in another scope would need a different string.
    r.Register<TweenAnimProviders::FadeProvider>("FadeProvider");
    r.SetBase<TweenAnimProviders::FadeProvider, TweenAnimProvider>();
    r.Register<TweenAnimProviders::FadeAndScaleProvider>("FadeAndScaleProvider");
    r.SetBase<TweenAnimProviders::FadeAndScaleProvider, TweenAnimProvider>();
}

// The Progressor methods are passed without casts, which works as long as each name has a single
// overload. The targets are registered by name alone, with no methods attached.
void RegisterProgress(ComponentRegistry& r) {
    using namespace UI::ProgressSystem;
    r.Register<Progressor>("Progressor");
    r.Method<Progressor>("SetValue", &Progressor::SetValue);
    r.Method<Progressor>("SetProgress", &Progressor::SetProgress);
    r.Method<Progressor>("SetAnimateProgress", &Progressor::SetAnimateProgress);
    r.Register<ProgressTarget>("ProgressTarget");
    r.Register<ProgressTargetImage>("ProgressTargetImage");
    r.Register<ProgressTargetChangeAnchor>("ProgressTargetChangeAnchor");
    r.Register<ProgressTargetAnimator>("ProgressTargetAnimator");
    r.Register<ProgressTargetImageChangeColor>("ProgressTargetImageChangeColor");
    r.Register<ProgressTargetImageChangeSprite>("ProgressTargetImageChangeSprite");
    r.Register<ProgressTargetSetActiveGameObject>("ProgressTargetSetActiveGameObject");
    r.Register<ProgressTargetTextLabel>("ProgressTargetTextLabel");
    r.Register<ProgressTargetTextLabelValueAndMaxValueSimple>(
        "ProgressTargetTextLabelValueAndMaxValueSimple");
    r.Register<ProgressTargetTwoAnchoredPosition>("ProgressTargetTwoAnchoredPosition");
    r.Register<ProgressTargetTwoPoint>("ProgressTargetTwoPoint");
}

}  // namespace

void RegisterFrameworkUiTypes(ComponentRegistry& registry) {
    // The marker is kept in the registry and not in a static variable, so a second registry still
    // receives the full set of types. It is set before anything is registered, which means a
    // repeated call returns here without registering any name twice.
    if (!registry.MarkModuleRegistered("framework_ui")) return;
    // The types that the framework classes build on go in before the framework's own.
    platform::RegisterUiTypes(registry);
    platform::RegisterAnimTypes(registry);
    RxSystem::RegisterReactiveTypes(registry);
    RegisterWindows(registry);
    RegisterViews(registry);
    RegisterProgress(registry);
}

}  // namespace Morvane
