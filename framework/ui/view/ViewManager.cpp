/*
 * Keeps the views by name and opens, closes, counts and preloads them. Nearly all the work is done
 * by one process-wide PanelManagerCore, set up with the texts below; the static methods reach it
 * through ManagerCore. Two ways to find a view matter here: GetView creates a missing one, Lookup
 * does not.
 */
#include "framework/ui/view/ViewManager.h"

#include "framework/ui/panel/PanelManagerCore.h"
#include "reactive/MorvaneRx.h"

namespace Morvane::ViewAnimSystem {

namespace {

void ReportMissingTemplate(const std::string& key, const std::string& path) {
    platform::Log::Info(
        platform::Format("<color=red>Không thể load view từ resource: {0}</color>\nPath: {1}", key, path));
}

// Unlike windows, a request for the next scene load waits for a manager object to exist.
const PanelSystem::PanelManagerTexts kTexts{
    "View Manager",
    "Chỉ có một View Manager được tồn tại ---> Xóa",
    "<color=red>Không tìm thấy View: {0}</color>",
    "<color=red>View này đã tồn tại</color>",
    ViewManager::rootFolderResource,
    &ReportMissingTemplate,
    "Trên view vừa instant có AddToViewManagerRuntime",
    true,
};

// Built on first use and kept for the whole process, so the registry does not depend on a manager
// object.
PanelSystem::PanelManagerCore<ViewManager, ViewAnim>& ManagerCore() {
    static PanelSystem::PanelManagerCore<ViewManager, ViewAnim> core(kTexts);
    return core;
}

}  // namespace

PanelSystem::PanelRegistry<ViewAnim>& ViewManager::dictViewInstance() {
    return ManagerCore().registry;
}

void ViewManager::ResetForTests() {
    ManagerCore().Reset();
}

ViewManager* ViewManager::Instance() {
    return ManagerCore().Instance();
}

void ViewManager::Awake() {
    ManagerCore().Adopt(this);
}

void ViewManager::OnDestroy() {
    ManagerCore().Release(this);
}

ViewAnim* ViewManager::Lookup(const std::string& viewName) {
    return ManagerCore().Lookup(viewName);
}

ViewAnim* ViewManager::GetView(const std::string& viewName) {
    return ManagerCore().GetOrCreate(viewName);
}

// Returns nullptr when the view is neither registered nor can be created.
ViewAnim* ViewManager::OpenView(const std::string& viewName) {
    ViewAnim* view = GetView(viewName);
    if (view) view->Open();
    return view;
}

void ViewManager::CloseView(const std::string& viewName) {
    // Uses Lookup, so a view that was never made is not created just to be closed.
    if (ViewAnim* view = Lookup(viewName)) view->Close();
}

bool ViewManager::RegisterView(const std::string& viewName, ViewAnim* view) {
    return ManagerCore().Register(viewName, view);
}

int ViewManager::CountViewOpen() {
    return dictViewInstance().CountOpen();
}
int ViewManager::CountViewOpen(const std::string& ignoreView) {
    return dictViewInstance().CountOpen(&ignoreView);
}

void ViewManager::PreLoadView(const std::string& viewName) {
    // Closes with duration 0 and without events, so tokens from WaitClosed stay pending. GetView
    // also returns views that already exist, so an open one is sent the same close.
    if (ViewAnim* view = GetView(viewName)) view->CloseInstantSilent();
}

bool ViewManager::IsHasViewInstance(const std::string& viewName) {
    return dictViewInstance().Find(viewName) != nullptr;
}

void ViewManager::OpenViewWhenSceneLoaded(const std::string& viewName, float delay,
                                          bool delayIgnoreTimeScale) {
    // Unlike windows, no manager is created: the request waits for one to exist.
    ManagerCore().StorePending([viewName, delay, delayIgnoreTimeScale] {
        // The delay starts when the stored request is carried out, not when this method is called.
        // The name is captured by value because both lambdas run after the caller's string may be
        // gone.
        RxSystem::MorvaneRx::RunCoroutine(
            PanelSystem::DelayThen(delay, delayIgnoreTimeScale, [viewName] { OpenView(viewName); }));
    });
}

}  // namespace Morvane::ViewAnimSystem
