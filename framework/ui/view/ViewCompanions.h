#pragma once
// Small components around views: registering a scene's view by name, opening
// and closing views by name from editor-set events, and the editor's
// template library.

#include <string>

#include "framework/ui/view/ViewAnim.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace Morvane::ViewAnimSystem {

// Registers `viewAnim` under `viewName` at creation.
class AddToViewManagerRuntime : public platform::Behaviour {
public:
    std::string viewName;
    platform::Ref<ViewAnim> viewAnim;
    void Fields(platform::FieldVisitor& v) override {
        v("viewName", viewName);
        v("viewAnim", viewAnim);
    }
    void Awake() override;
};

class ViewManagerMethodShortcut : public platform::Behaviour {
public:
    void OpenView(const std::string& viewName);
    void CloseView(const std::string& viewName);
};

// Template slots for making new views in the editor; nothing at run time reads it.
class LibraryViewTemplate : public platform::Asset {
public:
    platform::Ref<platform::SceneObject> m_viewAnimator_Canvas_Overlay_Portrait,
        m_viewAnimator_Canvas_Overlay_Landscape, m_viewAnimator_Overlay, m_viewAnimator_NonOverlay,
        m_viewTween_Canvas_Overlay_Portrait, m_viewTween_Canvas_Overlay_Landscape, m_viewTween_Overlay,
        m_viewTween_NonOverlay;
    void Fields(platform::FieldVisitor& v) override;
    static LibraryViewTemplate* Instance();
};

}  // namespace Morvane::ViewAnimSystem
