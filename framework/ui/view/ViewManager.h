#pragma once
// Views by name: a process-wide registry (names compared lower-cased) that
// creates missing views from their templates ("View/" + name, whatever the
// case of the file name), and one
// request to open a view after the next scene load, carried out only when a
// view manager object exists then. The lookups need no manager object.
//
// Main thread only.

#include <string>

#include "framework/ui/panel/PanelRegistry.h"
#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Behaviour.h"

namespace Morvane::ViewAnimSystem {

class ViewManager : public platform::Behaviour {
public:
    static constexpr const char* rootFolderResource = "View";

    // The manager; creates the object "View Manager" when there is none.
    static ViewManager* Instance();
    static ViewAnim* GetView(const std::string& viewName);
    static ViewAnim* OpenView(const std::string& viewName);
    static void CloseView(const std::string& viewName);
    static bool RegisterView(const std::string& viewName, ViewAnim* view);
    static void OpenViewWhenSceneLoaded(const std::string& viewName, float delay, bool delayIgnoreTimeScale);
    static int CountViewOpen();
    static int CountViewOpen(const std::string& ignoreView);
    static void PreLoadView(const std::string& viewName);
    static bool IsHasViewInstance(const std::string& viewName);

    static PanelSystem::PanelRegistry<ViewAnim>& dictViewInstance();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

private:
    static ViewAnim* Lookup(const std::string& viewName);
};

}  // namespace Morvane::ViewAnimSystem
